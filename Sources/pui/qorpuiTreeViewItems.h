// What the two tree views share with their native tree: the items built from the records (expanded
// ones opened again), the walk from an index path to an item, the silent selection, the rebuild that
// keeps the scroll position, the row height and the row fill when they draw a record.
#pragma once

#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiTreeEntriesModel.h"
#include "pui/qorpuiUiGlobals.h"
#include "win/AfxCmn.h"

#include <functional>
#include <string>

namespace qor {
namespace pui {

// The UI globals while the plug-in lives, else null.
UiGlobals* treeUiGlobals();

// Runs a tree view's client callback as the views do: the widget recorded in the globals' field,
// then the callback between a push and a pop of the host application context (popped also when it
// throws). A callback that repeats the event from inside itself runs again.
bool runTreeCallback(utils::Callback* callback, Widget* view, Widget* UiGlobals::*lastWidget);

// Sets one flag of the UI globals while it lives and puts the old value back.
class ScopedUiFlag
{
public:
  ScopedUiFlag(UiGlobals* globals, bool UiGlobals::*flag);
  ~ScopedUiFlag();
  ScopedUiFlag(const ScopedUiFlag&) = delete;
  ScopedUiFlag& operator=(const ScopedUiFlag&) = delete;

private:
  UiGlobals* globals_;
  bool UiGlobals::*flag_;
  bool old_ = false;
};

// The native item an index path leads to, null when a level misses.
HTREEITEM treeItemAt(CTreeCtrl* tree, const IndexPath& path);
// The record pointer an item holds, read with the mask given; null for none.
void* treeItemRecord(CTreeCtrl* tree, HTREEITEM item, UINT mask = TVIF_PARAM | TVIF_HANDLE);
// Selects the item of a path (holding a record) with programmaticChange set; false when there is none.
// The branches the tree opens above the item are reported to the expand callback as the user's are.
bool selectTreeItemQuietly(CTreeCtrl* tree, const IndexPath& path, UiGlobals* globals);
// Runs a rebuild of the items with programmaticChange set and puts the vertical scroll position back.
void rebuildTreeKeepingScroll(CTreeCtrl* tree, UiGlobals* globals, const std::function<void()>& rebuild);
// Row height in pixels: 17 units in dialog-kind windows, else 14, times the window's scale.
UINT treeItemHeight(Widget* owner);
// The result of the custom-draw stages; true at an item's post-paint, when the row is drawn.
bool treeDrawStage(NMTVCUSTOMDRAW* draw, LRESULT* result);
// Fills a row in the selection colours (focused, selected) or the normal background and sets the text
// colours for what is drawn on it.
void fillTreeRow(HDC dc, const RECT& area, bool selected, bool focused, COLORREF normal, COLORREF text);

// Inserts one item per record under parent (children below it), each holding its record, and opens
// those whose record is expanded with the rebuilding flag set.
template <class Record>
void insertTreeItems(CTreeCtrl* tree, HTREEITEM parent, utils::Vector<Record*>* records,
                     const std::function<std::u16string(const Record&)>& textOf,
                     bool UiGlobals::*rebuildingFlag)
{
  HTREEITEM previous = nullptr;
  const size_t count = records->size();
  for (size_t i = 0; i < count; ++i) {
    Record* record = records->at(i);
    if (!record)
      continue;
    std::u16string text = textOf(*record);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = previous ? previous : TVI_FIRST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.cChildren = record->children()->isEmpty() ? 0 : 1;
    insert.item.lParam = reinterpret_cast<LPARAM>(record);
    insert.item.pszText = &text[0];
    insert.item.cchTextMax = static_cast<int>(text.size()) + 1;
    HTREEITEM item = tree->InsertItem(&insert);
    if (!item)
      continue;
    previous = item;
    insertTreeItems(tree, item, record->children(), textOf, rebuildingFlag);
    if (record->expanded()) {
      ScopedUiFlag quiet(treeUiGlobals(), rebuildingFlag);
      tree->Expand(item, TVE_EXPAND);
    }
  }
}

// A copy of a record with copies of all its children; parent links are left for reparentEntries.
template <class Record> Record* deepCopyRecord(const Record& source)
{
  Record* copy = source.clone();
  for (Record* child : *source.children())
    if (child)
      copy->children()->pushBack(deepCopyRecord(*child));
  return copy;
}

// A branch opened or closed in the native tree: the record keeps the state, and the view's expand
// callback hears it (with `expanding` naming the record meanwhile) unless the view is rebuilding its items.
template <class Record>
void treeItemExpanded(Widget* view, Record* record, bool expanded, utils::Callback* callback,
                      Record*& expanding, bool UiGlobals::*rebuildingFlag)
{
  UiGlobals* globals = treeUiGlobals();
  if (!globals || !record)
    return;
  record->setExpanded(expanded);
  if (!callback || globals->*rebuildingFlag)
    return;
  struct Expanding
  {
    CallbackSlotSet::LifeWatch life;
    Record*& entry;
    ~Expanding()
    {
      if (life.lives())
        entry = nullptr;
    }
  };
  expanding = record;
  Expanding guard{view->watchLife(), expanding};
  runTreeCallback(callback, view, &UiGlobals::expandWidget);
}

// For a view's copy: deep copies of the other's records, their parent links, then its selected path.
template <class Record, class Model> void copyTreeEntries(Model& view, const Model& other)
{
  utils::Vector<Record*> copies;
  for (Record* record : *other.entries())
    if (record)
      copies.pushBack(deepCopyRecord(*record));
  view.replaceEntries(copies, true);
  view.reparentEntries();
  view.setSelectedIndexPath(const_cast<Model&>(other).selectedIndexPath());
}

} // namespace pui
} // namespace qor
