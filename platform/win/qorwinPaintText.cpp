// Drawing and measuring text: every font draws in DejaVu Sans (bold and oblique faces for bold and
// italic fonts), and a line is measured with the same face, size and options it draws with, so a box
// sized by measuring a text holds it exactly.
#include "qorwinFontCache.h"
#include "qorwinState.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace qorwin_detail {

namespace {

struct TextFaces
{
  std::mutex lock;
  FT_Library freetype = nullptr;
  std::map<int, cairo_font_face_t*> faces; // never released: drawing may happen during static destruction
  std::map<std::tuple<int, LONG>, cairo_scaled_font_t*> sized; // by face and em, for measuring
};

TextFaces& textFaces()
{
  static TextFaces* faces = new TextFaces;
  return *faces;
}

cairo_font_face_t* textFace(bool bold, bool italic)
{
  auto& f = textFaces();
  int key = (bold ? 1 : 0) | (italic ? 2 : 0);
  {
    std::lock_guard<std::mutex> guard(f.lock);
    auto found = f.faces.find(key);
    if (found != f.faces.end())
      return found->second;
  }
  // The font file is looked up without holding the faces' lock: the GDI layer draws text while holding
  // its own lock, so taking the two in the other order here could deadlock.
  std::string file;
  int index = 0;
  bool haveFile = textFaceFile(bold, italic, &file, &index);
  std::lock_guard<std::mutex> guard(f.lock);
  auto found = f.faces.find(key);
  if (found != f.faces.end())
    return found->second;
  cairo_font_face_t* face = nullptr;
  FT_Face ftFace = nullptr;
  if (!f.freetype)
    FT_Init_FreeType(&f.freetype);
  if (f.freetype && haveFile && !FT_New_Face(f.freetype, file.c_str(), index, &ftFace)) {
    face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  } else {
    // A face cairo looks up itself, in the font library's default configuration: the user's files in it
    // only where they may be read.
    userFontFilesMayBeRead();
    face = cairo_toy_font_face_create("sans-serif", italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                      bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  f.faces[key] = face;
  return face;
}

// Grey anti-aliasing, slight hinting and unhinted metrics: advances do not depend on where a line
// starts, so measuring a line apart from its drawing gives the width it draws at.
cairo_font_options_t* textOptions()
{
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  return options;
}

double emOf(const TextStyle& style)
{
  return static_cast<double>(std::max<LONG>(style.em, 1));
}

void selectFont(cairo_t* cr, const TextStyle& style)
{
  cairo_set_font_face(cr, textFace(style.bold, style.italic));
  cairo_set_font_size(cr, emOf(style));
  cairo_font_options_t* options = textOptions();
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

cairo_scaled_font_t* sizedFont(const TextStyle& style)
{
  cairo_font_face_t* face = textFace(style.bold, style.italic);
  auto& f = textFaces();
  std::lock_guard<std::mutex> guard(f.lock);
  const auto key = std::make_tuple((style.bold ? 1 : 0) | (style.italic ? 2 : 0), std::max<LONG>(style.em, 1));
  auto found = f.sized.find(key);
  if (found != f.sized.end())
    return found->second;
  cairo_matrix_t size, device;
  cairo_matrix_init_scale(&size, emOf(style), emOf(style));
  cairo_matrix_init_identity(&device);
  cairo_font_options_t* options = textOptions();
  cairo_scaled_font_t* sized = cairo_scaled_font_create(face, &size, &device, options);
  cairo_font_options_destroy(options);
  f.sized[key] = sized;
  return sized;
}

// The UTF-8 text cairo is given: each character cairo refuses (the ones kept out of interchange,
// U+FDD0 to U+FDEF and U+FFFE and U+FFFF of every plane) becomes U+FFFD. A refused text would leave the
// shared sized font in an error state, in which every later text measures and draws nothing.
std::string cairoText(const std::u16string& text)
{
  std::u16string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    const bool pair = code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                      text[i + 1] <= 0xDFFF;
    if (pair)
      code = 0x10000 + ((code - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
      shown += u'\uFFFD';
    else
      shown.append(text, i, pair ? 2 : 1);
    if (pair)
      ++i;
  }
  return narrow(shown);
}

} // namespace

void loadTextFaces()
{
  for (int style = 0; style < 4; ++style)
    textFace(style & 1, style & 2);
}

double textAdvance(const std::u16string& text, const TextStyle& style)
{
  if (text.empty())
    return 0;
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(sizedFont(style), cairoText(text).c_str(), &extents);
  return extents.x_advance;
}

LONG textWidth(const std::u16string& text, const TextStyle& style)
{
  // Whole pixels, rounded up so that the line fits the box measured for it.
  return static_cast<LONG>(std::ceil(textAdvance(text, style) - 1e-6));
}

double drawTextLine(cairo_t* cr, const std::u16string& text, double x, double top, double budget,
                    const TextStyle& style)
{
  if (text.empty())
    return 0;
  std::string utf8 = cairoText(text);
  cairo_save(cr);
  selectFont(cr, style);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, utf8.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  // The line box of the fixed metric, with the font's ascent and descent centred in it.
  double line = static_cast<double>((style.em * 6 + 2) / 5);
  double baseline = std::round(top + (line - (font.ascent + font.descent)) / 2 + font.ascent);
  double width = extents.x_advance;
  // A line wider than its budget keeps its glyphs' size and is cut at the budget's end.
  const bool cut = width > budget;
  if (cut) {
    cairo_rectangle(cr, x, top - style.em, std::max(budget, 0.0), 3.0 * style.em);
    cairo_clip(cr);
  } else if (style.align) {
    x += (budget - width) / (style.align == 1 ? 2 : 1);
  }
  cairo_set_source_rgb(cr, GetRValue(style.color) / 255.0, GetGValue(style.color) / 255.0,
                       GetBValue(style.color) / 255.0);
  cairo_translate(cr, x, baseline);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
  double drawn = cut ? std::max(budget, 0.0) : width;
  if (style.underline) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, GetRValue(style.color) / 255.0, GetGValue(style.color) / 255.0,
                         GetBValue(style.color) / 255.0);
    cairo_rectangle(cr, std::round(x), baseline + 1, std::round(drawn), 1);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  return drawn;
}

} // namespace qorwin_detail
