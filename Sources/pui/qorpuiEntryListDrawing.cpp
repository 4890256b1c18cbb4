/*
 * Draws what the list, tree and column views share: colours come from the host application's theme
 * in its dark interface, PNG resources load on each call and draw through GDI+ at their own pixel
 * size, and cell texts go from UTF-8 through the host to DrawTextW. ProgrammaticChange guards the
 * UI globals' flag for its scope, and windowTextUtf8 reads a window's text into a page-allocated
 * UTF-16 buffer.
 */
#include "pui/qorpuiEntryListDrawing.h"

#include <algorithm>

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipColor.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

namespace qor {
namespace pui {

COLORREF entryListBackground(Window* window)
{
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app || !app->isDarkUI())
    return RGB(255, 255, 255);
  const int32_t context = window && (window->kind() == 2 || window->kind() == 4) ? 20 : 10;
  const double c = app->themeColor(context, 10).r;
  aip::Color grey(c, c, c, 1.0);
  themeGray((c - 0.2) / 0.12549019607843137, c, 128.0, 71.0, grey);
  // The formula is unbounded for light theme greys; a channel above 1 would spill into the next.
  auto channel = [](double v) { return static_cast<int>(std::max(0.0, std::min(1.0, v)) * 255.0); };
  return RGB(channel(grey.r), channel(grey.g), channel(grey.b));
}

COLORREF rowBackground(bool selected, bool focused, COLORREF normal)
{
  if (!selected)
    return normal;
  return focused ? ::GetSysColor(COLOR_HIGHLIGHT) : static_cast<COLORREF>(aip::Color(0.85, 0.85, 0.85, 1.0).toInt());
}

bool pluginClosing()
{
  aip::BasePlugin* plugin = aip::BasePlugin::instance();
  // No plug-in instance counts as closing too.
  return !plugin || plugin->isPreShuttingDown() || plugin->isPreShutdownDone() || plugin->isShuttingDown() ||
         plugin->isShutdownDone();
}

bool drawImageAt(HDC dc, uint16_t id, int x, int y)
{
  CGdiPlusBitmapResource bitmap;
  // Id 0 draws nothing; the resource loads anew on each call.
  if (!id || !loadPngResource(id, &bitmap) || !bitmap.bitmap)
    return false;
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(bitmap.bitmap, x, y);
  return true;
}

bool drawRowImage(HDC dc, const EntryImageIds& ids, double scale, int top)
{
  aip::Illustrator* app = aip::Illustrator::instance();
  const uint16_t id = ids.rowImageId(scale, app && app->isDarkUI());
  // At scale 2 the image goes to (4, top + 2).
  return id && drawImageAt(dc, id, static_cast<int>(geo::roundToInt(2.0 * scale)),
                           top + static_cast<int>(geo::roundToInt(scale)));
}

void drawRowCells(HDC dc, const ColumnTexts& texts, const ColumnImageIds& images, const std::vector<double>& widths,
                  double s, int left, double columnsLeft, int top, int bottom)
{
  if (widths.empty())
    return;
  aip::Illustrator* app = aip::Illustrator::instance();
  const bool dark = app && app->isDarkUI();
  auto nearest = [](double x) { return static_cast<int>(geo::roundToInt(x)); };
  auto imageOf = [&](size_t column) -> uint16_t {
    return column < images.size() ? images[column].rowImageId(s, dark) : 0;
  };
  auto drawText = [dc](const std::u16string& text, RECT at) {
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &at, DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  std::vector<std::u16string> shown;
  for (const std::string& text : texts)
    shown.push_back(aip::utf8ToWStringViaHost(text));
  // With no texts the first cell measures and draws an empty string.
  if (shown.empty())
    shown.emplace_back();
  if (const uint16_t id = imageOf(0)) {
    drawImageAt(dc, id, left + nearest(2 * s), top + nearest(s));
  } else {
    RECT measure{0, 0, 0, 0};
    ::DrawTextW(dc, shown[0].c_str(), static_cast<int>(shown[0].size()), &measure, DT_CALCRECT | DT_NOPREFIX);
    // The box ends at the first column's end less 4 units or 4 units past the text, whichever is
    // nearer: at s = 1, widths[0] = 100, left = 20 and a 30-pixel text, right = min(96, 54) = 54
    // and the text draws from 22 to 52.
    const int right = std::min(nearest((widths[0] - 4) * s), left + (measure.right - measure.left) + nearest(4 * s));
    drawText(shown[0], RECT{left + nearest(2 * s), top + nearest(s), right - nearest(2 * s), bottom - nearest(s)});
  }
  ::SetBkMode(dc, TRANSPARENT);
  // Column 1 starts one first-column width after columnsLeft: at s = 2, columnsLeft = 10 and
  // widths {50, 40}, x = 110 and its text box runs from 122 to 186.
  double x = widths[0] * s + columnsLeft;
  for (size_t i = 1; i < widths.size(); ++i) {
    if (const uint16_t id = imageOf(i))
      drawImageAt(dc, id, nearest(6 * s + x), top + nearest(s));
    else if (i < shown.size())
      drawText(shown[i], RECT{nearest(x) + nearest(6 * s), top + nearest(s), nearest(widths[i] * s + x) - nearest(2 * s),
                              bottom - nearest(s)});
    // x moves on even for a column with no text or image, so later columns keep their places.
    x += widths[i] * s;
  }
}

ProgrammaticChange::ProgrammaticChange(UiGlobals* globals)
    : globals_(globals), old_(globals ? globals->programmaticChange : false)
{
  if (globals_)
    globals_->programmaticChange = true;
}

ProgrammaticChange::~ProgrammaticChange()
{
  if (globals_)
    globals_->programmaticChange = old_;
}

std::string windowTextUtf8(HWND window)
{
  const int length = ::GetWindowTextLengthW(window);
  // One UTF-16 unit per character plus the terminator: a 5-character text takes 12 bytes.
  const SIZE_T bytes = static_cast<SIZE_T>(length) * 2 + 2;
  auto* buffer = static_cast<char16_t*>(::VirtualAlloc(nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
  if (!buffer)
    return std::string();
  // n counts the characters copied without the terminator; a failure gives 0 and so an empty
  // string.
  const int n = ::GetWindowTextW(window, buffer, length + 1);
  const std::string text = aip::wstringToUtf8ViaHost(std::u16string(buffer, static_cast<size_t>(std::max(n, 0))));
  ::VirtualFree(buffer, 0, MEM_RELEASE);
  return text;
}

}  // namespace pui
}  // namespace qor
