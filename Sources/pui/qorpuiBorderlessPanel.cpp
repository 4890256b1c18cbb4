/*
 * Pop-ups shown as borderless dialogs that mirror a source Panel. populate() clones each widget of
 * a recognised kind into the pop-up's window and binds the clone's callbacks to forwarding
 * methods. synchronize() then copies each source's frame, state, radio group and tab order onto
 * its mirror. An event on a mirror is passed to its source, which takes the mirror's state and
 * fires its own callback. If both the pop-up and the source survive, the pop-up is synchronised
 * again. A non-modal pop-up closes itself shortly after losing activation, and every pop-up sits
 * in the UI globals' list that closeAllBorderlessPanels walks.
 */
#include "pui/qorpuiBorderlessPanel.h"

#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuitePointers.h"
#include "hostapi/ContextSuite.h"
#include "plat/qorplatCallbackScheduler.h"
#include "plat/qorplatClock.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiBox.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiRadioButtonGroup.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTabOrder.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiTreeViewItems.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWebView.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "pui/qorpuiWinMfcView.h"
#include "pui/qorpuiWindow.h"
#include "utils/qorutilsCallback.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace qor {
namespace pui {

namespace qorpuiBorderlessPanel_detail {

UiGlobals* uiGlobals()
{
  // Reached through the plugin instance, so pop-ups find no globals once the plugin's destructor
  // has cleared the instance.
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

int round(double x)
{
  // Rounds halves away from zero: 2.5 gives 3, -2.5 gives -3, and -2.4 gives -2.
  return static_cast<int>(x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5));
}

using Forward = void (BorderlessPanel::*)();

utils::Callback* forwarding(BorderlessPanel* panel, Forward method)
{
  // Binds a forwarding method of this pop-up into a new callback for a mirror's callback setter.
  return new utils::__Callback<BorderlessPanel>(panel, method);
}

// What the pop-up does with each kind of widget: the callbacks a mirror gets, and the state a mirror
// takes from its source (besides the frame). A kind without a row is not mirrored; a new kind of
// widget adds its row here.
struct MirrorKind
{
  int32_t kind;
  // Null for kinds whose mirrors get no callbacks: boxes and web views.
  void (*attach)(BorderlessPanel* panel, Widget* mirror);
  // Null for labels, which synchronize() copies itself.
  void (*copy)(Widget* mirror, Widget* source);
};

void copyCommon(Widget* mirror, Widget* source)
{
  // The state shared by every kind; frames are set in synchronize().
  mirror->setEnabled(source->enabled());
  mirror->setVisible(source->visible());
  mirror->setTooltip(source->tooltip());
}

// Only a text that differs: setting the same text again, while a mirrored field's own change is being
// reported, moves its caret to the start.
void copyText(Widget* mirror, Widget* source)
{
  if (mirror->text() != source->text())
    mirror->setText(source->text());
}

template <class T> void copyImages(T* mirror, T* source)
{
  mirror->setImageIds(source->imageIds());
  mirror->setSvgIds(source->svgIds());
}

template <class T> void copyTextStyle(T* mirror, T* source)
{
  mirror->setBold(source->bold());
  mirror->setItalic(source->italic());
}

void copyEntries(EntriesWidget* mirror, EntriesWidget* source)
{
  // Every entry is cloned, so the mirror never holds its source's entry objects.
  EntryVector clones;
  if (EntryVector* entries = source->entries())
    for (BaseEntryData* entry : *entries)
      clones.pushBack(entry->clone());
  mirror->setEntries(clones, true);
}

// A record's clone has no children: a tree is copied branch by branch.
template <class Record> Record* cloneTree(const Record& record)
{
  Record* copy = record.clone();
  for (Record* child : *record.children())
    if (child) {
      Record* childCopy = cloneTree(*child);
      // Each clone is parented to its parent's clone, so idPath() on a mirror record walks the
      // mirror's tree.
      childCopy->setParent(copy);
      copy->children()->pushBack(childCopy);
    }
  return copy;
}

template <class Record> utils::Vector<Record*> cloneTrees(utils::Vector<Record*>* records)
{
  utils::Vector<Record*> clones;
  if (records)
    for (Record* record : *records)
      if (record)
        clones.pushBack(cloneTree(*record));
  return clones;
}

// The ids from the top of the tree down to a record.
template <class Record> std::vector<std::string> idPath(const Record* record)
{
  std::vector<std::string> ids;
  // Walks up by parent() and inserts at the front: a record c under b under a gives {a, b, c}.
  for (; record; record = record->parent())
    ids.insert(ids.begin(), record->id());
  return ids;
}

// The record at a path of ids, or null.
template <class Record>
Record* recordByIds(utils::Vector<Record*>* level, const std::vector<std::string>& ids)
{
  Record* found = nullptr;
  // One id is matched per level, and the first match wins. An id missing at any level, or an empty
  // path, gives null.
  for (const std::string& id : ids) {
    found = nullptr;
    for (size_t i = 0; level && i < level->size() && !found; ++i)
      if (level->at(i) && level->at(i)->id() == id)
        found = level->at(i);
    if (!found)
      return nullptr;
    level = found->children();
  }
  return found;
}

// The source's own record for a mirror's record, found by its id path.
template <class View, class Record> Record* sourceRecord(View* source, const Record* mirrored)
{
  // Matched by id path and not by pointer, because the mirror's tree holds clones.
  return mirrored ? recordByIds(source->entries(), idPath(mirrored)) : nullptr;
}

// A branch opened or closed in a mirror opens or closes in its source's tree too, without a second
// expand event from the source.
template <class View, class Record>
void expandQuietly(View* source, Record* record, bool expanded, bool UiGlobals::*rebuildingFlag)
{
  // The source's record is changed first. Only then is its native tree item opened or closed.
  source->itemExpanded(record, expanded);
  // A source without a native control only has its record changed.
  if (!source->hasControl())
    return;
  auto* tree = static_cast<CTreeCtrl*>(source->control());
  if (HTREEITEM item = treeItemAt(tree, source->pathOf(record))) {
    // The rebuilding flag is raised only while Expand runs.
    ScopedUiFlag quiet(uiGlobals(), rebuildingFlag);
    tree->Expand(item, expanded ? TVE_EXPAND : TVE_COLLAPSE);
  }
}

// The selection and caret in a combo box's field: a synchronisation puts the source's text into the
// field again, which would move the caret to the start. Kept while the field holds free text, and always
// while the user types: the first keystroke over a chosen entry still has that entry selected.
class KeptFieldSelection
{
public:
  KeptFieldSelection(ComboBox* mirror, bool typing)
  {
    // When there is no control, or the user is not typing and an entry is chosen (index 0 or
    // more), edit_ stays null and the destructor restores nothing.
    if ((!typing && mirror->selectedIndex() >= 0) || !mirror->hasControl())
      return;
    if (__WinMfcComboBoxField* field = static_cast<WinMfcComboBox*>(mirror->control())->editField())
      edit_ = field->m_hWnd;
    if (edit_)
      editSelection(edit_, start_, length_);
  }
  ~KeptFieldSelection()
  {
    // The field may have been destroyed by the handlers that ran meanwhile; IsWindow guards the
    // restore.
    if (edit_ && ::IsWindow(edit_))
      selectInEdit(edit_, start_, length_);
  }
  KeptFieldSelection(const KeptFieldSelection&) = delete;
  KeptFieldSelection& operator=(const KeptFieldSelection&) = delete;

private:
  HWND edit_ = nullptr;
  int32_t start_ = 0;
  int32_t length_ = 0;
};

// A list or tree in the pop-up keeps the rows its user scrolled to while its records are replaced
// (a rebuild would show the top again, and a click being handled would land on another row). A list
// view is scrolled back by rows, as its bar alone does not move its rows; a tree follows its bar.
class KeptScroll
{
public:
  KeptScroll(Widget* mirror, bool listRows)
      : control_(mirror->hasControl() ? mirror->control()->m_hWnd : nullptr), listRows_(listRows)
  {
    // For a list, the index of the top visible row; for a tree, the position of its vertical
    // scroll bar.
    if (control_)
      position_ = listRows_ ? static_cast<int>(::SendMessageW(control_, LVM_GETTOPINDEX, 0, 0))
                            : ::GetScrollPos(control_, SB_VERT);
  }
  ~KeptScroll()
  {
    if (!control_ || !::IsWindow(control_))
      return;
    if (!listRows_) {
      ::SetScrollPos(control_, SB_VERT, position_, TRUE);
      return;
    }
    const int top = static_cast<int>(::SendMessageW(control_, LVM_GETTOPINDEX, 0, 0));
    // left carries LVIR_BOUNDS, as LVM_GETITEMRECT expects; the rectangle of row 0 gives the row
    // height.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    if (position_ != top && ::SendMessageW(control_, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)))
      ::SendMessageW(control_, LVM_SCROLL, 0, (position_ - top) * (row.bottom - row.top));
  }
  KeptScroll(const KeptScroll&) = delete;
  KeptScroll& operator=(const KeptScroll&) = delete;

private:
  HWND control_;
  bool listRows_;
  int position_ = 0;
};

// A tree's records, branch by branch, and its selection; `between` copies what a kind of tree has more
// (its columns) while the scroll position is still kept.
template <class View, class Between> void copyTree(View* mirror, View* source, Between between)
{
  // Declared first, so it restores only after both the records and the selection have been
  // replaced.
  KeptScroll kept(mirror, false);
  mirror->setEntries(cloneTrees(source->entries()), true);
  between();
  // An empty index path means nothing is selected, and the mirror's selection is cleared.
  const IndexPath selected = source->selectedIndexPath();
  if (selected.empty())
    mirror->clearSelection();
  else
    mirror->setSelectedIndexPath(selected);
}

// One row per mirrored kind, found by mirrorKind() in a linear search. synchronize() runs a copy
// only after castsToKind() has accepted both widgets and their kinds match.
const MirrorKind mirrorKinds[] = {
    {BoxWidgetKind, nullptr,
     [](Widget* m, Widget* s) {
       // A box receives no events, only its text and the common state.
       copyText(m, s);
       copyCommon(m, s);
     }},
    {ButtonWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<Button*>(m)->setClickCallback(forwarding(p, &BorderlessPanel::forwardClick));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<Button*>(m), *source = dynamic_cast<Button*>(s);
       copyText(m, s);
       copyCommon(m, s);
       mirror->setStyle(source->style());
       copyImages(mirror, source);
     }},
    {CheckboxWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<Checkbox*>(m)->setClickCallback(forwarding(p, &BorderlessPanel::forwardClick));
     },
     [](Widget* m, Widget* s) {
       copyText(m, s);
       copyCommon(m, s);
       dynamic_cast<Checkbox*>(m)->setState(dynamic_cast<Checkbox*>(s)->state());
     }},
    {ColumnViewWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<ColumnView*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setCellClickCallback(forwarding(p, &BorderlessPanel::forwardCellClick));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<ColumnView*>(m), *source = dynamic_cast<ColumnView*>(s);
       copyCommon(m, s);
       KeptScroll kept(mirror, true);
       ColumnEntryVector clones;
       if (ColumnEntryVector* entries = source->entries())
         for (BaseColumnEntryData* entry : *entries)
           if (entry)
             clones.pushBack(entry->clone());
       mirror->setEntries(clones, true);
       mirror->setColumnWidths(source->columnWidths());
       mirror->setColumnsLocked(source->columnsLocked());
       // A negative index means no selection, and the mirror's selection is cleared.
       const int32_t selected = source->selectedIndex();
       if (selected < 0)
         mirror->clearSelection();
       else
         mirror->setSelectedIndex(selected);
     }},
    {ComboBoxWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<ComboBox*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setValueChangingCallback(forwarding(p, &BorderlessPanel::forwardValueChanging));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<ComboBox*>(m), *source = dynamic_cast<ComboBox*>(s);
       copyCommon(m, s);
       copyEntries(mirror, source);
       // The mirror's choice follows the source's current text, not its index.
       mirror->selectByText(source->currentText());
     }},
    {ColorWellWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<ColorWell*>(m)->setValueChangedCallback(
           forwarding(p, &BorderlessPanel::forwardValueChanged));
     },
     [](Widget* m, Widget* s) {
       copyCommon(m, s);
       dynamic_cast<ColorWell*>(m)->setColor(dynamic_cast<ColorWell*>(s)->color());
     }},
    {CustomWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<CustomWidget*>(m);
       mirror->setMouseEnterCallback(forwarding(p, &BorderlessPanel::forwardMouseEnter));
       mirror->setMouseMoveCallback(forwarding(p, &BorderlessPanel::forwardMouseMove));
       mirror->setMouseLeaveCallback(forwarding(p, &BorderlessPanel::forwardMouseLeave));
       mirror->setMouseDownCallback(forwarding(p, &BorderlessPanel::forwardMouseDown));
       mirror->setMouseDragCallback(forwarding(p, &BorderlessPanel::forwardMouseDrag));
       mirror->setMouseUpCallback(forwarding(p, &BorderlessPanel::forwardMouseUp));
       mirror->setDrawCallback(forwarding(p, &BorderlessPanel::forwardDraw));
     },
     // Its frame was put on the control without a repaint (synchronize). The source's pixels are not
     // copied: its control is hidden with its panel and has none; the repaint that enabling the mirror
     // asks for draws the source into it (forwardDraw).
     [](Widget* m, Widget* s) {
       copyCommon(m, s);
       dynamic_cast<CustomWidget*>(m)->copyMouseState(*dynamic_cast<CustomWidget*>(s));
     }},
    {HierColumnViewWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<HierColumnView*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setCellClickCallback(forwarding(p, &BorderlessPanel::forwardCellClick));
       mirror->setExpandCallback(forwarding(p, &BorderlessPanel::forwardExpand));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<HierColumnView*>(m), *source = dynamic_cast<HierColumnView*>(s);
       copyCommon(m, s);
       copyTree(mirror, source, [&] {
         mirror->setColumnWidths(source->columnWidths());
         mirror->setColumnWidthsLocked(source->columnWidthsLocked());
       });
     }},
    {HierarchicalViewWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<HierarchicalView*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setExpandCallback(forwarding(p, &BorderlessPanel::forwardExpand));
     },
     [](Widget* m, Widget* s) {
       copyCommon(m, s);
       copyTree(dynamic_cast<HierarchicalView*>(m), dynamic_cast<HierarchicalView*>(s), [] {});
     }},
    {LabelWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<Label*>(m)->setClickCallback(forwarding(p, &BorderlessPanel::forwardClick));
     },
     nullptr /* labels are copied last, once the fields they are tied to have mirrors */},
    {ListViewWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<ListView*>(m)->setValueChangedCallback(
           forwarding(p, &BorderlessPanel::forwardValueChanged));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<ListView*>(m), *source = dynamic_cast<ListView*>(s);
       copyCommon(m, s);
       KeptScroll kept(mirror, true);
       copyEntries(mirror, source);
       mirror->selectById(source->selectedId());
     }},
    {PopupMenuWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<PopupMenu*>(m)->setValueChangedCallback(
           forwarding(p, &BorderlessPanel::forwardValueChanged));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<PopupMenu*>(m), *source = dynamic_cast<PopupMenu*>(s);
       copyCommon(m, s);
       copyEntries(mirror, source);
       mirror->selectById(source->selectedId());
     }},
    {RadioButtonWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<RadioButton*>(m)->setClickCallback(forwarding(p, &BorderlessPanel::forwardClick));
     },
     [](Widget* m, Widget* s) {
       auto *mirror = dynamic_cast<RadioButton*>(m), *source = dynamic_cast<RadioButton*>(s);
       copyText(m, s);
       copyCommon(m, s);
       mirror->setState(source->state());
       copyImages(mirror, source);
     }},
    {SliderWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       dynamic_cast<Slider*>(m)->setValueChangingCallback(
           forwarding(p, &BorderlessPanel::forwardValueChanging));
     },
     [](Widget* m, Widget* s) {
       copyCommon(m, s);
       dynamic_cast<Slider*>(m)->setValue(dynamic_cast<Slider*>(s)->value());
     }},
    {StepperWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<Stepper*>(m);
       mirror->setUpCallback(forwarding(p, &BorderlessPanel::forwardStepUp));
       mirror->setDownCallback(forwarding(p, &BorderlessPanel::forwardStepDown));
     },
     [](Widget* m, Widget* s) { copyCommon(m, s); }},
    {TextFieldWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<TextField*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setValueChangingCallback(forwarding(p, &BorderlessPanel::forwardValueChanging));
     },
     [](Widget* m, Widget* s) {
       copyText(m, s);
       copyCommon(m, s);
       copyTextStyle(dynamic_cast<TextField*>(m), dynamic_cast<TextField*>(s));
     }},
    {TextViewWidgetKind,
     [](BorderlessPanel* p, Widget* m) {
       auto* mirror = dynamic_cast<TextView*>(m);
       mirror->setValueChangedCallback(forwarding(p, &BorderlessPanel::forwardValueChanged));
       mirror->setValueChangingCallback(forwarding(p, &BorderlessPanel::forwardValueChanging));
     },
     [](Widget* m, Widget* s) {
       copyText(m, s);
       copyCommon(m, s);
       copyTextStyle(dynamic_cast<TextView*>(m), dynamic_cast<TextView*>(s));
     }},
    {WebViewWidgetKind, nullptr,
     [](Widget* m, Widget* s) {
       copyCommon(m, s);
       auto *mirror = dynamic_cast<WebView*>(m), *source = dynamic_cast<WebView*>(s);
       // Loaded only when the address differs: loading the same page again at every event in the pop-up
       // would throw away what the user did in it.
       if (!source->url().empty() && mirror->url() != source->url())
         mirror->loadURL(source->url());
     }},
};

const MirrorKind* mirrorKind(int32_t kind)
{
  for (const MirrorKind& row : mirrorKinds)
    if (row.kind == kind)
      return &row;
  // Null for a kind without a row; populate() and synchronize() skip such widgets.
  return nullptr;
}

// Whether a widget is of the class its kind stands for (a failed cast leaves the widget out).
bool castsToKind(Widget* widget)
{
  switch (widget->kind()) {
  case BoxWidgetKind:
    return dynamic_cast<Box*>(widget);
  case ButtonWidgetKind:
    return dynamic_cast<Button*>(widget);
  case CheckboxWidgetKind:
    return dynamic_cast<Checkbox*>(widget);
  case ColorWellWidgetKind:
    return dynamic_cast<ColorWell*>(widget);
  case ColumnViewWidgetKind:
    return dynamic_cast<ColumnView*>(widget);
  case ComboBoxWidgetKind:
    return dynamic_cast<ComboBox*>(widget);
  case CustomWidgetKind:
    return dynamic_cast<CustomWidget*>(widget);
  case HierColumnViewWidgetKind:
    return dynamic_cast<HierColumnView*>(widget);
  case HierarchicalViewWidgetKind:
    return dynamic_cast<HierarchicalView*>(widget);
  case LabelWidgetKind:
    return dynamic_cast<Label*>(widget);
  case ListViewWidgetKind:
    return dynamic_cast<ListView*>(widget);
  case PopupMenuWidgetKind:
    return dynamic_cast<PopupMenu*>(widget);
  case RadioButtonWidgetKind:
    return dynamic_cast<RadioButton*>(widget);
  case SliderWidgetKind:
    return dynamic_cast<Slider*>(widget);
  case StepperWidgetKind:
    return dynamic_cast<Stepper*>(widget);
  case TextFieldWidgetKind:
    return dynamic_cast<TextField*>(widget);
  case TextViewWidgetKind:
    return dynamic_cast<TextView*>(widget);
  case WebViewWidgetKind:
    return dynamic_cast<WebView*>(widget);
  default:
    // Kinds without a case are never mirrored.
    return false;
  }
}

// The mirrors collected for a source tab order or radio group, with their sources.
template <class Member> using Collected = std::vector<std::pair<Member*, Member*>>;

// The collected mirrors in the order of the source list they stand for, so that Tab and a group in
// the pop-up go as in the panel (the walk over the mirrors meets them in the order of their addresses).
template <class Member>
std::vector<Member*> inListOrder(const utils::List<Member*>& sources, const Collected<Member>& collected)
{
  std::vector<Member*> ordered;
  // Sources without a mirror are left out, and the first pair found for a source wins.
  for (Member* source : sources)
    for (const auto& [s, mirror] : collected)
      if (s == source) {
        ordered.push_back(mirror);
        break;
      }
  return ordered;
}

} // namespace qorpuiBorderlessPanel_detail

// The dialog window.

BEGIN_MESSAGE_MAP(WinMfcBorderlessPanel, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

LRESULT WinMfcBorderlessPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Draws a one-pixel frame around the whole window: black in the dark UI and dark grey otherwise.
  // The default handling still runs afterwards.
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc) {
      RECT whole;
      ::GetWindowRect(m_hWnd, &whole);
      ::OffsetRect(&whole, -whole.left, -whole.top);
      aip::Illustrator* app = aip::Illustrator::instance();
      CBrush brush(app && app->isDarkUI() ? RGB(0, 0, 0) : RGB(63, 63, 63));
      ::FrameRect(dc, &whole, brush);
    }
    ::EndPaint(m_hWnd, &ps);
  }
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  // Checked only after the default handling. On a visible non-modal pop-up, losing activation
  // (wParam 0) schedules a close 0.05 s later, unless keepOpenOnce asks to spare this one
  // deactivation.
  if (message == WM_NCACTIVATE && owner && owner->isVisible() && !owner->modal()) {
    if (owner->keepOpenOnce()) {
      owner->setKeepOpenOnce(false);
    } else if (!wParam) {
      // Any close still pending is dropped, so at most one is scheduled.
      plat::cancelScheduledCallback(closeTimer);
      closeTimer = plat::scheduleMainThreadCallback(
          new utils::__Callback<WinMfcBorderlessPanel>(this, &WinMfcBorderlessPanel::delayedClose), 0.05);
    }
  }
  return result;
}

WinMfcBorderlessPanel::~WinMfcBorderlessPanel()
{
  // A pending close is cancelled, so that it cannot run after the dialog is gone.
  plat::cancelScheduledCallback(closeTimer);
}

void WinMfcBorderlessPanel::delayedClose()
{
  // Cleared first, because this timer has fired and must not be cancelled later.
  closeTimer = 0;
  if (!owner)
    return;
  // The flag may have been raised after the close was scheduled; it spares the pop-up this once.
  if (owner->keepOpenOnce()) {
    owner->setKeepOpenOnce(false);
    return;
  }
  // The owner and its linked pop-up record the same closing time.
  const double when = BorderlessPanel::now();
  owner->setClosedAt(when);
  owner->close();
  if (BorderlessPanel* linked = owner->linkedPanel()) {
    linked->setClosedAt(when);
    linked->close();
    // The link is dropped, so a later close does not reach the linked pop-up again.
    owner->setLinkedPanel(nullptr);
  }
}

HWND WinMfcBorderlessPanel::PreModal()
{
  // Stands in for MFC's pre-modal step on a dialog that already exists. Modeless windows of the
  // app are disabled, and m_hWndTop receives the window that GetSafeOwner picks, which PostModal
  // enables again.
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(FALSE);
  CWnd* parent = GetSafeOwner(m_pParentWnd, &m_hWndTop);
  // The loop runs on the window that exists already.
  m_nFlags |= WF_CONTINUEMODAL;
  return parent ? parent->GetSafeHwnd() : nullptr;
}

void WinMfcBorderlessPanel::PostModal()
{
  if (m_hWndTop && ::IsWindow(m_hWndTop))
    ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(TRUE);
}

INT_PTR WinMfcBorderlessPanel::DoModal()
{
  // Runs MFC's modal loop on the window made in createWindow instead of creating a dialog from a
  // template.
  HWND parent = PreModal();
  DisabledOwners disabled(parent);
  const int savedFlags = m_nFlags;
  try {
    if (m_nFlags & WF_CONTINUEMODAL) {
      // MLF_SHOWONIDLE shows the window once the loop goes idle. When the loop ends, the window is
      // hidden without activating any other window.
      RunModalLoop(MLF_SHOWONIDLE);
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
  } catch (...) {
    // An exception inside the loop ends it with result -1, and the cleanup below still runs.
    m_nModalResult = -1;
  }
  // disabled.restore() runs before the parent is made active again.
  disabled.restore();
  // Activation goes back to the parent only when the pop-up still holds it.
  if (parent && ::GetActiveWindow() == m_hWnd)
    ::SetActiveWindow(parent);
  PostModal();
  m_nFlags = savedFlags;
  return m_nModalResult;
}

// The pop-up.

BorderlessPanel::BorderlessPanel(bool modal, const aip::Point& origin, const aip::Size& size)
    : modal_(modal), origin_(origin), size_(size)
{
  // Registers and creates a window only when UI globals exist. Without them no dialog or window is
  // made, and the methods below return early.
  if (UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals()) {
    globals->borderlessPanels.pushBack(this);
    createWindow();
  }
}

BorderlessPanel::~BorderlessPanel()
{
  // The mirrors and groups go first, while the window still exists.
  populate(nullptr);
  if (UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals()) {
    globals->borderlessPanels.remove(this);
    // No other pop-up closes this one through its link any more.
    for (BorderlessPanel* other : globals->borderlessPanels)
      if (other->linkedPanel() == this)
        other->setLinkedPanel(nullptr);
  }
  if (dialog_ && dialog_->GetSafeHwnd())
    dialog_->ShowWindow(SW_HIDE);
  delete window_;
  window_ = nullptr;
  if (dialog_) {
    // owner is cleared before DestroyWindow, so messages sent during destruction, such as
    // WM_NCACTIVATE, schedule no close for this pop-up.
    dialog_->owner = nullptr;
    if (dialog_->GetSafeHwnd())
      dialog_->DestroyWindow();
    delete dialog_;
    dialog_ = nullptr;
  }
}

double BorderlessPanel::now()
{
  // The time handed to setClosedAt when pop-ups close.
  return plat::presentSecondsSince1970(true);
}

double BorderlessPanel::scale() const
{
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app || !app->isUIScaled() || !window_)
    return 1.0;
  const double step = window_->dpiStep();
  // A DPI step strictly between 1.01 and 1.49, such as 1.25, uses the application's snapped UI
  // scale. Others, such as 1.5 or 2.0, are used as they are.
  return step > 1.01 && step < 1.49 ? app->snapUIScaleFactor() : step;
}

void BorderlessPanel::createWindow()
{
  using namespace qorpuiBorderlessPanel_detail;
  UiGlobals* globals = uiGlobals();
  HWND owner = nullptr;
  // A modal pop-up over a showing modal dialog is owned by the active window; otherwise the host's
  // main window owns it.
  if (modal_ && globals->modalDialogShowing) {
    owner = ::GetActiveWindow();
  } else {
    PlatformWindow main = nullptr;
    if (aip::contextSuite && aip::contextSuite->getMainWindow(&main) == 0)
      owner = reinterpret_cast<HWND>(main);
  }
  dialog_ = new WinMfcBorderlessPanel(CWnd::FromHandle(owner));
  dialog_->owner = this;
  // When Create fails, dialog_ is kept but has no window, so show(), close() and setOrigin() do
  // nothing, and populate() finds no window_.
  if (!dialog_->Create(20, CWnd::FromHandle(owner)))
    return;
  ::SetWindowLongW(dialog_->m_hWnd, GWL_STYLE, static_cast<LONG>(WS_POPUP));
  ::SetWindowTextW(dialog_->m_hWnd, u"");

  aip::Illustrator* app = aip::Illustrator::instance();
  const int32_t language = app ? app->appLanguage() : 0;
  // Languages 8, 9 and 10 get 10-point text; all others get 9-point.
  const int points = (language == 8 || language == 9 || language == 10) ? 10 : 9;
  PAINTSTRUCT ps;
  // The paint DC is used only to read the font DPI, with 96 when BeginPaint returns none.
  HDC dc = ::BeginPaint(dialog_->m_hWnd, &ps);
  const int dpi = dc ? Widget::fontDpi(dc) : 96;
  ::EndPaint(dialog_->m_hWnd, &ps);
  // A negative height asks for the character height: 9 points at 96 DPI give -MulDiv(9, 96, 72) =
  // -12 pixels.
  font_.CreateFont(-::MulDiv(points, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                   u"Tahoma");
  dialog_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font_)), TRUE);

  auto* view = new WinMfcView();
  // The view is inset by one pixel on every side, leaving room for the frame that WindowProc
  // paints.
  if (!view->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 1, 1,
                      round(size_.width - 2), round(size_.height - 2), dialog_->m_hWnd, nullptr)) {
    delete view;
    return;
  }
  window_ = new Window(view);
  window_->setKind(-1);
  view->windowLink = window_;
  // Scaled only once window_ exists, because scale() gives 1 without it. A 200×100 panel at scale
  // 1.5 gets a 300×150 dialog and a 297×147 view.
  const double s = scale();
  ::SetWindowPos(dialog_->m_hWnd, nullptr, 0, 0, round(size_.width * s), round(size_.height * s),
                 SWP_NOZORDER);
  view->MoveWindow(1, 1, round((size_.width - 2) * s), round((size_.height - 2) * s), TRUE);
}

void BorderlessPanel::show()
{
  if (!dialog_ || !dialog_->GetSafeHwnd())
    return;
  // A close still waiting from an earlier deactivation is not for the pop-up shown now.
  plat::cancelScheduledCallback(dialog_->closeTimer);
  dialog_->closeTimer = 0;
  if (modal_)
    dialog_->DoModal();
  else
    dialog_->ShowWindow(SW_SHOW);
}

void BorderlessPanel::close()
{
  if (!dialog_ || !dialog_->GetSafeHwnd())
    return;
  if (modal_)
    dialog_->EndDialog(0);
  else
    dialog_->ShowWindow(SW_HIDE);
}

bool BorderlessPanel::isVisible() const
{
  return dialog_ && dialog_->GetSafeHwnd() && dialog_->IsWindowVisible();
}

aip::Point BorderlessPanel::origin() const
{
  // Before the window exists, the stored origin is given back.
  if (!dialog_ || !dialog_->GetSafeHwnd())
    return origin_;
  RECT r;
  dialog_->GetWindowRect(&r);
  // Screen coordinates of the window's top-left corner, read back after any move.
  return aip::Point(r.left, r.top);
}

void BorderlessPanel::setOrigin(const aip::Point& origin)
{
  using qorpuiBorderlessPanel_detail::round;
  // Stored even without a window, so origin() can give it back then.
  origin_ = origin;
  if (dialog_ && dialog_->GetSafeHwnd())
    ::SetWindowPos(dialog_->m_hWnd, nullptr, round(origin.x), round(origin.y), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
}

void BorderlessPanel::setSize(const aip::Size& size)
{
  using qorpuiBorderlessPanel_detail::round;
  size_ = size;
  if (!dialog_ || !dialog_->GetSafeHwnd())
    return;
  const double s = scale();
  ::SetWindowPos(dialog_->m_hWnd, nullptr, 0, 0, round(size.width * s), round(size.height * s),
                 SWP_NOMOVE | SWP_NOZORDER);
  // The view keeps its one-pixel inset: width 200 at scale 1.5 gives a 300-pixel dialog and a
  // 298-pixel view.
  if (window_ && window_->nativeWindow())
    window_->nativeWindow()->MoveWindow(1, 1, round(size.width * s - 2), round(size.height * s - 2), TRUE);
}

void BorderlessPanel::clearGroups()
{
  // A tab order lets its widgets go when it is deleted.
  for (TabOrder* order : mirrorTabOrders_)
    delete order;
  mirrorTabOrders_.clear();
  for (RadioButtonGroup* group : mirrorRadioGroups_) {
    // Each mirror button is taken out of its group before the group is deleted.
    if (utils::List<RadioButton*>* buttons = group->buttons())
      while (!buttons->isEmpty())
        group->remove(buttons->front());
    delete group;
  }
  mirrorRadioGroups_.clear();
}

Widget* BorderlessPanel::sourceOf(Widget* mirror) const
{
  Widget* source = nullptr;
  // mirrors_ is keyed by mirror, and get() fills source only when the mirror is a key.
  return mirrors_.get(mirror, source) ? source : nullptr;
}

Widget* BorderlessPanel::mirrorOf(const Widget* source) const
{
  // A linear search over the pairs, because the map is keyed by mirror and not by source.
  for (const auto& pair : mirrors_)
    if (pair.second == source)
      return pair.first;
  return nullptr;
}

void BorderlessPanel::populate(Panel* source)
{
  using namespace qorpuiBorderlessPanel_detail;
  if (!window_)
    return;
  // Stored before the early return, so an empty or null source leaves the pop-up with no mirrors.
  source_ = source;
  clearGroups();
  for (auto& pair : mirrors_) {
    // Each mirror leaves the window before it is deleted.
    window_->removeWidget(pair.first);
    if (pair.second)
      delete pair.first;
  }
  mirrors_.clear();
  if (!source || !source->window() || !source->window()->widgets() || source->window()->widgets()->isEmpty())
    return;
  // The mirrors go into the window in the panel's order, not in the map's (their addresses'): the
  // window's order is its controls' order, which Tab follows where no tab order is set.
  std::vector<Widget*> made;
  for (Widget* widget : *source->window()->widgets()) {
    const MirrorKind* row = widget ? mirrorKind(widget->kind()) : nullptr;
    // Skips null widgets, kinds without a row, and widgets whose class does not match their kind.
    if (!row || !castsToKind(widget))
      continue;
    // The clone belongs to this pop-up until the next populate() or the pop-up's destruction.
    Widget* mirror = widget->clone();
    if (!mirror)
      continue;
    if (row->attach)
      row->attach(this, mirror);
    mirrors_.insert(mirror, widget);
    made.push_back(mirror);
  }
  for (Widget* mirror : made) {
    // Mirrors sit 3 pixels in from the pop-up's edges. synchronize() adds the same 3 to each
    // source frame, and after an event it makes the pop-up 6 larger than the panel.
    mirror->offsetBy(3.0, 3.0);
    window_->addWidget(mirror);
  }
  // false: the pop-up's size and origin are left as they are.
  synchronize(false);
}

void BorderlessPanel::synchronize(bool afterEvent)
{
  using namespace qorpuiBorderlessPanel_detail;
  clearGroups();
  // Each source radio group and tab order met, with its members' (source, mirror) pairs.
  std::vector<std::pair<RadioButtonGroup*, Collected<RadioButton>>> groups;
  std::vector<std::pair<TabOrder*, Collected<Widget>>> orders;
  // Appends the pair to the entry for its key, or starts a new entry, so groups and tab orders
  // keep the order in which they are first met.
  auto collect = [](auto& lists, auto* key, auto* source, auto* mirror) {
    for (auto& entry : lists)
      if (entry.first == key) {
        entry.second.emplace_back(source, mirror);
        return;
      }
    lists.push_back({key, {{source, mirror}}});
  };
  for (auto& pair : mirrors_) {
    Widget *mirror = pair.first, *source = pair.second;
    const MirrorKind* row = mirrorKind(source->kind());
    // Pairs whose kinds no longer agree, or whose classes fail their kind, are left untouched.
    if (!row || !castsToKind(mirror) || !castsToKind(source) || mirror->kind() != source->kind())
      continue;
    aip::Rect frame = source->frame();
    frame.origin.x += 3.0;
    frame.origin.y += 3.0;
    if (source->kind() == CustomWidgetKind)
      mirror->moveControlQuietly(frame);
    else
      mirror->setFrame(frame);
    if (source->kind() == LabelWidgetKind) {
      auto *m = dynamic_cast<Label*>(mirror), *s = dynamic_cast<Label*>(source);
      copyText(m, s);
      copyCommon(m, s);
      copyTextStyle(m, s);
      copyImages(m, s);
      if (m->attachedPanel() != s->attachedPanel())
        m->setAttachedPanel(s->attachedPanel());
      // A label tied to a field is tied to the field's mirror.
      if (s->attachedTextField())
        m->setAttachedTextField(dynamic_cast<TextField*>(mirrorOf(s->attachedTextField())));
      else if (s->attachedTextView())
        m->setAttachedTextView(dynamic_cast<TextView*>(mirrorOf(s->attachedTextView())));
    } else if (row->copy) {
      row->copy(mirror, source);
    }
    // Radio groups and tab orders are only collected here; they are rebuilt below, once every
    // mirror has its state.
    if (source->kind() == RadioButtonWidgetKind)
      if (RadioButtonGroup* group = dynamic_cast<RadioButton*>(source)->group())
        collect(groups, group, dynamic_cast<RadioButton*>(source), dynamic_cast<RadioButton*>(mirror));
    if (TabOrder* order = source->tabOrder())
      collect(orders, order, source, mirror);
  }
  // After an event the source panel may have changed size; the pop-up takes that size plus 3 on
  // each side. setOrigin(origin()) stores the window's present position in origin_.
  if (afterEvent && source_) {
    const aip::Size panelSize = source_->size();
    setSize(aip::Size(panelSize.width + 6.0, panelSize.height + 6.0));
    setOrigin(origin());
  }
  for (auto& entry : groups) {
    // New groups are built from mirror buttons in the source group's order; the old ones were
    // deleted by clearGroups() at the top.
    auto* group = new RadioButtonGroup();
    if (utils::List<RadioButton*>* buttons = entry.first->buttons())
      for (RadioButton* button : inListOrder(*buttons, entry.second))
        group->add(button);
    mirrorRadioGroups_.pushBack(group);
  }
  for (auto& entry : orders) {
    auto* order = new TabOrder();
    for (Widget* widget : inListOrder(entry.first->widgets(), entry.second))
      order->append(widget);
    mirrorTabOrders_.pushBack(order);
  }
}

// Forwarding.

namespace qorpuiBorderlessPanel_detail {
// A source's event forwarded from the pop-up: its callback may end the source or the pop-up itself,
// after which the pop-up neither mirrors nor closes.
struct Forwarded
{
  CallbackSlotSet::LifeWatch panel;
  CallbackSlotSet::LifeWatch source;
  // Both must still be alive; otherwise the forwarding method returns without touching either.
  bool goesOn() const { return panel.lives() && source.lives(); }
};
} // namespace qorpuiBorderlessPanel_detail

void BorderlessPanel::forwardClick()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  Widget* mirror = globals ? globals->clickWidget : nullptr;
  Widget* source = mirror ? sourceOf(mirror) : nullptr;
  // A widget that fired in another pop-up has no source here and is ignored. The kinds must also
  // still match.
  if (!source || source->kind() != mirror->kind())
    return;
  // Watches are taken before the source's callback runs, because that callback may delete the
  // source or this pop-up.
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  switch (source->kind()) {
  case ButtonWidgetKind: {
    auto* button = dynamic_cast<Button*>(source);
    if (!button)
      return;
    button->fireClick();
    break;
  }
  case CheckboxWidgetKind: {
    auto* box = dynamic_cast<Checkbox*>(source);
    if (!box)
      return;
    // The source takes the state the click gave the mirror before the source's own click fires.
    box->setState(dynamic_cast<Checkbox*>(mirror)->state());
    box->fireClick();
    break;
  }
  case LabelWidgetKind: {
    auto* label = dynamic_cast<Label*>(source);
    if (!label)
      return;
    // A label tied to a panel fires no click.
    if (!label->attachedPanel())
      label->fireClick();
    break;
  }
  case RadioButtonWidgetKind: {
    auto* radio = dynamic_cast<RadioButton*>(source);
    if (!radio)
      return;
    radio->setState(dynamic_cast<RadioButton*>(mirror)->state());
    radio->fireClick();
    break;
  }
  default:
    return;
  }
  // The pop-up is synchronised only when both the pop-up and the source survived the callback.
  if (!forwarded.goesOn())
    return;
  synchronize(true);
  // A cancel or default look closes the pop-up, as the mirror shows it once the source's click ran.
  if (source->kind() == ButtonWidgetKind) {
    // Read from the mirror, which synchronize() has just brought up to date with the source.
    const int32_t style = dynamic_cast<Button*>(mirror)->style();
    if (style == 1 || style == 2)
      close();
  }
}

void BorderlessPanel::forwardValueChanged()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  Widget* mirror = globals ? globals->valueChangedWidget : nullptr;
  Widget* source = mirror ? sourceOf(mirror) : nullptr;
  if (!source || source->kind() != mirror->kind())
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  if (source->kind() == ComboBoxWidgetKind) {
    auto *combo = dynamic_cast<ComboBox*>(source), *chosen = dynamic_cast<ComboBox*>(mirror);
    // typing false: the field's selection is kept only while the combo box shows free text. It is
    // restored when kept goes out of scope after the synchronisation.
    qorpuiBorderlessPanel_detail::KeptFieldSelection kept(chosen, false);
    // Both the chosen index and the text in the field are handed to the source before its change
    // fires.
    combo->setSelectedIndex(chosen->selectedIndex());
    combo->selectByText(chosen->currentText());
    combo->fireValueChanged();
    if (!forwarded.goesOn())
      return;
    synchronize(true);
    return;
  }
  switch (source->kind()) {
  case ColorWellWidgetKind: {
    auto* well = dynamic_cast<ColorWell*>(source);
    well->setColor(dynamic_cast<ColorWell*>(mirror)->color());
    well->fireValueChanged();
    break;
  }
  case ColumnViewWidgetKind: {
    auto* view = dynamic_cast<ColumnView*>(source);
    view->setSelectedIndex(dynamic_cast<ColumnView*>(mirror)->selectedIndex());
    view->fireValueChanged();
    break;
  }
  case ListViewWidgetKind:
  case PopupMenuWidgetKind: {
    auto* entries = dynamic_cast<EntriesWidget*>(source);
    // List views and pop-up menus share EntriesWidget's selection by index.
    entries->setSelectedIndex(dynamic_cast<EntriesWidget*>(mirror)->selectedIndex());
    dynamic_cast<ValueChangedWidget*>(source)->fireValueChanged();
    break;
  }
  case HierarchicalViewWidgetKind: {
    auto* tree = dynamic_cast<HierarchicalView*>(source);
    tree->setSelectedIndexPath(dynamic_cast<HierarchicalView*>(mirror)->selectedIndexPath());
    tree->fireValueChanged();
    break;
  }
  case HierColumnViewWidgetKind: {
    auto* tree = dynamic_cast<HierColumnView*>(source);
    tree->setSelectedIndexPath(dynamic_cast<HierColumnView*>(mirror)->selectedIndexPath());
    tree->fireValueChanged();
    break;
  }
  case TextFieldWidgetKind:
  case TextViewWidgetKind:
    // The whole text is handed over, and the source then reports a finished change.
    source->setText(mirror->text());
    dynamic_cast<ValueChangedWidget*>(source)->fireValueChanged();
    break;
  default:
    return;
  }
  if (!forwarded.goesOn())
    return;
  synchronize(true);
}

void BorderlessPanel::forwardValueChanging()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  Widget* mirror = globals ? globals->valueChangingWidget : nullptr;
  Widget* source = mirror ? sourceOf(mirror) : nullptr;
  if (!source || source->kind() != mirror->kind())
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  if (source->kind() == SliderWidgetKind) {
    auto* slider = dynamic_cast<Slider*>(source);
    slider->setValue(dynamic_cast<Slider*>(mirror)->value());
    slider->fireValueChanging();
    if (!forwarded.goesOn())
      return;
    synchronize(true);
    return;
  }
  if (source->kind() == ComboBoxWidgetKind) {
    auto *combo = dynamic_cast<ComboBox*>(source), *typed = dynamic_cast<ComboBox*>(mirror);
    // typing true: the selection in the field is kept even while a chosen entry is selected.
    qorpuiBorderlessPanel_detail::KeptFieldSelection kept(typed, true);
    combo->selectByText(typed->currentText());
    combo->fireValueChanging();
    if (!forwarded.goesOn())
      return;
    synchronize(true);
    return;
  }
  if (source->kind() != TextFieldWidgetKind && source->kind() != TextViewWidgetKind)
    return;
  // The mirror's caret stays where the user typed.
  int32_t start = 0, length = 0;
  // Read before the source changes, because synchronize() writes the source's text back into the
  // mirror.
  HWND edit = mirror->hasControl() ? mirror->control()->m_hWnd : nullptr;
  if (edit)
    editSelection(edit, start, length);
  source->setText(mirror->text());
  dynamic_cast<ValueChangingWidget*>(source)->fireValueChanging();
  if (!forwarded.goesOn())
    return;
  synchronize(true);
  // The field may have been destroyed by the callbacks; IsWindow guards the restore.
  if (edit && ::IsWindow(edit))
    selectInEdit(edit, start, length);
}

void BorderlessPanel::forwardCellClick()
{
  using namespace qorpuiBorderlessPanel_detail;
  UiGlobals* globals = uiGlobals();
  Widget* fired = globals ? globals->cellClickWidget : nullptr;
  if (auto* mirror = dynamic_cast<HierColumnView*>(fired)) {
    auto* source = dynamic_cast<HierColumnView*>(sourceOf(mirror));
    // The clicked mirror record is matched to the source's record by id path; with no match,
    // nothing is forwarded.
    BaseTreeColumnEntryData* record = source ? sourceRecord(source, mirror->clickedEntry()) : nullptr;
    if (!record)
      return;
    const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
    source->cellClicked(record, mirror->clickedColumn());
    if (!forwarded.goesOn())
      return;
    synchronize(true);
    return;
  }
  auto* mirror = dynamic_cast<ColumnView*>(fired);
  auto* source = dynamic_cast<ColumnView*>(mirror ? sourceOf(mirror) : nullptr);
  // Only a plain column view passes the kind check.
  if (!source || source->kind() != ColumnViewWidgetKind)
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  // The source's own row with the clicked row's id.
  BaseColumnEntryData* clicked = mirror->clickedEntry();
  BaseColumnEntryData* row = nullptr;
  if (clicked && source->entries())
    for (BaseColumnEntryData* entry : *source->entries())
      if (entry && entry->id() == clicked->id()) {
        row = entry;
        break;
      }
  if (!row)
    return;
  source->cellClicked(row, mirror->clickedColumn());
  if (!forwarded.goesOn())
    return;
  synchronize(true);
}

void BorderlessPanel::forwardExpand()
{
  using namespace qorpuiBorderlessPanel_detail;
  UiGlobals* globals = uiGlobals();
  Widget* fired = globals ? globals->expandWidget : nullptr;
  // Generic so that the same steps serve both tree kinds. View is the mirror's own class, so the
  // source is cast to that class too.
  auto forward = [this](auto* mirror, bool UiGlobals::*rebuildingFlag) {
    using View = std::remove_pointer_t<decltype(mirror)>;
    auto* source = dynamic_cast<View*>(mirror ? sourceOf(mirror) : nullptr);
    auto* record = source ? sourceRecord(source, mirror->expandingEntry()) : nullptr;
    if (!record)
      return;
    // The expanded state is read from the mirror's record, which the user has just opened or
    // closed.
    expandQuietly(source, record, mirror->expandingEntry()->expanded(), rebuildingFlag);
    synchronize(true);
  };
  // A null widget, or one that is neither kind of tree, gives no source inside forward, and
  // nothing happens.
  if (auto* mirror = dynamic_cast<HierColumnView*>(fired))
    forward(mirror, &UiGlobals::rebuildingHierarchicalColumnView);
  else
    forward(dynamic_cast<HierarchicalView*>(fired), &UiGlobals::rebuildingHierarchicalView);
}

void BorderlessPanel::forwardStepUp()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  // Steppers report through clickWidget, the same as clickable widgets.
  Widget* mirror = globals ? globals->clickWidget : nullptr;
  auto* source = dynamic_cast<Stepper*>(mirror ? sourceOf(mirror) : nullptr);
  if (!source)
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  // The source's callback is run directly; a stepper with no callback is still synchronised.
  if (utils::Callback* callback = source->upCallback())
    CallbackSlotSet::Running(source->watchLife(), callback).run();
  if (!forwarded.goesOn())
    return;
  synchronize(true);
}

void BorderlessPanel::forwardStepDown()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  Widget* mirror = globals ? globals->clickWidget : nullptr;
  auto* source = dynamic_cast<Stepper*>(mirror ? sourceOf(mirror) : nullptr);
  if (!source)
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  if (utils::Callback* callback = source->downCallback())
    CallbackSlotSet::Running(source->watchLife(), callback).run();
  if (!forwarded.goesOn())
    return;
  synchronize(true);
}

// event codes come from the wrappers below: 0 enter, 1 move, 2 leave, 3 down, 4 drag, 5 up. Any
// other code only copies the mouse state.
void BorderlessPanel::forwardMouse(Widget* fired, int event)
{
  auto* mirror = dynamic_cast<CustomWidget*>(fired);
  auto* source = dynamic_cast<CustomWidget*>(fired ? sourceOf(fired) : nullptr);
  if (!mirror || !source)
    return;
  const qorpuiBorderlessPanel_detail::Forwarded forwarded{watchLife(), source->watchLife()};
  // The source takes the mirror's mouse state first, so its handlers act on the state from the
  // pop-up.
  source->copyMouseState(*mirror);
  switch (event) {
  case 0:
    source->fireMouseEnter();
    break;
  case 1:
    source->handleMouseMove();
    break;
  case 2:
    source->fireMouseLeave();
    break;
  case 3:
    source->handleMouseDown();
    break;
  case 4:
    source->handleMouseDrag();
    break;
  case 5:
    source->handleMouseUp();
    break;
  default:
    break;
  }
  if (!forwarded.goesOn())
    return;
  synchronize(true);
}

void BorderlessPanel::forwardMouseEnter()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseEnterWidget : nullptr, 0);
}

void BorderlessPanel::forwardMouseMove()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseMoveWidget : nullptr, 1);
}

void BorderlessPanel::forwardMouseLeave()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseLeaveWidget : nullptr, 2);
}

void BorderlessPanel::forwardMouseDown()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseDownWidget : nullptr, 3);
}

void BorderlessPanel::forwardMouseDrag()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseDragWidget : nullptr, 4);
}

void BorderlessPanel::forwardMouseUp()
{
  UiGlobals* g = qorpuiBorderlessPanel_detail::uiGlobals();
  forwardMouse(g ? g->mouseUpWidget : nullptr, 5);
}

void BorderlessPanel::forwardDraw()
{
  UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals();
  auto* mirror = dynamic_cast<CustomWidget*>(globals ? globals->drawWidget : nullptr);
  auto* source = dynamic_cast<CustomWidget*>(mirror ? sourceOf(mirror) : nullptr);
  if (!source)
    return;
  source->copyMouseState(*mirror);
  // Nothing is drawn when the source is already drawing, has no draw callback or no control, or
  // the mirror has no drawing context.
  if (source->isDrawing() || !source->drawCallback() || !source->hasControl() || !mirror->drawingContext())
    return;
  // The source draws straight into the mirror's drawing context: its own control is usually hidden with
  // its panel while the pop-up shows, and a hidden window keeps no pixels to copy. No synchronisation
  // follows: it would invalidate the mirror again, whose paint would forward the draw again, without end.
  source->drawOn(mirror->drawingContext());
}

void closeAllBorderlessPanels()
{
  // close() only hides a pop-up or ends its loop; no pop-up is deleted here.
  if (UiGlobals* globals = qorpuiBorderlessPanel_detail::uiGlobals())
    for (BorderlessPanel* panel : globals->borderlessPanels)
      panel->close();
}

} // namespace pui
} // namespace qor
