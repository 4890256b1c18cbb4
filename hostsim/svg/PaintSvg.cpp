/*
 * Reads colour text into PaintColor values and writes them back, and rewrites an art's paint
 * attributes for saving. parseColor splits the text at "device-" into an sRGB fallback, read by
 * srgb and srgbAlpha, and a device-gray or device-cmyk call that replaces it. colorText writes a
 * device colour as a hex fallback followed by its device call. writePaint strips the paint
 * properties through removeProperties, then appends fresh ones from the art's current paint.
 */
#include "svg/PaintSvg.h"

#include "css/CssSyntax.h"
#include "document/Art.h"
#include "svg/SvgColors.h"
#include "svg/SvgNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace hostsim {

namespace hostsimPaintSvg_detail {

bool isPaintProperty(const std::string& name)
{
  return name == "fill" || name == "stroke" || name == "stroke-width" || name == "fill-rule";
}

std::string trimmed(const std::string& s)
{
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The numbers of "name(a, b ...)" at the start of text; false when it is not that call.
bool call(const std::string& text, const char* name, std::vector<double>& args, size_t& end)
{
  size_t n = std::strlen(name);
  // The name must be followed at once by "(": text "rgba(…" does not match the name "rgb".
  if (text.compare(0, n, name) != 0 || text.size() <= n || text[n] != '(')
    return false;
  // The first ")" closes the call; callers compare end with the text's length to refuse anything
  // after it.
  size_t close = text.find(')', n);
  if (close == std::string::npos)
    return false;
  args.clear();
  const char* p = text.c_str() + n + 1;
  const char* stop = text.c_str() + close;
  while (p < stop) {
    while (p < stop && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r'))
      ++p;
    if (p == stop)
      break;
    double v;
    // from_chars reads no leading '+', so it is stepped over.
    const char* s = *p == '+' ? p + 1 : p;
    auto r = std::from_chars(s, stop, v);
    // One token that is not a finite number fails the whole call: "rgb(1 2 x)" gives false.
    if (r.ec != std::errc() || !std::isfinite(v))
      return false;
    args.push_back(v);
    p = r.ptr;
  }
  end = close + 1;
  return true;
}

// A colour with its alpha: rgb() and rgba(), hsl() and hsla(), #rgb, #rgba, #rrggbb, #rrggbbaa or a
// keyword. Without alpha to take it, a colour that is not opaque is not read.
bool srgbAlpha(const std::string& text, double* rgb, double& a)
{
  unsigned v = 0;
  std::vector<double> args;
  size_t end = 0;
  a = 1;
  auto alphaOf = [&](size_t at) {
    if (args.size() > at)
      a = std::clamp(args[at], 0.0, 1.0);
  };
  std::string fn = text.substr(0, text.find('('));
  bool rgbCall = fn == "rgb" || fn == "rgba", hslCall = fn == "hsl" || fn == "hsla";
  if (!text.empty() && text[0] == '#') {
    std::string hex = text.substr(1);
    // Short forms double each digit: "#f08" becomes "ff0088", "#f08c" becomes "ff0088cc".
    if (hex.size() == 3 || hex.size() == 4) {
      std::string full;
      for (char c : hex)
        full += {c, c};
      hex = full;
    }
    if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return false;
    if (hex.size() == 8) {
      // The last two digits are the alpha: "cc" is 204, so a = 0.8.
      a = static_cast<double>(std::stoul(hex.substr(6), nullptr, 16)) / 255;
      hex.resize(6);
    }
    v = static_cast<unsigned>(std::stoul(hex, nullptr, 16));
  } else if ((rgbCall || hslCall) && text.find('%') != std::string::npos) {
    // rgb(r%, g%, b%), hsl(h, s%, l%); an alpha in percent is a share of 100.
    std::string plain = text;
    size_t close = plain.find(')');
    if (close == std::string::npos)
      return false;
    std::vector<bool> percent;
    // Marks for each argument whether it ends in '%': a character after "(", a comma, a space or a
    // slash starts an argument, and a '%' marks the last one started. "rgb(100%, 0, 50%)" gives
    // {true, false, true}.
    for (size_t i = plain.find('('); i < close && i != std::string::npos; ++i)
      if (plain[i] == ',' || plain[i] == ' ' || plain[i] == '/')
        continue;
      else if (plain[i] == '%' && !percent.empty())
        percent.back() = true;
      else if (i == 0 || std::strchr("(, /", plain[i - 1]))
        percent.push_back(false);
    plain.erase(std::remove(plain.begin(), plain.end(), '%'), plain.end());
    // A slash before the alpha becomes a plain separator, so "rgb(0 0 0 / 50%)" reads four
    // numbers.
    std::replace(plain.begin(), plain.end(), '/', ' ');
    if (!call(plain, fn.c_str(), args, end) || args.size() < 3 || args.size() > 4 || end != plain.size())
      return false;
    if (args.size() == 4 && percent.size() == 4 && percent[3])
      args[3] /= 100;
    if (hslCall) {
      // h is the hue in sixths of the circle, wrapped for negative angles too: -90 gives 270 / 60
      // = 4.5.
      double h = std::fmod(std::fmod(args[0], 360) + 360, 360) / 60, sat = std::clamp(args[1], 0.0, 100.0) / 100,
             l = std::clamp(args[2], 0.0, 100.0) / 100;
      // c is the chroma, x the middle channel, m what lifts all three to the lightness. hsl(120,
      // 100%, 50%): h = 2, c = 1, x = 0, m = 0, so parts[2] gives pure green.
      double c = (1 - std::fabs(2 * l - 1)) * sat, x = c * (1 - std::fabs(std::fmod(h, 2) - 1)), m = l - c / 2;
      double parts[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
      // min keeps the sextant index inside the table.
      const double* p = parts[std::min(5, static_cast<int>(h))];
      for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(p[i] + m, 0.0, 1.0);
    } else {
      for (int i = 0; i < 3; ++i)
        rgb[i] = percent.size() > size_t(i) && percent[size_t(i)] ? std::clamp(args[i], 0.0, 100.0) / 100
                                                                   : std::clamp(args[i], 0.0, 255.0) / 255;
    }
    alphaOf(3);
    return true;
  } else if (rgbCall && call(text, fn.c_str(), args, end)) {
    if (args.size() < 3 || args.size() > 4 || end != text.size())
      return false;
    for (int i = 0; i < 3; ++i)
      rgb[i] = std::clamp(args[i], 0.0, 255.0) / 255;
    alphaOf(3);
    return true;
  } else if (!svgColorKeyword(text, v)) {
    return false;
  }
  // Hex and keyword colours both arrive here as 0xRRGGBB.
  rgb[0] = ((v >> 16) & 0xff) / 255.0;
  rgb[1] = ((v >> 8) & 0xff) / 255.0;
  rgb[2] = (v & 0xff) / 255.0;
  return true;
}

bool srgb(const std::string& text, double* rgb, double* alpha)
{
  double a = 1;
  if (!srgbAlpha(text, rgb, a))
    return false;
  if (alpha)
    *alpha = a;
  // Without an alpha pointer a translucent colour is refused: "#0008" reads only when alpha is
  // given.
  return alpha || a == 1;
}

// An exact 8-bit channel writes as hex; any other value keeps its full precision in rgb().
std::string rgbText(const double* rgb)
{
  bool exact = true;
  for (int i = 0; i < 3; ++i) {
    double c = rgb[i] * 255;
    // A channel is exact when it times 255 is a whole number that maps back to the same double;
    // 0.5 gives 127.5, so the colour is written as rgb(127.5, …).
    exact = exact && rgb[i] >= 0 && rgb[i] <= 1 && c == std::round(c) && std::round(c) / 255 == rgb[i];
  }
  if (exact)
    return PaintSvg::hex(rgb);
  return "rgb(" + SvgNumber::text(rgb[0] * 255) + ", " + SvgNumber::text(rgb[1] * 255) + ", " +
         SvgNumber::text(rgb[2] * 255) + ")";
}

} // namespace hostsimPaintSvg_detail

std::string PaintSvg::hex(const double* rgb)
{
  char buf[8];
  // Rounds to the nearest byte after clamping: 0.5 gives 128.
  auto byte = [](double c) { return static_cast<unsigned>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
  return buf;
}

bool PaintSvg::parseColor(const std::string& input, PaintColor& out, double* alpha)
{
  using namespace hostsimPaintSvg_detail;
  std::string text = trimmed(input);
  std::string fallback = text, device;
  // From the first "device-" on is the device colour, and what stands before it is the fallback,
  // which may be empty: "#808080 device-gray(0.5)" gives both.
  if (size_t at = text.find("device-"); at != std::string::npos) {
    fallback = trimmed(text.substr(0, at));
    device = trimmed(text.substr(at));
  }
  PaintColor c;
  bool found = false;
  if (!fallback.empty()) {
    double rgb[3];
    // A fallback that does not read fails the whole text, even with a device colour after it.
    if (!srgb(fallback, rgb, alpha))
      return false;
    c = PaintColor::rgb(rgb[0], rgb[1], rgb[2]);
    found = true;
  }
  if (!device.empty()) {
    std::vector<double> args;
    size_t end = 0;
    if (call(device, "device-gray", args, end) && args.size() == 1) {
      c = PaintColor{};
      c.kind = kGrayColor;
      // The call gives luminance, but the gray kind keeps its complement: 0.2 is stored as 0.8,
      // and colorText turns it back.
      c.values[0] = 1 - std::clamp(args[0], 0.0, 1.0);
    } else if (call(device, "device-cmyk", args, end) && args.size() == 4) {
      c = PaintColor{};
      c.kind = kFourColor;
      for (int i = 0; i < 4; ++i)
        c.values[i] = std::clamp(args[i], 0.0, 1.0);
    } else {
      return false;
    }
    // Anything after the device call's ")" makes the text no colour.
    if (end != device.size())
      return false;
    found = true;
  }
  // out is only written when a colour was found; blank input returns false and leaves it as it
  // was.
  if (found)
    out = c;
  return found;
}

std::string PaintSvg::colorText(const PaintColor& c)
{
  using namespace hostsimPaintSvg_detail;
  switch (c.kind) {
  case kGrayColor: {
    double l = 1 - c.values[0];
    double rgb[3] = {l, l, l};
    return hex(rgb) + " device-gray(" + SvgNumber::text(l) + ")";
  }
  case kFourColor: {
    double rgb[3];
    for (int i = 0; i < 3; ++i)
      rgb[i] = (1 - c.values[i]) * (1 - c.values[3]);
    return hex(rgb) + " device-cmyk(" + SvgNumber::text(c.values[0]) + ", " + SvgNumber::text(c.values[1]) +
           ", " + SvgNumber::text(c.values[2]) + ", " + SvgNumber::text(c.values[3]) + ")";
  }
  case kThreeColor:
    return rgbText(c.values);
  default:
    // Every other kind, kNoneColor among them, is written as "none".
    return "none";
  }
}

void PaintSvg::removeProperties(Attributes& attrs,
                                const std::function<bool(const std::string&, const std::string&)>& drop)
{
  using namespace hostsimPaintSvg_detail;
  // Those kept move up over those dropped, in one pass: a list may be long.
  auto kept = attrs.begin();
  for (auto it = attrs.begin(); it != attrs.end(); ++it) {
    if (it->first == "style") {
      // The declarations dropped are cut out of the style as written, the rest left as they stand; a
      // style left with no declarations goes.
      std::string& style = it->second;
      const std::vector<CssSyntax::Declaration> list = CssSyntax::declarations(style);
      bool cut = false;
      // Cuts run from the last declaration backwards, so the offsets of those before stay right;
      // the blanks after each cut go with it.
      for (auto d = list.rbegin(); d != list.rend(); ++d)
        if (drop(d->name, d->value)) {
          size_t to = d->to;
          while (to < style.size() && std::strchr(" \t\r\n\f", style[to]))
            ++to;
          style.erase(d->from, to - d->from);
          cut = true;
        }
      // Only a style emptied by cuts is dropped; one that was already blank stays.
      if (cut && style.find_first_not_of(" \t\r\n\f;") == std::string::npos)
        continue;
    } else if (drop(it->first, it->second)) {
      continue;
    }
    if (kept != it)
      *kept = std::move(*it);
    ++kept;
  }
  attrs.erase(kept, attrs.end());
}

void PaintSvg::writePaint(Art& art)
{
  using namespace hostsimPaintSvg_detail;
  // Old paint goes from attributes and style alike, so only the values appended below remain; a
  // style that still held fill would outrank the fill attribute.
  removeProperties(art.svgAttrs.edit(), [](const std::string& name, const std::string&) { return isPaintProperty(name); });
  auto simple = [](const PaintColor& c) {
    return c.kind == kGrayColor || c.kind == kFourColor || c.kind == kThreeColor || c.kind == kNoneColor;
  };
  // A filled art whose paint is none of the simple kinds gets no fill attribute here.
  if (!art.filled)
    art.svgAttrs.emplace_back("fill", "none");
  else if (simple(art.fillPaint))
    art.svgAttrs.emplace_back("fill", colorText(art.fillPaint));
  if (!art.stroked)
    art.svgAttrs.emplace_back("stroke", "none");
  else if (simple(art.strokePaint))
    art.svgAttrs.emplace_back("stroke", colorText(art.strokePaint));
  if (art.stroked)
    art.svgAttrs.emplace_back("stroke-width", SvgNumber::text(art.strokeWidth));
  // fill-rule is written for every art, stroked or not.
  art.svgAttrs.emplace_back("fill-rule", art.evenOdd ? "evenodd" : "nonzero");
}

} // namespace hostsim
