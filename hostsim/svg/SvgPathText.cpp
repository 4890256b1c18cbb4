#include "svg/SvgPathText.h"

#include "css/CssSyntax.h"
#include "svg/Svg.h"
#include "svg/SvgShared.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace hostsim {

namespace hostsimSvgPathText_detail {

// The placeholder's element name: a control character, which the XML writer writes as a character
// reference wherever it escapes text, so that it is found where the writer put the placeholder only.
constexpr char kMarker = '\x01';
const char kMarkerName[] = {kMarker, '\0'};
// The user space of the paths taken: host space flipped.
constexpr Matrix kFlipped{1, 0, 0, -1, 0, 0};

bool paintsWithObject(bool painted, const PaintColor& c)
{
  return painted && (c.kind == kCustomColor || c.kind == kGradientColor || c.kind == kPatternColor);
}

// An attribute value escaped as the XML writer escapes it in double quotes, up to its first NUL.
void appendEscaped(std::string& out, const char* s)
{
  for (;;) {
    const char* run = s;
    while (static_cast<unsigned char>(*s) >= 32 && *s != '&' && *s != '<' && *s != '"')
      ++s;
    out.append(run, s);
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c == 0)
      return;
    ++s;
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
      out.append(ref, sizeof ref);
    }
  }
}

// Whether a style may hold a declaration of path data: a "d" (in either case, as CSS reads a property's
// name) where a declaration starts, after a ";" or a comment, before a ":" (or an escape anywhere).
bool mayGiveData(const std::string& style)
{
  if (style.find('\\') != std::string::npos)
    return true;
  for (size_t at = style.find_first_of("dD"); at != std::string::npos;
       at = style.find_first_of("dD", at + 1)) {
    size_t before = at, after = at + 1;
    while (before > 0 && std::strchr(" \t\r\n\f", style[before - 1]))
      --before;
    while (after < style.size() && std::strchr(" \t\r\n\f", style[after]))
      ++after;
    if ((before == 0 || style[before - 1] == ';' || style[before - 1] == '/') && after < style.size() &&
        style[after] == ':')
      return true;
  }
  return false;
}

// An attribute as the writer's node would hold it; a null value stands for the path data.
struct Attr
{
  const char* name;
  const char* value;
};

} // namespace hostsimSvgPathText_detail

using namespace hostsimSvgPathText_detail;

bool SvgPathText::enabled = true;

bool SvgPathText::take(pugi::xml_node parent, const Art& a, const Matrix& ctm)
{
  if (a.type != Art::kPath || paintsWithObject(a.filled, a.fillPaint) ||
      paintsWithObject(a.stroked, a.strokePaint))
    return false;
  if (ctm != hostsimSvg_detail::kFlip || a.more().read || (a.attrs & Art::kHidden))
    return false;
  // A transform, a display the hidden state may take away, or path data in its style, which new path
  // data takes away, goes the writer's longer way.
  for (const auto& kv : a.svgAttrs) {
    if (kv.first == "transform" || kv.first == "display")
      return false;
    if (kv.first == "style" && mayGiveData(kv.second))
      for (const CssSyntax::Declaration& d : CssSyntax::declarations(kv.second))
        if (d.name.size() == 1 && (d.name[0] | 0x20) == 'd')
          return false;
  }
  // The walk goes on to the siblings before, which lie far apart: the fields of the one before the next
  // are fetched while this one is looked at.
  if (const Art* p = a.prev) {
    if (const Art* q = p->prev) {
      for (size_t offset = 0; offset < sizeof(Art) && offset < 256; offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(q) + offset);
    }
  }
  ++paths_;
  // Nothing went into parent since the path taken last, the one after a: a joins its placeholder.
  if (last_ && last_->prev == &a && parent.last_child() == placeholder_) {
    ++runs_.back().count;
    last_ = &a;
    return true;
  }
  uint32_t depth = 0;
  for (pugi::xml_node n = parent; n.type() == pugi::node_element; n = n.parent())
    ++depth;
  placeholder_ = parent.append_child(kMarkerName);
  runs_.push_back({&a, 1, depth});
  last_ = &a;
  return true;
}

void SvgPathText::element(std::string& out, const Art& a)
{
  // The node the writer makes: the id and the path data appended, then each kept attribute, the hidden
  // and the locked mark set (the first of a name takes the value, else it is appended).
  static thread_local std::vector<Attr> attrs;
  attrs.clear();
  if (!a.svgId.empty())
    attrs.push_back({"id", a.svgId.c_str()});
  attrs.push_back({"d", nullptr});
  // A long list has its names found in an index made once (see setAttrs in SvgWriter.cpp).
  static thread_local std::unordered_map<std::string_view, size_t> index;
  index.clear();
  const bool many = a.svgAttrs.size() > 16;
  for (size_t i = 0; many && i < attrs.size(); ++i)
    index.emplace(attrs[i].name, i);
  auto set = [many](const char* name, const char* value) {
    if (many) {
      auto [it, added] = index.emplace(name, attrs.size());
      if (added)
        attrs.push_back({name, value});
      else
        attrs[it->second].value = value;
      return;
    }
    for (Attr& at : attrs) {
      if (std::strcmp(at.name, name) == 0) {
        at.value = value;
        return;
      }
    }
    attrs.push_back({name, value});
  };
  for (const auto& kv : a.svgAttrs)
    set(kv.first.c_str(), kv.second.c_str());
  if (a.attrs & Art::kHidden)
    set("display", "none");
  if (a.attrs & Art::kLocked)
    set("data-locked", "true");
  out += "path";
  for (const Attr& at : attrs) {
    out += ' ';
    out += at.name;
    out += "=\"";
    if (at.value)
      appendEscaped(out, at.value);
    else if (const char* kept = Svg::unchangedPathData(a, kFlipped))
      appendEscaped(out, kept);
    else
      Svg::appendPathData(out, a.segments, a.closed,
                          Svg::dotBound(a)); // digits, signs, points and letters only
    out += '"';
  }
}

bool SvgPathText::alone(const pugi::xml_document& xml, const std::string& indent) const
{
  if (indent.find(kMarker) != std::string::npos)
    return false;
  auto holds = [](const char* s) { return std::strchr(s, kMarker) != nullptr; };
  size_t placeholders = 0;
  // Every node of the tree, depth first.
  for (pugi::xml_node n = xml.first_child(); n; n = hostsimSvg_detail::nextBelow(n, xml)) {
    switch (n.type()) {
    case pugi::node_element:
    case pugi::node_declaration:
    case pugi::node_pi:
      if (n.type() == pugi::node_element && !std::strcmp(n.name(), kMarkerName) && !n.first_attribute() &&
          !n.first_child()) {
        ++placeholders;
        break;
      }
      if (holds(n.name()) || holds(n.value()))
        return false;
      for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (holds(a.name()))
          return false;
      break;
    case pugi::node_comment:
    case pugi::node_cdata:
    case pugi::node_doctype:
      if (holds(n.value()))
        return false;
      break;
    default:
      break; // text and attribute values are escaped
    }
  }
  return placeholders == runs_.size();
}

void SvgPathText::format(const std::string& indent, unsigned flags)
{
  const bool raw = flags & pugi::format_raw;
  close_ = raw ? "/>" : " />";
  lines_ = !raw;
  indent_ = !raw && (flags & pugi::format_indent) ? indent : std::string();
}

bool SvgPathText::write(std::string& out, const char* data, size_t size, size_t room,
                        const std::function<void()>& spill)
{
  const char* end = data + size;
  std::string between;
  while (data < end) {
    const char* at = static_cast<const char*>(std::memchr(data, kMarker, static_cast<size_t>(end - data)));
    if (!at) {
      out.append(data, end);
      before_ = end[-1];
      return true;
    }
    // "<" marker " />": the elements go in place of the marker, after the "<" (which may have come with
    // the piece before), one after another as the writer would put them.
    out.append(data, at);
    if ((at > data ? at[-1] : before_) != '<' || next_ == runs_.size())
      return false;
    const Run& run = runs_[next_++];
    between = close_;
    if (lines_) {
      between += '\n';
      for (uint32_t i = 0; i < run.depth; ++i)
        between += indent_;
    }
    between += '<';
    const Art* a = run.first;
    for (uint32_t i = 0; i < run.count; ++i, a = a->prev) {
      if (i)
        out += between;
      // The path data of the one before is fetched while this one is written, and the fields of the one
      // before that.
      if (const Art* p = a->prev) {
        const char* segments = reinterpret_cast<const char*>(p->segments.data());
        const size_t bytes = std::min<size_t>(p->segments.size(), 4) * sizeof(Segment);
        for (size_t offset = 0; offset < bytes; offset += 64)
          __builtin_prefetch(segments + offset);
        if (const Art* q = p->prev)
          for (size_t offset = 0; offset < sizeof(Art) && offset < 256; offset += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(q) + offset);
      }
      element(out, *a);
      if (out.size() >= room)
        spill();
    }
    before_ = '"';
    data = at + 1;
  }
  return true;
}

size_t SvgPathText::estimate() const
{
  constexpr size_t kSample = 32;
  std::string sample;
  size_t n = 0;
  for (const Run& run : runs_) {
    const Art* a = run.first;
    for (uint32_t i = 0; i < run.count && n < kSample; ++i, ++n, a = a->prev)
      element(sample, *a);
    if (n == kSample)
      break;
  }
  return n ? sample.size() / n * paths_ + paths_ * 8 : 0;
}

} // namespace hostsim
