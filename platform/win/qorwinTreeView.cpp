// The tree-view control ("SysTreeView32"): items under items, branches the user opens and closes with
// the buttons, a double click, the arrow keys, + and -, one selected item, custom draw, lines and
// buttons, scrolling by rows with a vertical bar, and type-ahead over the rows that show.
#include "qorwinControls.h"
#include "win/WinBase.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

// Keeps heap items in sibling lists under a hidden root, flattens the opened branches into a
// cached row list, and draws and hit-tests those rows at one height, offset by the scroll
// position. treeViewProc finds the window's record in the shared table and lets the shared
// row-control code handle scrolling first. Any change to the tree or to a branch's open state
// marks the rows stale, so rows() rebuilds them before their next use. select and expand ask the
// parent first, then look the record up again, because the parent's answer may change the tree.
struct _TREEITEM
{
  std::u16string text;
  LPARAM param = 0;
  int children = 0; // the cChildren the program gave
  bool expanded = false;
  _TREEITEM* parent = nullptr;
  // First and last child; with next and previous they form a doubly linked sibling list that
  // insertItem and unlink keep consistent from both ends.
  _TREEITEM* first = nullptr;
  _TREEITEM* last = nullptr;
  _TREEITEM* next = nullptr;
  _TREEITEM* previous = nullptr;
  // 0 for top-level items, the parent's level plus one below that; set once at insertion and used
  // for indenting and for the lines.
  int level = 0;
  int row = -1; // its place among the rows that show, when they were last counted
};

namespace qorwin_treeview {

using namespace qorwin_controls;
using Item = _TREEITEM;

struct TreeData : RowControl
{
  Item root; // holds the top-level items; never shown
  // Every item allocated and not yet deleted; valid() checks handles against this set so that a
  // deleted or foreign HTREEITEM is turned away, and the destructor deletes through it.
  std::unordered_set<Item*> live;
  // Null when nothing is selected; forget() clears it when the selected item or any of its
  // ancestors is deleted.
  Item* selected = nullptr;
  std::vector<Item*> rows; // the items that show, top to bottom
  // Set by any change to which items show; rows() rebuilds the list and renumbers each item's row
  // when it is true.
  bool rowsStale = true;
  // CLR_NONE here, and in textColor, means the system window colors are used at paint time.
  COLORREF background = CLR_NONE;
  COLORREF textColor = CLR_NONE;
  // 0 means not measured yet: itemHeight() measures and caches it, and WM_SETFONT sets it back to
  // 0.
  int itemHeight = 0;
  // Pixels per level; also the width of the column that holds a level's button and lines.
  int indent = 19;

  // The items are deleted with the record: a copy would delete them twice.
  TreeData() = default;
  TreeData(const TreeData&) = delete;
  TreeData& operator=(const TreeData&) = delete;
  // Deletes every live item; root is a member and is not deleted here.
  ~TreeData()
  {
    for (Item* item : live)
      delete item;
  }
};

ControlTable<TreeData>& table()
{
  // Allocated once and never deleted, so the table is never destroyed during static destruction.
  static auto* t = new ControlTable<TreeData>;
  return *t;
}

DWORD styleOf(HWND window)
{
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

bool bordered(HWND window)
{
  return (styleOf(window) & WS_BORDER) != 0;
}

bool hasChildren(const Item* item)
{
  // An item counts as having children if it has any, or if the program promised some through
  // cChildren, so it can show a button and be opened before its children are inserted.
  return item->first != nullptr || item->children > 0;
}

Item* valid(TreeData& d, HTREEITEM handle)
{
  Item* item = reinterpret_cast<Item*>(handle);
  // The handle is only compared with the set, never followed, before it is known to be live; null
  // stays null.
  return item && d.live.count(item) ? item : nullptr;
}

void invalidate(HWND window, TreeData& d)
{
  invalidateRows(window, d);
}

int itemHeight(HWND window, TreeData& d)
{
  if (d.itemHeight > 0)
    return d.itemHeight;
  MEASUREITEMSTRUCT measure{};
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  // Default height is the font's line height plus 3, e.g. a 13-pixel line gives 16 unless the
  // parent changes it.
  measure.itemHeight = static_cast<UINT>(fontLineHeight(window) + 3);
  if (HWND parent = GetParent(window))
    SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  // At least 1, so the divisions in updateScroll and hitTest never divide by zero.
  d.itemHeight = std::max<int>(1, static_cast<int>(measure.itemHeight));
  return d.itemHeight;
}

void collectRows(Item* parent, std::vector<Item*>& rows)
{
  // Depth-first, each child followed by its opened descendants, giving the top-to-bottom order; a
  // closed branch hides its whole subtree, even descendants that are themselves opened.
  for (Item* child = parent->first; child; child = child->next) {
    rows.push_back(child);
    if (child->expanded)
      collectRows(child, rows);
  }
}

std::vector<Item*>& rows(TreeData& d)
{
  if (d.rowsStale) {
    d.rows.clear();
    collectRows(&d.root, d.rows);
    // The row is stored on each item so rowOf can find it without a search; items that stop
    // showing keep old numbers until rowOf rejects them.
    for (size_t i = 0; i < d.rows.size(); ++i)
      d.rows[i]->row = static_cast<int>(i);
    d.rowsStale = false;
  }
  return d.rows;
}

int rowOf(TreeData& d, Item* item)
{
  std::vector<Item*>& shown = rows(d);
  const int row = item->row;
  // A hidden item may still carry a row number that now belongs to another item, e.g. row 3 after
  // its parent closed while shown[3] is a sibling of that parent; the back-check then gives -1.
  return row >= 0 && row < static_cast<int>(shown.size()) && shown[static_cast<size_t>(row)] == item ? row : -1;
}

RECT rowArea(HWND window, TreeData& d)
{
  RECT client{};
  GetClientRect(window, &client);
  // One pixel of border on each side when the window has WS_BORDER.
  const int b = bordered(window) ? 1 : 0;
  RECT area{client.left + b, client.top + b, client.right - b, client.bottom - b};
  // The scroll bar's width comes off the right side only while the rows do not all fit.
  if (d.scroll.needed())
    area.right -= scrollBarWidth();
  return area;
}

void updateScroll(HWND window, TreeData& d)
{
  RECT client{};
  GetClientRect(window, &client);
  const int b = bordered(window) ? 1 : 0;
  d.scroll.count = static_cast<int>(rows(d).size());
  // Page is the number of whole rows that fit, e.g. a client 200 high with a border and 16-pixel
  // rows gives (200 - 2) / 16 = 12; at least 1.
  d.scroll.page = std::max(1, (static_cast<int>(client.bottom - client.top) - 2 * b) / itemHeight(window, d));
  // Count and page are set before clamping, so the position is checked against the current tree
  // and window size.
  d.scroll.clamp();
  publishScroll(window, d.scroll);
}

void scrollTo(HWND window, TreeData& d, int pos)
{
  // Count and page are refreshed first, so the requested position is clamped against the current
  // rows.
  updateScroll(window, d);
  const int old = d.scroll.pos;
  d.scroll.pos = pos;
  d.scroll.clamp();
  publishScroll(window, d.scroll);
  // Repaints only when the position really moved.
  if (old != d.scroll.pos)
    invalidate(window, d);
}

// The x where an item's level starts: one indent per level, and one more for the root's buttons.
int levelLeft(HWND window, TreeData& d, const Item* item)
{
  const bool rootButtons = (styleOf(window) & (TVS_LINESATROOT)) != 0;
  // E.g. area left 1, indent 19, level 2 with TVS_LINESATROOT: 1 + 19 * 3 = 58.
  return rowArea(window, d).left + d.indent * (item->level + (rootButtons ? 1 : 0));
}

int textWidth(HWND window, const std::u16string& text)
{
  HDC dc = GetDC(window);
  SIZE size{};
  {
    // The scope ends SelectedFont's lifetime before ReleaseDC gives the device context back.
    SelectedFont font(window, dc);
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  }
  ReleaseDC(window, dc);
  return size.cx;
}

RECT rowRect(HWND window, TreeData& d, int row)
{
  const RECT area = rowArea(window, d);
  const int h = itemHeight(window, d);
  // Rows above the scroll position get negative tops, e.g. pos 5, row 7, height 16, area top 1:
  // top 33.
  const int top = area.top + (row - d.scroll.pos) * h;
  return RECT{area.left, top, area.right, top + h};
}

RECT textRect(HWND window, TreeData& d, Item* item, int row)
{
  RECT r = rowRect(window, d, row);
  // The label box begins 2 pixels past the level's start and is the text's width plus 6; paint
  // draws the text 3 pixels inside it.
  r.left = levelLeft(window, d, item) + 2;
  r.right = r.left + textWidth(window, item->text) + 6;
  return r;
}

RECT buttonRect(HWND window, TreeData& d, Item* item, int row)
{
  RECT r = rowRect(window, d, row);
  // The button is a 9-by-9 box centred in the indent column left of the level, e.g. level left 58,
  // indent 19: column 39, centre 48, box 44 to 53.
  const int left = levelLeft(window, d, item) - d.indent;
  const int cx = left + d.indent / 2, cy = (r.top + r.bottom) / 2;
  return RECT{cx - 4, cy - 4, cx + 5, cy + 5};
}

void ensureVisible(HWND window, TreeData& d, Item* item);

// TVN_ITEMEXPANDING, the change and TVN_ITEMEXPANDED; false when refused or unchanged.
bool expand(HWND window, TreeData& d, Item* item, UINT code)
{
  (void)d; // the record is looked up again after the parent's answer, which may change the tree
  // TVE_TOGGLE opens a closed item and closes an open one; TVE_EXPAND opens; any other code
  // closes.
  const bool open = code == TVE_EXPAND || (code == TVE_TOGGLE && !item->expanded);
  // No notification is sent when the code has neither action bit, when nothing would change, or
  // when an item without children would open.
  if ((code & 3) == 0 || open == item->expanded || (open && !hasChildren(item)))
    return false;
  NMTREEVIEWW change{};
  change.action = open ? TVE_EXPAND : TVE_COLLAPSE;
  change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  change.itemNew.hItem = reinterpret_cast<HTREEITEM>(item);
  change.itemNew.lParam = item->param;
  // EXPANDING carries the state before the change; the same structure is reused for EXPANDED with
  // the new state.
  change.itemNew.state = item->expanded ? TVIS_EXPANDED : 0;
  // A nonzero reply from the parent refuses the change.
  if (notifyParent(window, TVN_ITEMEXPANDINGW, &change.hdr))
    return false;
  // Looked up again: the parent's handler may have destroyed the window or deleted the item.
  TreeData* live = table().find(window);
  if (!live || !live->live.count(item))
    return false;
  item->expanded = open;
  live->rowsStale = true;
  // A closed branch takes the selection of an item inside it up to itself.
  if (!open && live->selected) {
    // Walks up from the selected item; if the closing item is one of its ancestors, the selection
    // moves to it with only a TVN_SELCHANGED, no TVN_SELCHANGING.
    for (Item* up = live->selected->parent; up; up = up->parent)
      if (up == item) {
        NMTREEVIEWW select{};
        select.action = TVC_UNKNOWN;
        select.itemOld.hItem = reinterpret_cast<HTREEITEM>(live->selected);
        select.itemOld.lParam = live->selected->param;
        select.itemNew.hItem = reinterpret_cast<HTREEITEM>(item);
        select.itemNew.lParam = item->param;
        live->selected = item;
        notifyParent(window, TVN_SELCHANGEDW, &select.hdr);
        break;
      }
  }
  invalidate(window, *live);
  change.itemNew.state = open ? TVIS_EXPANDED : 0;
  notifyParent(window, TVN_ITEMEXPANDEDW, &change.hdr);
  return true;
}

// TVN_SELCHANGING, the change and TVN_SELCHANGED; the new item is shown, its branches opened.
bool select(HWND window, TreeData& d, Item* item, UINT action)
{
  // Choosing the item already selected, or null when nothing is selected, succeeds with no
  // notifications.
  if (item == d.selected)
    return true;
  NMTREEVIEWW change{};
  change.action = action;
  change.itemOld.mask = change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  change.itemOld.hItem = reinterpret_cast<HTREEITEM>(d.selected);
  // itemOld is null with lParam 0 when nothing was selected.
  change.itemOld.lParam = d.selected ? d.selected->param : 0;
  change.itemNew.hItem = reinterpret_cast<HTREEITEM>(item);
  change.itemNew.lParam = item ? item->param : 0;
  if (notifyParent(window, TVN_SELCHANGINGW, &change.hdr))
    return false;
  TreeData* live = table().find(window);
  // A null item clears the selection; a non-null one must still be live after the parent's answer.
  if (!live || (item && !live->live.count(item)))
    return false;
  live->selected = item;
  // May open closed ancestors, which sends their expand notifications before TVN_SELCHANGED.
  if (item)
    ensureVisible(window, *live, item);
  invalidate(window, *live);
  notifyParent(window, TVN_SELCHANGEDW, &change.hdr);
  return true;
}

void ensureVisible(HWND window, TreeData& d, Item* item)
{
  std::vector<Item*> closed;
  // Collects the closed ancestors, nearest first; the hidden root is never included.
  for (Item* up = item->parent; up && up != &d.root; up = up->parent)
    if (!up->expanded)
      closed.push_back(up);
  // Opened from the outermost down; each expand looks the record up itself.
  for (auto it = closed.rbegin(); it != closed.rend(); ++it)
    expand(window, d, *it, TVE_EXPAND);
  // Looked up again, since the expand notifications may have changed the tree or destroyed the
  // window.
  TreeData* live = table().find(window);
  if (!live)
    return;
  updateScroll(window, *live);
  const int row = rowOf(*live, item);
  if (row < 0)
    return;
  // Scrolls just enough: a row above the page becomes the first, a row below becomes the last,
  // e.g. pos 10, page 12, row 25 scrolls to 14, showing rows 14 to 25.
  if (row < live->scroll.pos)
    scrollTo(window, *live, row);
  else if (row >= live->scroll.pos + live->scroll.page)
    scrollTo(window, *live, row - live->scroll.page + 1);
}

void unlink(Item* item)
{
  Item* parent = item->parent;
  // Either the neighbour skips the item or, at an end of the list, the parent's first or last
  // moves.
  if (item->previous)
    item->previous->next = item->next;
  else
    parent->first = item->next;
  if (item->next)
    item->next->previous = item->previous;
  else
    parent->last = item->previous;
  item->next = item->previous = nullptr;
}

void forget(TreeData& d, Item* item, bool* selectedGone)
{
  // Children are deleted first; next is read before each child is deleted.
  for (Item* child = item->first; child;) {
    Item* next = child->next;
    forget(d, child, selectedGone);
    child = next;
  }
  // Only flags the lost selection, so deleteItem can send one TVN_SELCHANGED after the whole
  // subtree is gone.
  if (item == d.selected) {
    d.selected = nullptr;
    *selectedGone = true;
  }
  d.live.erase(item);
  delete item;
}

void deleteItem(HWND window, TreeData& d, Item* item)
{
  bool selectedGone = false;
  // Captured before deleting so the notification can report the old selection; the handle is only
  // passed on as a value.
  LPARAM oldParam = d.selected ? d.selected->param : 0;
  HTREEITEM oldHandle = reinterpret_cast<HTREEITEM>(d.selected);
  // Deleting the root deletes every top-level item; the root itself is a member and stays.
  if (item == &d.root) {
    for (Item* child = d.root.first; child;) {
      Item* next = child->next;
      forget(d, child, &selectedGone);
      child = next;
    }
    d.root.first = d.root.last = nullptr;
    // With no rows left the scroll position goes back to the top.
    d.scroll.pos = 0;
  } else {
    unlink(item);
    forget(d, item, &selectedGone);
  }
  d.rowsStale = true;
  invalidate(window, d);
  if (selectedGone) {
    // The selection went with its item.
    NMTREEVIEWW change{};
    // Sent with no TVN_SELCHANGING and with itemNew all zero.
    change.action = TVC_UNKNOWN;
    change.itemOld.hItem = oldHandle;
    change.itemOld.lParam = oldParam;
    notifyParent(window, TVN_SELCHANGEDW, &change.hdr);
  }
}

HTREEITEM insertItem(HWND window, TreeData& d, const TVINSERTSTRUCTW* in)
{
  if (!in)
    return nullptr;
  // Null or TVI_ROOT inserts at the top level; any other parent must be a live item, else nothing
  // is inserted.
  Item* parent = in->hParent == TVI_ROOT || !in->hParent ? &d.root : valid(d, in->hParent);
  if (!parent)
    return nullptr;
  auto* item = new Item;
  if ((in->item.mask & TVIF_TEXT) && in->item.pszText)
    item->text = in->item.pszText;
  if (in->item.mask & TVIF_PARAM)
    item->param = in->item.lParam;
  if (in->item.mask & TVIF_CHILDREN)
    item->children = in->item.cChildren;
  item->parent = parent;
  // Level is fixed here, so an item always stays under the parent it was inserted under.
  item->level = parent == &d.root ? 0 : parent->level + 1;
  Item* after = nullptr;
  // TVI_FIRST puts the item at the head; TVI_LAST, null or TVI_ROOT at the tail; a handle that is
  // not a live child of this parent also falls back to the tail.
  if (in->hInsertAfter == TVI_FIRST)
    after = nullptr;
  else if (in->hInsertAfter == TVI_LAST || !in->hInsertAfter || in->hInsertAfter == TVI_ROOT)
    after = parent->last;
  else {
    after = valid(d, in->hInsertAfter);
    if (!after || after->parent != parent)
      after = parent->last;
  }
  // Spliced in after 'after', or at the head when it is null, fixing the parent's first and last
  // at the ends.
  item->previous = after;
  item->next = after ? after->next : parent->first;
  if (item->next)
    item->next->previous = item;
  else
    parent->last = item;
  if (after)
    after->next = item;
  else
    parent->first = item;
  d.live.insert(item);
  // Only an item under the root or under an opened parent can change the rows; under a closed one
  // only a repaint is needed, e.g. for its parent's new button.
  if (parent == &d.root || parent->expanded)
    d.rowsStale = true;
  invalidate(window, d);
  return reinterpret_cast<HTREEITEM>(item);
}

Item* nextItem(TreeData& d, UINT code, Item* item)
{
  switch (code) {
  case TVGN_ROOT:
    // TVGN_ROOT gives the first top-level item, ignoring the handle.
    return d.root.first;
  case TVGN_NEXT:
    return item ? item->next : nullptr;
  case TVGN_PREVIOUS:
    return item ? item->previous : nullptr;
  case TVGN_PARENT:
    return item && item->parent != &d.root ? item->parent : nullptr;
  case TVGN_CHILD:
    // With no item, TVGN_CHILD gives the first top-level item.
    return item ? item->first : d.root.first;
  case TVGN_CARET:
    return d.selected;
  case TVGN_FIRSTVISIBLE: {
    std::vector<Item*>& shown = rows(d);
    // The first visible item is the row at the scroll position, or null when it is past the last
    // row.
    return d.scroll.pos < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(d.scroll.pos)] : nullptr;
  }
  case TVGN_NEXTVISIBLE:
  case TVGN_PREVIOUSVISIBLE: {
    // The item must be showing, e.g. PREVIOUSVISIBLE of row 0 gives to = -1 and so null.
    const int row = item ? rowOf(d, item) : -1;
    std::vector<Item*>& shown = rows(d);
    const int to = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
    return row >= 0 && to >= 0 && to < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(to)] : nullptr;
  }
  default:
    return nullptr;
  }
}

LRESULT customDraw(HWND window, NMTVCUSTOMDRAW& cd, DWORD stage)
{
  // Sets the stage and returns the parent's reply, which decides what the caller does next.
  cd.nmcd.dwDrawStage = stage;
  return notifyParent(window, NM_CUSTOMDRAW, &cd.nmcd.hdr);
}

void fill(HDC dc, const RECT& r, COLORREF c)
{
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void dottedLine(HDC dc, int x1, int y1, int x2, int y2)
{
  const COLORREF grey = RGB(160, 160, 160);
  // Sets every other pixel along one axis, the end excluded, e.g. y 10 to 16 sets 10, 12 and 14.
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y < std::max(y1, y2); y += 2)
      SetPixel(dc, x1, y, grey);
  } else {
    for (int x = std::min(x1, x2); x < std::max(x1, x2); x += 2)
      SetPixel(dc, x, y1, grey);
  }
}

void paint(HWND window, TreeData& d)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  // Count and page are refreshed so the loop below matches the current size.
  updateScroll(window, d);
  RECT client{};
  GetClientRect(window, &client);
  SelectedFont font(window, dc);
  const DWORD style = styleOf(window);
  const RECT area = rowArea(window, d);
  const COLORREF background = d.background == CLR_NONE ? GetSysColor(COLOR_WINDOW) : d.background;
  NMTVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  // This reply decides whether item notifications and the final post-paint notification are sent.
  const LRESULT whole = customDraw(window, cd, CDDS_PREPAINT);
  fill(dc, area, background);
  // The clip keeps rows and lines inside the row area, off the border and the scroll bar.
  HRGN clip = CreateRectRgnIndirect(&area);
  SelectClipRgn(dc, clip);
  std::vector<Item*>& shown = rows(d);
  // One row past the page covers a partly shown bottom row, e.g. pos 4, page 12: rows 4 to 16 when
  // there are that many.
  const int last = std::min(static_cast<int>(shown.size()), d.scroll.pos + d.scroll.page + 1);
  for (int row = d.scroll.pos; row < last; ++row) {
    Item* item = shown[static_cast<size_t>(row)];
    const RECT full = rowRect(window, d, row);
    // The selection is drawn only with focus or TVS_SHOWSELALWAYS; CDIS_FOCUS needs focus too.
    const bool selected = item == d.selected && (d.hasFocus || (style & TVS_SHOWSELALWAYS));
    cd = NMTVCUSTOMDRAW{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = full;
    cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
    cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (item == d.selected && d.hasFocus ? CDIS_FOCUS : 0);
    cd.nmcd.lItemlParam = item->param;
    cd.clrText = item == d.selected && d.hasFocus ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                 : d.textColor == CLR_NONE        ? GetSysColor(COLOR_WINDOWTEXT)
                                                  : d.textColor;
    cd.clrTextBk = background;
    cd.iLevel = item->level;
    // Item notifications go out only if the parent asked for them in its pre-paint reply.
    const LRESULT itemResult = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(window, cd, CDDS_ITEMPREPAINT) : 0;
    // CDRF_SKIPDEFAULT leaves the row to the parent; a post-paint notification is still sent if
    // asked for.
    if (!(itemResult & CDRF_SKIPDEFAULT)) {
      const int cy = (full.top + full.bottom) / 2;
      const int left = levelLeft(window, d, item);
      // Top-level items get buttons only with TVS_LINESATROOT, as with lines.
      const bool buttons = (style & TVS_HASBUTTONS) && (item->level > 0 || (style & TVS_LINESATROOT));
      if ((style & TVS_HASLINES) && (item->level > 0 || (style & TVS_LINESATROOT))) {
        // The middle of the indent column left of the item, where its connector runs.
        const int x = left - d.indent + d.indent / 2;
        dottedLine(dc, x, cy, left, cy);
        // The vertical stroke starts at the row top when a sibling or parent lies above, else at
        // the centre, and goes to the bottom only if a sibling follows, so the last child ends in
        // an L.
        dottedLine(dc, x, item->previous || item->level > 0 ? full.top : cy, x, item->next ? full.bottom : cy + 1);
        // The lines of the ancestors that go on below.
        const Item* up = item->parent;
        // Each ancestor with a later sibling gets a full-height line in its own column, e.g. level
        // 2: the parent's column is left - 19 - 19 + 9 with indent 19.
        for (int level = item->level - 1; up && up != &d.root; --level, up = up->parent)
          if (up->next)
            dottedLine(dc, left - d.indent * (item->level - level) - d.indent + d.indent / 2, full.top,
                       left - d.indent * (item->level - level) - d.indent + d.indent / 2, full.bottom);
      }
      if (buttons && hasChildren(item)) {
        const RECT box = buttonRect(window, d, item, row);
        // Filled with the background first so the lines through the column do not show inside the
        // box.
        fill(dc, box, background);
        HBRUSH frame = CreateSolidBrush(RGB(145, 145, 145));
        FrameRect(dc, &box, frame);
        DeleteObject(frame);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        // The horizontal stroke alone is a minus; the vertical one is added for a closed branch,
        // making a plus.
        MoveToEx(dc, box.left + 2, (box.top + box.bottom) / 2, nullptr);
        LineTo(dc, box.right - 2, (box.top + box.bottom) / 2);
        if (!item->expanded) {
          MoveToEx(dc, (box.left + box.right) / 2, box.top + 2, nullptr);
          LineTo(dc, (box.left + box.right) / 2, box.bottom - 2);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
      }
      const RECT text = textRect(window, d, item, row);
      const bool focusedSelection = selected && d.hasFocus;
      // Only the label box is filled: highlight color with focus, grey without it.
      if (selected)
        fill(dc, text, focusedSelection ? GetSysColor(COLOR_HIGHLIGHT) : RGB(217, 217, 217));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, focusedSelection ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cd.clrText);
      RECT inner{text.left + 3, text.top, text.right, text.bottom};
      DrawTextW(dc, item->text.c_str(), static_cast<int>(item->text.size()), &inner,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (itemResult & CDRF_NOTIFYPOSTPAINT)
      customDraw(window, cd, CDDS_ITEMPOSTPAINT);
  }
  // The clip is removed before post-paint, the scroll bar and the border, which all lie outside
  // the row area.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  if (whole & CDRF_NOTIFYPOSTPAINT) {
    cd = NMTVCUSTOMDRAW{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    customDraw(window, cd, CDDS_POSTPAINT);
  }
  if (d.scroll.needed())
    drawScrollBar(dc, scrollBarRect(client, bordered(window)), d.scroll);
  if (bordered(window)) {
    HBRUSH frame = CreateSolidBrush(RGB(130, 135, 144));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
  }
  EndPaint(window, &ps);
}

Item* hitTest(HWND window, TreeData& d, POINT p, UINT* flags)
{
  *flags = TVHT_NOWHERE;
  const RECT area = rowArea(window, d);
  // Points on the border or the scroll bar hit nothing.
  if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
    return nullptr;
  // E.g. pos 3, y 40, area top 1, height 16: 3 + 39 / 16 = 5.
  const int row = d.scroll.pos + (p.y - area.top) / itemHeight(window, d);
  std::vector<Item*>& shown = rows(d);
  if (row < 0 || row >= static_cast<int>(shown.size()))
    return nullptr;
  Item* item = shown[static_cast<size_t>(row)];
  const RECT text = textRect(window, d, item, row);
  const RECT button = buttonRect(window, d, item, row);
  const DWORD style = styleOf(window);
  // Tested in order: label, right of the label, button with 2 pixels of slack on each side, then
  // indent.
  if (p.x >= text.left && p.x < text.right)
    *flags = TVHT_ONITEMLABEL;
  else if (p.x >= text.right)
    *flags = TVHT_ONITEMRIGHT;
  else if ((style & TVS_HASBUTTONS) && hasChildren(item) && p.x >= button.left - 2 && p.x < button.right + 2)
    *flags = TVHT_ONITEMBUTTON;
  else
    *flags = TVHT_ONITEMINDENT;
  return item;
}

void mouseDown(HWND window, TreeData& d, POINT p, bool right, bool twice)
{
  // Focus first, so the selection below is drawn with the focused highlight.
  if (GetFocus() != window)
    SetFocus(window);
  // Left presses on the scroll bar are taken by the shared code and send no click notification.
  if (!right && pressRowScrollBar(window, d, p, bordered(window)))
    return;
  UINT flags = 0;
  Item* item = hitTest(window, d, p, &flags);
  const bool fullRow = (styleOf(window) & TVS_FULLROWSELECT) != 0;
  // A left press on a button toggles the branch without selecting it.
  if (item && flags == TVHT_ONITEMBUTTON && !right) {
    expand(window, d, item, TVE_TOGGLE);
  } else if (item && (flags == TVHT_ONITEMLABEL || fullRow)) {
    select(window, d, item, TVC_BYMOUSE);
    TreeData* live = table().find(window);
    // The item is rechecked because the selection notifications may have deleted it.
    if (twice && live && live->live.count(item))
      expand(window, *live, item, TVE_TOGGLE);
  }
  NMHDR click{};
  // Sent for every press that reaches here, hit or not, after any change it made.
  notifyParent(window, twice ? NM_DBLCLK : right ? NM_RCLICK : NM_CLICK, &click);
}

void keyDown(HWND window, TreeData& d, WPARAM key)
{
  std::vector<Item*>& shown = rows(d);
  // With no rows every key is ignored.
  if (shown.empty())
    return;
  updateScroll(window, d);
  Item* at = d.selected;
  const int row = at ? rowOf(d, at) : -1;
  const int n = static_cast<int>(shown.size());
  // The row is clamped to the list, e.g. -3 selects row 0 and n + 5 the last row.
  auto to = [&](int r) { select(window, d, shown[static_cast<size_t>(std::max(0, std::min(n - 1, r)))], TVC_BYKEYBOARD); };
  // A nonnegative result is a row for a movement key; other keys fall to the switch.
  const int moved = rowForKey(key, row, n, d.scroll.page);
  if (moved >= 0) {
    to(moved);
    return;
  }
  switch (key) {
  case VK_RIGHT:
    // Right with no selection selects the first row, on a closed branch opens it, on an opened one
    // moves to its first child.
    if (!at)
      to(0);
    else if (hasChildren(at) && !at->expanded)
      expand(window, d, at, TVE_EXPAND);
    else if (at->expanded && at->first)
      select(window, d, at->first, TVC_BYKEYBOARD);
    break;
  case VK_LEFT:
    // Left with no selection selects the first row, on an opened branch closes it, otherwise moves
    // to the parent unless already top level.
    if (!at)
      to(0);
    else if (at->expanded)
      expand(window, d, at, TVE_COLLAPSE);
    else if (at->parent && at->parent != &d.root)
      select(window, d, at->parent, TVC_BYKEYBOARD);
    break;
  case VK_ADD:
    if (at)
      expand(window, d, at, TVE_EXPAND);
    break;
  case VK_SUBTRACT:
    if (at)
      expand(window, d, at, TVE_COLLAPSE);
    break;
  default:
    break;
  }
}

void typeAhead(HWND window, TreeData& d, char16_t c)
{
  if (c == u'+' || c == u'-')
    return; // handled as keys
  std::vector<Item*>& shown = rows(d);
  const int at = d.selected ? rowOf(d, d.selected) : -1;
  // The search runs over the rows that show, starting from the selected row.
  const int found = typeAheadRow(d, c, at, static_cast<int>(shown.size()),
                                 [&shown](int i) { return &shown[static_cast<size_t>(i)]->text; });
  if (found >= 0)
    select(window, d, shown[static_cast<size_t>(found)], TVC_BYKEYBOARD);
}

LRESULT CALLBACK treeViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_NCCREATE) {
    // Created at WM_NCCREATE so every later message, including those during creation, finds the
    // record.
    table().make(window);
    // The callback looks the record up on each call instead of keeping a pointer to it.
    followScroll(window, [window](int pos) {
      if (TreeData* d = table().find(window))
        scrollTo(window, *d, pos);
    });
    return DefWindowProcW(window, message, wParam, lParam);
  }
  TreeData* d = table().find(window);
  if (!d)
    return DefWindowProcW(window, message, wParam, lParam);
  LRESULT shared = 0;
  // The hooks keep the record pointer only for this message.
  const RowControlHooks hooks{[window, d] { updateScroll(window, *d); }, [window, d](int pos) { scrollTo(window, *d, pos); }};
  // The shared code sees each message first; when it takes one, its result is returned.
  if (rowControlMessage(window, *d, message, wParam, lParam, bordered(window), hooks, &shared))
    return shared;
  switch (message) {
  case WM_NCDESTROY:
    forgetScroll(window);
    // WM_NCDESTROY is the last message, so the record and its items are dropped here.
    table().drop(window);
    return DefWindowProcW(window, message, wParam, lParam);
  case WM_SETFONT:
    DefWindowProcW(window, message, wParam, lParam);
    // The next itemHeight() call measures again with the new font and asks the parent again.
    d->itemHeight = 0;
    invalidate(window, *d);
    return 0;
  case WM_SIZE:
    updateScroll(window, *d);
    invalidate(window, *d);
    return 0;
  case WM_PAINT:
    paint(window, *d);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    mouseDown(window, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_RBUTTONDOWN,
              message == WM_LBUTTONDBLCLK);
    return 0;
  case WM_KEYDOWN:
    keyDown(window, *d, wParam);
    return 0;
  case WM_CHAR:
    // + and - as characters open or close the selected item and never reach type-ahead.
    if (wParam == u'+' || wParam == u'-') {
      if (d->selected)
        expand(window, *d, d->selected, wParam == u'+' ? TVE_EXPAND : TVE_COLLAPSE);
      return 0;
    }
    typeAhead(window, *d, static_cast<char16_t>(wParam));
    return 0;
  case TVM_INSERTITEMW:
    return reinterpret_cast<LRESULT>(insertItem(window, *d, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
  case TVM_DELETEITEM: {
    auto handle = reinterpret_cast<HTREEITEM>(lParam);
    // Null or TVI_ROOT deletes every item.
    Item* item = handle == TVI_ROOT || !handle ? &d->root : valid(*d, handle);
    if (!item)
      return FALSE;
    deleteItem(window, *d, item);
    return TRUE;
  }
  case TVM_EXPAND: {
    Item* item = valid(*d, reinterpret_cast<HTREEITEM>(lParam));
    return item && expand(window, *d, item, static_cast<UINT>(wParam)) ? TRUE : FALSE;
  }
  case TVM_GETNEXTITEM: {
    auto handle = reinterpret_cast<HTREEITEM>(lParam);
    Item* item = handle ? valid(*d, handle) : nullptr;
    // A handle that is not live gets 0, except for codes that ignore the item.
    if (handle && !item && wParam != TVGN_ROOT && wParam != TVGN_CARET && wParam != TVGN_FIRSTVISIBLE)
      return 0;
    return reinterpret_cast<LRESULT>(nextItem(*d, static_cast<UINT>(wParam), item));
  }
  case TVM_SELECTITEM: {
    // Only TVGN_CARET is taken; a null handle clears the selection.
    if (wParam != TVGN_CARET)
      return FALSE;
    auto handle = reinterpret_cast<HTREEITEM>(lParam);
    Item* item = handle ? valid(*d, handle) : nullptr;
    if (handle && !item)
      return FALSE;
    return select(window, *d, item, TVC_UNKNOWN) ? TRUE : FALSE;
  }
  case TVM_GETITEMW:
  case TVM_SETITEMW: {
    auto* io = reinterpret_cast<TVITEMW*>(lParam);
    Item* item = io ? valid(*d, io->hItem) : nullptr;
    if (!item)
      return FALSE;
    if (message == TVM_GETITEMW) {
      if (io->mask & TVIF_PARAM)
        io->lParam = item->param;
      if (io->mask & TVIF_CHILDREN)
        io->cChildren = hasChildren(item) ? 1 : 0;
      if (io->mask & TVIF_STATE)
        io->state = (item->expanded ? TVIS_EXPANDED : 0) | (item == d->selected ? TVIS_SELECTED : 0);
      if ((io->mask & TVIF_TEXT) && io->pszText && io->cchTextMax > 0) {
        // Copies at most cchTextMax - 1 characters and terminates, e.g. cchTextMax 4 and "Folder"
        // give "Fol".
        const size_t n = std::min(item->text.size(), static_cast<size_t>(io->cchTextMax - 1));
        std::copy(item->text.begin(), item->text.begin() + static_cast<std::ptrdiff_t>(n), io->pszText);
        io->pszText[n] = 0;
      }
      return TRUE;
    }
    if ((io->mask & TVIF_TEXT) && io->pszText)
      item->text = io->pszText;
    if (io->mask & TVIF_PARAM)
      item->param = io->lParam;
    if (io->mask & TVIF_CHILDREN)
      item->children = io->cChildren;
    // Only a repaint: a new cChildren can add or remove a button without changing the rows.
    invalidate(window, *d);
    return TRUE;
  }
  case TVM_GETITEMRECT: {
    auto* io = reinterpret_cast<RECT*>(lParam);
    if (!io)
      return FALSE;
    // The item's handle comes in through the first bytes of the RECT the message gives.
    Item* item = valid(*d, *reinterpret_cast<HTREEITEM*>(io));
    if (!item)
      return FALSE;
    updateScroll(window, *d);
    const int row = rowOf(*d, item);
    // A hidden item (-1) fails, as does one outside the page; the partly shown row just below the
    // page still passes.
    if (row < d->scroll.pos || row > d->scroll.pos + d->scroll.page)
      return FALSE;
    *io = wParam ? textRect(window, *d, item, row) : rowRect(window, *d, row);
    return TRUE;
  }
  case TVM_HITTEST: {
    auto* io = reinterpret_cast<TVHITTESTINFO*>(lParam);
    if (!io)
      return 0;
    updateScroll(window, *d);
    Item* item = hitTest(window, *d, io->pt, &io->flags);
    io->hItem = reinterpret_cast<HTREEITEM>(item);
    return reinterpret_cast<LRESULT>(item);
  }
  case TVM_ENSUREVISIBLE: {
    Item* item = valid(*d, reinterpret_cast<HTREEITEM>(lParam));
    if (item)
      ensureVisible(window, *d, item);
    return item ? TRUE : FALSE;
  }
  case TVM_GETCOUNT:
    // Counts every item, including those under closed branches.
    return static_cast<LRESULT>(d->live.size());
  case TVM_GETINDENT:
    return d->indent;
  case TVM_SETITEMHEIGHT: {
    const int old = itemHeight(window, *d);
    // The low 16 bits are read as signed; zero or negative stores 0, so the height is measured
    // again, e.g. -1 gives 0; the old height is returned.
    d->itemHeight = static_cast<int>(static_cast<short>(wParam)) > 0 ? static_cast<int>(static_cast<short>(wParam)) : 0;
    invalidate(window, *d);
    return old;
  }
  case TVM_GETITEMHEIGHT:
    return itemHeight(window, *d);
  case TVM_SETBKCOLOR: {
    const COLORREF old = d->background;
    d->background = static_cast<COLORREF>(lParam);
    invalidate(window, *d);
    return static_cast<LRESULT>(old);
  }
  case TVM_GETBKCOLOR:
    // May return CLR_NONE, meaning the system color.
    return static_cast<LRESULT>(d->background);
  case TVM_SETTEXTCOLOR: {
    const COLORREF old = d->textColor;
    d->textColor = static_cast<COLORREF>(lParam);
    invalidate(window, *d);
    return static_cast<LRESULT>(old);
  }
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

} // namespace qorwin_treeview

namespace qorwin_controls {

void registerTreeView()
{
  WNDCLASSEXW cls{};
  // Registering twice is skipped if the class already exists.
  if (GetClassInfoExW(nullptr, WC_TREEVIEWW, &cls))
    return;
  cls = WNDCLASSEXW{};
  cls.cbSize = sizeof cls;
  // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, which toggles branches.
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = &qorwin_treeview::treeViewProc;
  cls.lpszClassName = WC_TREEVIEWW;
  RegisterClassExW(&cls);
}

} // namespace qorwin_controls
