// What the list, tree and column views share when they draw: the list background of the host theme
// and the PNG image a row shows for the UI scale and the theme; and the drop-down lists' window text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiEntryData.h"
#include "win/Windows.h"

struct UiGlobals;

namespace qor {
namespace pui {

class Window;

// The theme's background (role 10; context 20 in dialog-kind windows, else 10): white in the light
// interface, and in the dark one the theme grey of the levels 128 and 71 over its red component,
// each channel kept inside 0..1 before packing.
COLORREF entryListBackground(Window* window);

// A row's background: the system highlight for the selected row of a focused view, grey 0.85 for the
// selected row of a view without the focus, else `normal`.
COLORREF rowBackground(bool selected, bool focused, COLORREF normal);

// Draws the row image of ids at (2·s, top + s) on the DC at its own pixel size; false when the ids
// give none for the theme or the resource does not load.
bool drawRowImage(HDC dc, const EntryImageIds& ids, double scale, int top);

// Draws the PNG resource of the id at (x, y) at its own pixel size; false when it does not load.
bool drawImageAt(HDC dc, uint16_t id, int x, int y);

// Draws the cells of a row of the column views between top and bottom, widths in units at scale s: the
// first cell's text from `left` in a box as wide as the text (cut at the first column's end), each other
// cell in its column from `columnsLeft` on; a cell with an image for the theme shows the image instead,
// even when it does not load.
void drawRowCells(HDC dc, const ColumnTexts& texts, const ColumnImageIds& images, const std::vector<double>& widths,
                  double s, int left, double columnsLeft, int top, int bottom);

// Sets the globals' programmaticChange while it lives (no callback runs for the framework's own
// changes), and puts the old value back.
class ProgrammaticChange
{
public:
  explicit ProgrammaticChange(UiGlobals* globals);
  ~ProgrammaticChange();
  ProgrammaticChange(const ProgrammaticChange&) = delete;
  ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
  UiGlobals* globals_;
  bool old_;
};

// Whether the plug-in is in or past its pre-shutdown or shutdown, when rows draw no images.
bool pluginClosing();

// The window's text as UTF-8 (through the host's Unicode string).
std::string windowTextUtf8(HWND window);

}  // namespace pui
}  // namespace qor
