/*
 * Implements the shared tree-view helpers that need no record type. treeUiGlobals reaches the
 * globals through the plug-in. ScopedUiFlag sets one flag of those globals for a scope, so that
 * selecting and rebuilding here happen with programmaticChange set. Index paths are walked level
 * by level to native items, whose lParam holds the record pointer. The custom-draw helpers leave
 * each row to be painted by the caller after the control has drawn it.
 */
#include "pui/qorpuiTreeViewItems.h"

#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

UiGlobals* treeUiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Returns true at once when there is no callback, before any global or the context is touched.
bool runTreeCallback(utils::Callback* callback, Widget* view, Widget* UiGlobals::*lastWidget)
{
  if (!callback)
    return true;
  if (UiGlobals* globals = treeUiGlobals())
    globals->*lastWidget = view;
  aip::Illustrator* app = aip::Illustrator::instance();
  struct Context
  {
    aip::Illustrator* app;
    ~Context()
    {
      if (app)
        app->popAppContext();
    }
  };
  if (app)
    app->pushAppContext();
  // The guard only pops when an app was present at the push, so a push and its pop always pair up,
  // including on a throw.
  Context guard{app};
  // The callback may end the view or replace its own slot.
  if (!view)
    return callback->execute(), true;
  // With no view there is no life to watch, so the callback runs directly and the result is true;
  // otherwise run() decides it.
  return CallbackSlotSet::Running(view->watchLife(), callback).run();
}

ScopedUiFlag::ScopedUiFlag(UiGlobals* globals, bool UiGlobals::*flag) : globals_(globals), flag_(flag)
{
  if (globals_) {
    // The old value is saved only when globals exist, and the destructor restores only then, so
    // nested scopes on the same flag unwind in reverse order.
    old_ = globals_->*flag_;
    globals_->*flag_ = true;
  }
}

ScopedUiFlag::~ScopedUiFlag()
{
  if (globals_)
    globals_->*flag_ = old_;
}

HTREEITEM treeItemAt(CTreeCtrl* tree, const IndexPath& path)
{
  HTREEITEM item = nullptr;
  for (size_t level = 0; level < path.size(); ++level) {
    // Level 0 starts from the root item, and every deeper level starts from the first child of the
    // item found one level up. For example, {1, 0} is the root's next sibling, then that item's
    // first child.
    item = level == 0 ? tree->GetRootItem() : tree->GetChildItem(item);
    for (int32_t step = 0; item && step < path[level]; ++step)
      item = tree->GetNextSiblingItem(item);
    if (!item)
      return nullptr;
  }
  return item;
}

void* treeItemRecord(CTreeCtrl* tree, HTREEITEM item, UINT mask)
{
  TVITEMW read{};
  read.mask = mask;
  read.hItem = item;
  // A null item gives null without asking the control, and so does a failed GetItem.
  return item && tree->GetItem(&read) ? reinterpret_cast<void*>(read.lParam) : nullptr;
}

bool selectTreeItemQuietly(CTreeCtrl* tree, const IndexPath& path, UiGlobals* globals)
{
  if (!globals || path.empty())
    return false;
  HTREEITEM item = treeItemAt(tree, path);
  // A path that misses, or an item holding no record, leaves the selection unchanged.
  if (!treeItemRecord(tree, item, TVIF_PARAM | TVIF_CHILDREN))
    return false;
  ScopedUiFlag quiet(globals, &UiGlobals::programmaticChange);
  tree->SelectItem(item);
  return true;
}

void rebuildTreeKeepingScroll(CTreeCtrl* tree, UiGlobals* globals, const std::function<void()>& rebuild)
{
  // The position is read before the rebuild and set back only after the flag has been restored.
  const int position = ::GetScrollPos(tree->m_hWnd, SB_VERT);
  {
    ScopedUiFlag quiet(globals, &UiGlobals::programmaticChange);
    rebuild();
  }
  ::SetScrollPos(tree->m_hWnd, SB_VERT, position, TRUE);
}

UINT treeItemHeight(Widget* owner)
{
  const int32_t kind = owner->window()->kind();
  // For example, a scale of 1.5 in a window of kind 3 gives 1.5 × 14 = 21 pixels.
  return static_cast<UINT>(
      geo::roundToInt(owner->uiScale(owner->window()) * (kind == 2 || kind == 4 ? 17 : 14)));
}

bool treeDrawStage(NMTVCUSTOMDRAW* draw, LRESULT* result)
{
  // Asks for per-item notifications at pre-paint and for a post-paint per item.
  switch (draw->nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    *result = CDRF_NOTIFYITEMDRAW;
    return false;
  case CDDS_ITEMPREPAINT:
    *result = CDRF_NOTIFYPOSTPAINT;
    return false;
  case CDDS_ITEMPOSTPAINT:
    *result = 0;
    return true;
  case CDDS_POSTPAINT:
  case CDDS_PREERASE:
  case CDDS_POSTERASE:
  case CDDS_ITEMPREERASE:
  case CDDS_ITEMPOSTERASE:
  case CDDS_SUBITEM:
    *result = 0;
    return false;
  default:
    return false;
  }
}

void fillTreeRow(HDC dc, const RECT& area, bool selected, bool focused, COLORREF normal, COLORREF text)
{
  // The brush only lives for this call. The background colour is set to match the fill, so opaque
  // text blends into the row.
  const COLORREF background = rowBackground(selected, focused, normal);
  ::SetTextColor(dc, text);
  CBrush brush(background);
  ::FillRect(dc, &area, brush);
  ::SetBkColor(dc, background);
}

} // namespace pui
} // namespace qor
