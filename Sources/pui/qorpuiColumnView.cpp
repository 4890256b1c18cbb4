/*
 * Backs a multi-column list widget with a native list view in report mode. When the control is
 * made, and again on redraw, the model's entries, column names and point widths become list
 * columns and rows. Without a control, selection and widths come from the stored index and
 * widths_. Once the control exists they are read from and written to it, with points converted to
 * pixels through the window's UI scale. Selections made by code run inside ProgrammaticChange, and
 * a cell click stores the record and column, runs the callback under a life watch and clears them
 * again.
 */
#include "pui/qorpuiColumnView.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWinMfcColumnView.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiColumnView_detail {
// Finds the plugin's UI globals; the result is null when there is no plugin instance, and every
// caller checks for that.
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Converts a length in points to whole device pixels; the sign is dropped before rounding, so -40
// points at scale 1.5 gives 60.
int pixels(double points, double scale)
{
  return static_cast<int>(geo::roundToInt(std::fabs(points * scale)));
}
} // namespace qorpuiColumnView_detail

// The column count is names.size() narrowed to 16 bits. The cell-click slot is entered before any
// callback can be stored in it. The widths are kept as given, even when there are fewer or more of
// them than names.
ColumnView::ColumnView(const aip::Rect& frame, const std::vector<std::string>& names, bool header,
                       const std::vector<double>& widths)
    : Widget(ColumnViewWidgetKind, frame, std::string()),
      ColumnEntriesWidget(static_cast<uint16_t>(names.size())), CustomEventsWidget(ColumnViewWidgetKind),
      widths_(widths)
{
  enterCallbackSlots({&cellClickCallback_});
  ColumnNames given;
  for (const std::string& name : names)
    given.pushBack(name);
  setColumnNames(given);
  setHasHeader(header);
}

// Copies the names, header flag, inset, entries and widths. The cell-click callback, the lock flag
// and the click state are not copied, so the clone starts with their defaults. The const_cast is
// needed because Widget::text is not const.
ColumnView::ColumnView(const ColumnView& other)
    : Widget(ColumnViewWidgetKind, other.unadjustedFrame(), const_cast<ColumnView&>(other).Widget::text()),
      ColumnEntriesWidget(other.columnCount()), ValueChangedWidget(),
      CustomEventsWidget(ColumnViewWidgetKind), widths_(other.widths_)
{
  enterCallbackSlots({&cellClickCallback_});
  setColumnNames(*other.names());
  setHasHeader(other.hasHeader());
  setInset(other.inset());
  copyEntriesFrom(other);
}

ColumnView::~ColumnView()
{
  // Leaves the slot entered by either constructor.
  endCallbackSlots({&cellClickCallback_});
}

Widget* ColumnView::clone() const
{
  return new ColumnView(*this);
}

// The view has no text of its own, so this is always empty.
std::string ColumnView::text()
{
  return std::string();
}

COLORREF ColumnView::listBackground() const
{
  return entryListBackground(window());
}

int32_t ColumnView::selectedIndex()
{
  // The control is asked only on the thread that created it. GetNextItem(-1, LVNI_SELECTED) gives
  // the first selected row, or -1 when none is selected.
  if (hasControl() && onCreatingThread())
    return static_cast<int32_t>(static_cast<CListCtrl*>(control())->GetNextItem(-1, LVNI_SELECTED));
  return storedIndex();
}

bool ColumnView::setSelectedIndex(int32_t index)
{
  // As the list view: the old selection goes first, also when the index is then refused.
  clearSelection();
  // A refused index leaves the view with no selection, because clearSelection has already run.
  if (!ColumnEntriesWidget::setSelectedIndex(index))
    return false;
  if (!hasControl())
    return true;
  UiGlobals* globals = qorpuiColumnView_detail::uiGlobals();
  // With a control but no globals, the call reports failure even though the model took the index.
  if (!globals)
    return false;
  // The guard spans the SetItemState call, so the list's selection report is not taken as the
  // user's and fires no value-changed.
  ProgrammaticChange quiet(globals);
  static_cast<CListCtrl*>(control())->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED,
                                                   LVIS_SELECTED | LVIS_FOCUSED);
  return true;
}

bool ColumnView::selectById(const std::string& id)
{
  clearSelection();
  return ColumnEntriesWidget::selectById(id);
}

void ColumnView::clearSelection()
{
  // The stored index is reset first, so the model shows no selection even when there is no control
  // or no globals.
  setStoredIndex(-1);
  UiGlobals* globals = qorpuiColumnView_detail::uiGlobals();
  if (!globals || !hasControl())
    return;
  ProgrammaticChange quiet(globals);
  auto* list = static_cast<CListCtrl*>(control());
  const int count = static_cast<int>(entries()->size());
  // Every row index below the entry count is deselected and unfocused inside a single guard.
  for (int i = 0; i < count; ++i)
    list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

bool ColumnView::columnsLocked() const
{
  return locked_;
}

void ColumnView::setColumnsLocked(bool locked)
{
  locked_ = locked;
}

utils::Callback* ColumnView::cellClickCallback() const
{
  return cellClickCallback_;
}

void ColumnView::setCellClickCallback(utils::Callback* callback)
{
  // One object may answer several events: another slot may still hold the one replaced here.
  replaceOwnedCallback(cellClickCallback_, callback);
}

BaseColumnEntryData* ColumnView::clickedEntry() const
{
  return clickedEntry_;
}

int32_t ColumnView::clickedColumn() const
{
  return clickedColumn_;
}

void ColumnView::cellClicked(BaseColumnEntryData* record, int32_t column)
{
  // The record and column can be read through clickedEntry and clickedColumn while the callback
  // runs.
  clickedEntry_ = record;
  clickedColumn_ = column;
  // The entry and column are cleared again even when the client's code throws, unless the callback
  // ended the view; the callback object is freed only after it returned.
  struct Clicked
  {
    Running running;
    ColumnView& view;
    aip::Illustrator* app;
    ~Clicked()
    {
      // The app context is popped whether or not the view survived the callback.
      if (app)
        app->popAppContext();
      // If the callback ended the view, its members must not be written.
      if (!running.objectLives())
        return;
      view.clickedEntry_ = nullptr;
      view.clickedColumn_ = -1;
    }
  };
  if (cellClickCallback_) {
    // The globals record this view as the sender of the click.
    if (UiGlobals* globals = qorpuiColumnView_detail::uiGlobals())
      globals->cellClickWidget = this;
    aip::Illustrator* app = aip::Illustrator::instance();
    if (app)
      app->pushAppContext();
    // The guard is built after pushAppContext, so its destructor both pops the context and resets
    // the click state, including when run throws.
    Clicked guard{{watchLife(), cellClickCallback_}, *this, app};
    guard.running.run();
    return;
  }
  // With no callback, the click leaves no trace.
  clickedEntry_ = nullptr;
  clickedColumn_ = -1;
}

std::vector<double> ColumnView::columnWidths()
{
  auto* list = hasControl() ? static_cast<WinMfcColumnView*>(control()) : nullptr;
  CHeaderCtrl* header = list ? list->headerControl() : nullptr;
  // Without a control, window or header, the stored widths answer. Otherwise the header's item
  // widths are converted back to points, so sizes the user dragged are included.
  if (!list || !window() || !header)
    return widths_;
  return headerItemWidths(header, uiScale(window()));
}

void ColumnView::setColumnWidths(const std::vector<double>& widths)
{
  // Stored first, so the widths last until the control exists and are used by createControl.
  widths_ = widths;
  auto* list = hasControl() ? static_cast<WinMfcColumnView*>(control()) : nullptr;
  CHeaderCtrl* header = list ? list->headerControl() : nullptr;
  if (!list || !window() || !header)
    return;
  const double s = uiScale(window());
  const int count = header->GetItemCount();
  // Only columns found both in the header and in the list are set, so 3 header items and 5 widths
  // set 3 columns. pixels drops the sign, and the result is narrowed to 16 bits for MAKELPARAM.
  for (int i = 0; i < count && static_cast<size_t>(i) < widths.size(); ++i)
    list->SendMessage(
        LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i),
        MAKELPARAM(static_cast<uint16_t>(qorpuiColumnView_detail::pixels(widths[static_cast<size_t>(i)], s)),
                   0));
}

double ColumnView::naturalWidth(uint16_t column) const
{
  const double p = fontPointSize();
  ColumnNames* names = columnNames();
  // The width is 1.25 times the widest of the header name and each entry's cell text, measured at
  // the font size p with a line height of 1.5p. If the name measures 40 and the widest cell 80,
  // the result is 100. Entries with fewer texts than the column index are skipped.
  double width = 1.25 * textWidthForHeight(names ? names->at(column) : std::string(), 1.5 * p, p);
  for (BaseColumnEntryData* entry : *entries()) {
    if (!entry)
      continue;
    const ColumnTexts texts = entry->texts();
    if (column < texts.size())
      width = std::max(width, 1.25 * textWidthForHeight(texts[column], 1.5 * p, p));
  }
  return width;
}

void ColumnView::insertRows(CListCtrl* list)
{
  // position counts every entry, so it also moves past a null entry. The first text becomes the
  // item label and the rest become subitems, up to the column count.
  int position = 0;
  const uint16_t count = columnCount();
  for (BaseColumnEntryData* entry : *entries()) {
    if (entry) {
      const ColumnTexts texts = entry->texts();
      std::u16string first = aip::utf8ToWStringViaHost(texts.empty() ? std::string() : texts[0]);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_STATE;
      item.iItem = position;
      // pszText points into first, which stays alive until InsertItem returns.
      item.pszText = &first[0];
      list->InsertItem(&item);
      for (uint16_t j = 1; j < count && j < texts.size(); ++j)
        list->SetItemText(position, j, aip::utf8ToWStringViaHost(texts[j]).c_str());
    }
    ++position;
  }
}

void ColumnView::redraw()
{
  entriesChanged();
  if (!hasControl() || !window())
    return;
  // The widths are read before any column is deleted, so sizes from the live header survive the
  // rebuild.
  const std::vector<double> widths = columnWidths();
  // With no widths the rebuild stops after entriesChanged and leaves the control as it was.
  if (widths.empty())
    return;
  auto* list = static_cast<CListCtrl*>(control());
  const double s = uiScale(window());
  ColumnNames* names = columnNames();
  list->DeleteAllItems();
  CHeaderCtrl* header = static_cast<WinMfcColumnView*>(list)->headerControl();
  // Columns are deleted from the last down to 1, so the indices still to be deleted stay valid.
  // Column 0 is kept; it is only renamed and keeps its width.
  for (int i = header ? header->GetItemCount() - 1 : 0; i >= 1; --i)
    list->DeleteColumn(i);
  std::u16string first = aip::utf8ToWStringViaHost(names ? names->at(0) : std::string());
  LVCOLUMNW zero{};
  zero.mask = LVCF_TEXT;
  zero.pszText = &first[0];
  list->SetColumn(0, &zero);
  // Columns are reinserted only below both the column count and the number of widths.
  for (uint16_t i = 1; i < columnCount() && i < widths.size(); ++i) {
    std::u16string name = aip::utf8ToWStringViaHost(names ? names->at(i) : std::string());
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = qorpuiColumnView_detail::pixels(widths[i], s);
    column.pszText = &name[0];
    column.iSubItem = i;
    list->InsertColumn(i, &column);
  }
  insertRows(list);
}

void ColumnView::update()
{
  // Only the background colour is refreshed; rows and columns are left as they are.
  if (hasControl() && window())
    static_cast<CListCtrl*>(control())->SetBkColor(listBackground());
}

void ColumnView::createControl(Window* window)
{
  // Without a native window nothing is made and the widget stays without a control.
  if (!window || !window->nativeWindow())
    return;
  auto* list = new WinMfcColumnView(this);
  setControl(list);
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  list->createEx(0, 0x50A0840D | (hasHeader() ? 0 : LVS_NOCOLUMNHEADER), r, window->nativeWindow(),
                 controlId());
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT, 0);
  list->SetBkColor(listBackground());
  const double s = uiScale(window);
  ColumnNames* names = columnNames();
  for (uint16_t i = 0; i < columnCount(); ++i) {
    std::u16string name = aip::utf8ToWStringViaHost(names ? names->at(i) : std::string());
    // A stored width is used with its sign dropped, so -80 gives 80; a column with no stored width
    // is sized by naturalWidth.
    const double width = i < widths_.size() ? std::fabs(widths_[i]) : naturalWidth(i);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = qorpuiColumnView_detail::pixels(width, s);
    column.pszText = &name[0];
    column.iSubItem = i;
    list->InsertColumn(i, &column);
  }
  // Rows go in after all columns exist, so every subitem has a column. The base createControl and
  // markControlCreated run last, over the filled control.
  insertRows(list);
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

} // namespace pui
} // namespace qor
