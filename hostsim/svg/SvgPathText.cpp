#include "svg/SvgPathText.h"

#include "svg/Svg.h"

#include <algorithm>
#include <cstring>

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

// An attribute as the writer's node would hold it; a null value stands for the path data.
struct Attr
{
  const char* name;
  const char* value;
};

} // namespace hostsimSvgPathText_detail

using namespace hostsimSvgPathText_detail;

bool SvgPathText::enabled = true;

std::vector<const Art*>& SvgPathText::kept()
{
  static thread_local std::vector<const Art*> room;
  return room;
}

SvgPathText::SvgPathText()
{
  arts_.clear();
}

bool SvgPathText::take(pugi::xml_node parent, const Art& a, const Matrix& ctm)
{
  if (a.type != Art::kPath || paintsWithObject(a.filled, a.fillPaint) || paintsWithObject(a.stroked, a.strokePaint))
    return false;
  if (!(ctm.a == 1 && ctm.b == 0 && ctm.c == 0 && ctm.d == -1 && ctm.tx == 0 && ctm.ty == 0))
    return false;
  for (const auto& kv : a.svgAttrs) {
    if (kv.first == "transform")
      return false;
  }
  // The walk goes on to the siblings before, which lie far apart: the path data of the one before is
  // fetched while this path is written (its fields were asked for at the path before), and the fields of
  // the one before that.
  if (const Art* p = a.prev) {
    const char* data = reinterpret_cast<const char*>(p->segments.data());
    for (size_t offset = 0; offset < 4 * sizeof(Segment); offset += 64)
      __builtin_prefetch(data + offset);
    if (const Art* q = p->prev) {
      for (size_t offset = 0; offset < sizeof(Art) && offset < 256; offset += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(q) + offset);
    }
  }
  parent.append_child(kMarkerName);
  arts_.push_back(&a);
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
  auto set = [](const char* name, const char* value) {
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
      Svg::appendPathData(out, a.segments, a.closed); // digits, signs, points and letters only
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
  for (pugi::xml_node n = xml.first_child(); n;) {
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
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling())
      n = n.parent();
    if (n)
      n = n.next_sibling();
  }
  return placeholders == arts_.size();
}

bool SvgPathText::write(std::string& out, const char* data, size_t size)
{
  const char* end = data + size;
  while (data < end) {
    const char* at = static_cast<const char*>(std::memchr(data, kMarker, static_cast<size_t>(end - data)));
    if (!at) {
      out.append(data, end);
      last_ = end[-1];
      return true;
    }
    // "<" marker " />": the element goes in place of the marker, after the "<" (which may have come
    // with the piece before).
    out.append(data, at);
    if ((at > data ? at[-1] : last_) != '<' || next_ == arts_.size())
      return false;
    element(out, *arts_[next_++]);
    last_ = '"';
    data = at + 1;
  }
  return true;
}

size_t SvgPathText::estimate() const
{
  constexpr size_t kSample = 32;
  std::string sample;
  const size_t n = std::min(kSample, arts_.size());
  for (size_t i = 0; i < n; ++i)
    element(sample, *arts_[i]);
  return n ? sample.size() / n * arts_.size() + arts_.size() * 8 : 0;
}

} // namespace hostsim
