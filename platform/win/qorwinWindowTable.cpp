// The window table: classes, creation and destruction, window data, the window tree and z-order,
// enumeration, geometry, visibility, focus and properties.
#include "qorwinState.h"
#include "win/WinBase.h"

#include <algorithm>

namespace qorwin_detail {

// Keeps a process-wide table of windows and window classes behind one mutex and implements the
// Win32 window calls on top of it: class registration, creation and destruction, window longs, the
// parent/child tree and sibling z-order, enumeration, geometry, visibility, focus, activation,
// properties and rectangle helpers. Helpers whose names end in Locked expect state().lock to be
// held by the caller, and the raw pointers they return are only good while it stays held. Public
// calls take the lock, copy out what they need and release it before every SendMessageW.
// Afterwards they look the window up again, because a handler may change the tree or destroy the
// window in between. Each sibling list is kept in z-order with the topmost window at the front.
State& state()
{
  // The object is allocated on first use and never deleted, so the returned reference stays valid
  // for the rest of the process, including during static destruction.
  static State* theState = new State;
  return *theState;
}

// Windows are keyed by the integer value of their handle, so a null, stale or never-issued handle
// yields nullptr. The pointer is owned by the map's unique_ptr and dangles once freeWindow erases
// the entry.
Window* findLocked(HWND window)
{
  auto& s = state();
  auto it = s.windows.find(reinterpret_cast<uintptr_t>(window));
  return it == s.windows.end() ? nullptr : it->second.get();
}

// Lowercases only ASCII A to Z, so class and property names match case-insensitively for ASCII
// while other characters must match exactly; "MyClass" and "MYCLASS" both give the key "myclass".
std::u16string foldCase(std::u16string text)
{
  for (auto& c : text)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

// A name that is an atom (a number below 0x10000 in place of the pointer) becomes "#<number>".
std::u16string nameOrAtom(LPCWSTR name)
{
  // Example: a pointer value of 0xC018 becomes the string "#49176"; any value at or above 0x10000
  // is read as a null-terminated UTF-16 string.
  auto value = reinterpret_cast<uintptr_t>(name);
  if (value < 0x10000) {
    std::string digits = "#" + std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
  }
  return std::u16string(name);
}

std::u16string widen(const char* text)
{
  if (!text)
    return {};
  // The first call, with length -1, returns the size including the terminator, so n is 1 for an
  // empty string and 0 on failure; both yield an empty result. For "ab", n is 3, the buffer
  // receives "ab" plus a terminator, and the resize trims it to 2.
  int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 1)
    return {};
  std::u16string out(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string narrow(const std::u16string& text)
{
  if (text.empty())
    return {};
  // Passing an explicit length means no terminator is counted or written, so the result is exactly
  // n bytes of UTF-8.
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                              nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

// Returns the opaque per-window pointer stored by setWindowObject, or nullptr for an unknown
// handle; both calls serialize on state().lock.
void* windowObject(HWND window)
{
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  return w ? w->cwnd : nullptr;
}

void setWindowObject(HWND window, void* object)
{
  std::lock_guard<std::mutex> guard(state().lock);
  if (Window* w = findLocked(window))
    w->cwnd = object;
}

} // namespace qorwin_detail

namespace qorwin_detail {

// Each thread has its own hook. CreateWindowExW calls it with the new handle after the window is
// in the table and before WM_NCCREATE, so the hook sees the window before any message reaches it.
thread_local CreationHook creationHook = nullptr;

// A null name finds nothing. A value below 0x10000 is an atom and is matched by a linear scan of
// the registered classes; any other value is case-folded and looked up by name.
std::shared_ptr<WindowClass> findClassLocked(LPCWSTR name)
{
  auto& s = state();
  auto value = reinterpret_cast<uintptr_t>(name);
  if (value == 0)
    return nullptr;
  if (value < 0x10000) {
    for (auto& entry : s.classes)
      if (entry.second->atom == value)
        return entry.second;
    return nullptr;
  }
  auto it = s.classes.find(foldCase(name));
  return it == s.classes.end() ? nullptr : it->second;
}

// Fails with ERROR_INVALID_PARAMETER on an empty name or a null procedure, and with
// ERROR_CLASS_ALREADY_EXISTS when the folded name is taken. The class keeps the caller's spelling
// of its name, and each registration takes the next value of s.nextAtom, which nothing here
// decreases.
ATOM registerClass(const std::u16string& name, UINT style, WNDPROC proc, HINSTANCE instance,
                   HBRUSH background, HCURSOR cursor, bool unicode)
{
  if (name.empty() || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto key = foldCase(name);
  if (s.classes.count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto cls = std::make_shared<WindowClass>();
  cls->name = name;
  cls->atom = s.nextAtom++;
  cls->style = style;
  cls->proc = proc;
  cls->instance = instance;
  cls->background = background;
  cls->cursor = cursor;
  cls->unicode = unicode;
  s.classes[key] = cls;
  return cls->atom;
}

// The sibling list a window sits in.
std::vector<HWND>* siblingsLocked(Window* w)
{
  auto& s = state();
  if (w->parent == HWND_MESSAGE)
    return &s.messageOnly;
  if (!w->parent)
    return &s.topLevel;
  Window* p = findLocked(w->parent);
  return p ? &p->children : nullptr;
}

void unlinkLocked(Window* w)
{
  // Removes every occurrence of the handle from its sibling list; when the parent is gone there is
  // no list and nothing happens.
  if (auto* list = siblingsLocked(w))
    list->erase(std::remove(list->begin(), list->end(), w->handle), list->end());
}

// A window counts as visible only when it and each ancestor up to its top-level or message-only
// root carry WS_VISIBLE. A null window, or a chain that reaches a parent missing from the table,
// gives false.
bool isVisibleLocked(Window* w)
{
  while (w) {
    if (!(w->style & WS_VISIBLE))
      return false;
    if (!w->parent || w->parent == HWND_MESSAGE)
      return true;
    w = findLocked(w->parent);
  }
  return false;
}

// Walks parent links up from window, so the test is strict: a window is not its own descendant.
// The walk stops at a top-level or message-only window without consulting owners.
bool isDescendantLocked(HWND ancestor, HWND window)
{
  Window* w = findLocked(window);
  while (w && w->parent && w->parent != HWND_MESSAGE) {
    if (w->parent == ancestor)
      return true;
    w = findLocked(w->parent);
  }
  return false;
}

// Adds each rect's left and top up to the root, since each rect is relative to its parent.
// Example: a child at (10,5) inside a top-level window at (100,200) has origin (110,205). No
// client-area offset is added at any level.
POINT originLocked(Window* w)
{
  POINT p{0, 0};
  while (w) {
    p.x += w->rect.left;
    p.y += w->rect.top;
    if (!w->parent || w->parent == HWND_MESSAGE)
      break;
    w = findLocked(w->parent);
  }
  return p;
}

// Depth-first, each child before its own descendants, with siblings in z-order from top to bottom.
void collectDescendantsLocked(Window* w, std::vector<HWND>& out)
{
  for (HWND child : w->children) {
    out.push_back(child);
    if (Window* c = findLocked(child))
      collectDescendantsLocked(c, out);
  }
}

// False for unknown handles; the text calls use it to choose between sending a message and reading
// the stored text.
bool onOwnerThread(HWND window)
{
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  return w && w->thread == GetCurrentThreadId();
}

// WM_DESTROY goes to a window before its children. The child list is copied under the lock because
// handlers may change the tree. Each child is marked destroying before its turn, so a
// DestroyWindow on it from a handler returns TRUE at once. Children already removed are skipped.
void sendDestroyMessages(HWND window)
{
  SendMessageW(window, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (Window* w = findLocked(window))
      children = w->children;
  }
  for (HWND child : children) {
    {
      std::lock_guard<std::mutex> guard(state().lock);
      Window* c = findLocked(child);
      if (!c)
        continue;
      c->destroying = true;
    }
    sendDestroyMessages(child);
  }
}

// Frees a window after its children; WM_NCDESTROY is the last message each one receives.
void freeWindow(HWND window)
{
  // Children are freed first, from a copied list, so the parent's entry still exists while each
  // child unlinks itself from the parent's children.
  std::vector<HWND> children;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    if (Window* w = findLocked(window))
      children = w->children;
  }
  for (HWND child : children)
    freeWindow(child);
  // Sent without the lock held; the window is then looked up again in case the handler already
  // removed it.
  SendMessageW(window, WM_NCDESTROY, 0, 0);
  auto& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  Window* w = findLocked(window);
  if (!w)
    return;
  // Clears the focus, active, capture and hover slots that point at the window, drops its timers
  // and its class's window count, and finally erases the map entry, which destroys the Window
  // object.
  unlinkLocked(w);
  killWindowTimersLocked(window);
  if (w->cls)
    w->cls->windowCount--;
  if (s.focus == window)
    s.focus = nullptr;
  if (s.active == window)
    s.active = nullptr;
  if (s.capture == window)
    s.capture = nullptr;
  if (s.hover == window)
    s.hover = nullptr;
  s.windows.erase(reinterpret_cast<uintptr_t>(window));
}

void setTextLocked(Window* w, LPCWSTR text)
{
  // A null text stores an empty string.
  w->text = text ? std::u16string(text) : std::u16string();
}

} // namespace qorwin_detail

namespace qorwin_detail {
void setCreationHook(CreationHook hook)
{
  // Sets the hook for the calling thread only.
  creationHook = hook;
}
} // namespace qorwin_detail

// Classes.

ATOM RegisterClassExW(const WNDCLASSEXW* cls)
{
  using namespace qorwin_detail;
  // An atom given in place of the name is registered under the name "#<number>" and receives a
  // fresh atom from the counter, not the one given.
  if (!cls || !cls->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return registerClass(nameOrAtom(cls->lpszClassName), cls->style, cls->lpfnWndProc, cls->hInstance,
                       cls->hbrBackground, cls->hCursor, true);
}

ATOM RegisterClassExA(const WNDCLASSEXA* cls)
{
  using namespace qorwin_detail;
  if (!cls || !cls->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The ANSI name is converted from UTF-8, and the class is flagged non-Unicode, which
  // IsWindowUnicode later reports for its windows.
  return registerClass(widen(cls->lpszClassName), cls->style, cls->lpfnWndProc, cls->hInstance,
                       cls->hbrBackground, cls->hCursor, false);
}

ATOM RegisterClassW(const WNDCLASSW* cls)
{
  using namespace qorwin_detail;
  if (!cls || !cls->lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return registerClass(nameOrAtom(cls->lpszClassName), cls->style, cls->lpfnWndProc, cls->hInstance,
                       cls->hbrBackground, cls->hCursor, true);
}

// The instance is ignored. Unregistering fails while any window of the class exists. The entry is
// erased by the class's stored name, so a lookup by atom also removes the right key.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
  using namespace qorwin_detail;
  auto& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  auto cls = findClassLocked(className);
  if (!cls) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (cls->windowCount > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  s.classes.erase(foldCase(cls->name));
  return TRUE;
}

// lpszClassName points into the class's own string and stays valid only while the class remains
// registered. A null out is reported as a missing class, and the atom is returned as the success
// value.
BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* out)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  auto cls = findClassLocked(className);
  if (!cls || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = WNDCLASSEXW{};
  out->cbSize = sizeof(WNDCLASSEXW);
  out->style = cls->style;
  out->lpfnWndProc = cls->proc;
  out->hInstance = cls->instance;
  out->hCursor = cls->cursor;
  out->hbrBackground = cls->background;
  out->lpszClassName = cls->name.c_str();
  return cls->atom;
}

// Creation and destruction.

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
  using namespace qorwin_detail;
  registerSystemClasses();
  auto& s = state();
  HWND handle = nullptr;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // The class is looked up first, so an unknown class fails before a handle is issued.
    auto cls = findClassLocked(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    // The parent must be a live window unless it is null or HWND_MESSAGE.
    if (parent && parent != HWND_MESSAGE && !findLocked(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A message-only window never keeps WS_CHILD, so GetParent and GWL_HWNDPARENT report its owner
    // slot, which stays null.
    if (parent == HWND_MESSAGE) {
      w->parent = HWND_MESSAGE;
      style &= ~static_cast<DWORD>(WS_CHILD);
    } else if (style & WS_CHILD) {
      if (!parent) {
        SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
        return nullptr;
      }
      w->parent = parent;
      // The menu argument doubles as the child's control id, read later by GetDlgCtrlID and
      // GetDlgItem.
      w->id = reinterpret_cast<LONG_PTR>(menu);
    } else if (parent) {
      // The owner of a top-level window is the top-level window above the one given.
      Window* o = findLocked(parent);
      // Example: given a child C of top-level T, the loop climbs from C to T and T becomes the
      // owner. The parent stays null, so the window goes into the top-level list.
      while (o && o->parent && o->parent != HWND_MESSAGE)
        o = findLocked(o->parent);
      w->owner = o ? o->handle : nullptr;
    }
    // Only width is tested. A default width replaces both width and height, giving 0 by 0 for a
    // child and 640 by 480 otherwise. A default x likewise resets both x and y to 0.
    if (width == CW_USEDEFAULT) {
      width = (style & WS_CHILD) ? 0 : 640;
      height = (style & WS_CHILD) ? 0 : 480;
    }
    if (x == CW_USEDEFAULT)
      x = y = 0;
    // Handles come from s.nextHandle, which each creation advances by 4.
    handle = reinterpret_cast<HWND>(s.nextHandle);
    s.nextHandle += 4;
    w->handle = handle;
    w->cls = cls;
    cls->windowCount++;
    w->proc = cls->proc;
    w->unicode = cls->unicode;
    // WS_VISIBLE is held back until creation finishes, so the final ShowWindow sees a hidden
    // window and sends WM_SHOWWINDOW. Negative sizes are clamped to 0 in the rect.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->instance = instance;
    w->thread = GetCurrentThreadId();
    setTextLocked(w.get(), windowName);
    Window* raw = w.get();
    // The window enters the table before any message is sent, so handlers can look it up during
    // creation.
    s.windows[reinterpret_cast<uintptr_t>(handle)] = std::move(w);
    if (auto* list = siblingsLocked(raw)) {
      if (raw->parent && raw->parent != HWND_MESSAGE)
        list->push_back(handle); // a new child goes below its siblings
      else if (raw->parent == HWND_MESSAGE)
        list->push_back(handle);
      else
        list->insert(list->begin(), handle); // a new top-level window goes on top
    }
  }
  // Runs after the lock is released, so the hook may call back into these functions.
  if (creationHook)
    creationHook(handle);

  // The CREATESTRUCTW carries the sizes after CW_USEDEFAULT substitution and the caller's style
  // with WS_VISIBLE still in it.
  CREATESTRUCTW cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A zero reply to WM_NCCREATE frees the window directly, so it gets WM_NCDESTROY but no
  // WM_DESTROY and no parent notification.
  if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    freeWindow(handle);
    return nullptr;
  }
  RECT client{};
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (Window* w = findLocked(handle))
      client = w->rect;
  }
  // The reply and any change the handler makes to client are not used; GetClientRect keeps
  // reporting the full window size.
  SendMessageW(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  // A -1 reply takes the full DestroyWindow path, with WM_DESTROY and parent notification.
  if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // A creation handler may have destroyed the window itself.
  if (!IsWindow(handle))
    return nullptr;
  // Width and height are clamped to non-negative values, and MAKELPARAM packs each into 16 bits.
  SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(std::max(width, 0), std::max(height, 0)));
  SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(x, y));
  // The parent hears of the new child unless WS_EX_NOPARENTNOTIFY is set; the control id in the
  // high word is the low 16 bits of the menu value.
  if ((style & WS_CHILD) && parent && !(exStyle & WS_EX_NOPARENTNOTIFY))
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, LOWORD(reinterpret_cast<ULONG_PTR>(menu))),
                 reinterpret_cast<LPARAM>(handle));
  {
    // created is set only after every creation message has been sent.
    std::lock_guard<std::mutex> guard(s.lock);
    if (Window* w = findLocked(handle))
      w->created = true;
  }
  if (style & WS_VISIBLE)
    ShowWindow(handle, SW_SHOW);
  // Showing can run handlers that destroy the window, so the handle is checked once more.
  return IsWindow(handle) ? handle : nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
  using namespace qorwin_detail;
  // An atom class name passes through unchanged because it is a number rather than a string; a
  // null window name stays null instead of becoming an empty string.
  auto value = reinterpret_cast<uintptr_t>(className);
  std::u16string cls = value < 0x10000 ? std::u16string() : widen(className);
  std::u16string name = widen(windowName);
  LPCWSTR clsArg = value < 0x10000 ? reinterpret_cast<LPCWSTR>(className) : cls.c_str();
  return CreateWindowExW(exStyle, clsArg, windowName ? name.c_str() : nullptr, style, x, y, width, height,
                         parent, menu, instance, param);
}

// Teardown runs in this order: checks, owned windows, WM_PARENTNOTIFY, WM_DESTROY down the tree,
// then WM_NCDESTROY up the tree and removal. Only the creating thread may destroy a window; other
// threads get ERROR_ACCESS_DENIED.
BOOL DestroyWindow(HWND window)
{
  using namespace qorwin_detail;
  auto& s = state();
  std::vector<HWND> owned;
  HWND parent = nullptr;
  LONG_PTR id = 0;
  bool notifyParent = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    Window* w = findLocked(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->thread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A window already being destroyed reports success without repeating the teardown.
    if (w->destroying)
      return TRUE;
  }
  windowGone(window);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // Looked up again because windowGone ran without the lock.
    Window* w = findLocked(window);
    if (!w)
      return FALSE;
    w->destroying = true;
    // Only windows whose owner is exactly this one are collected; windows they own in turn are
    // reached by the recursive DestroyWindow calls.
    for (auto& entry : s.windows)
      if (entry.second->owner == window)
        owned.push_back(entry.second->handle);
    parent = w->parent;
    id = w->id;
    notifyParent =
        (w->style & WS_CHILD) && parent && parent != HWND_MESSAGE && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    // The flag is cleared before any destroy message, so IsWindowVisible is false for the window
    // and its children during teardown.
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  for (HWND o : owned)
    DestroyWindow(o);
  if (notifyParent)
    SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, LOWORD(id)),
                 reinterpret_cast<LPARAM>(window));
  sendDestroyMessages(window);
  freeWindow(window);
  return TRUE;
}

BOOL IsWindow(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  return findLocked(window) != nullptr;
}

// Window data.

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // GWL_HWNDPARENT answers the parent for a child and the owner otherwise, matching GetParent.
  // Unknown indexes fail with 0.
  switch (index) {
  case GWL_WNDPROC:
    return reinterpret_cast<LONG_PTR>(w->proc);
  case GWL_HINSTANCE:
    return reinterpret_cast<LONG_PTR>(w->instance);
  case GWL_HWNDPARENT:
    return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
  case GWL_STYLE:
    return static_cast<LONG_PTR>(w->style);
  case GWL_EXSTYLE:
    return static_cast<LONG_PTR>(w->exStyle);
  case GWL_USERDATA:
    return w->userData;
  case GWL_ID:
    return w->id;
  default:
    SetLastError(1413);
    return 0; // ERROR_INVALID_INDEX
  }
}

// Reads the same fields as the pointer-sized call and returns them at full LONG_PTR width.
LONG_PTR GetWindowLongW(HWND window, int index)
{
  using namespace qorwin_detail;
  return GetWindowLongPtrW(window, index);
}

// The ANSI form reads the same fields; GWL_WNDPROC returns the stored procedure unchanged.
LONG_PTR GetWindowLongA(HWND window, int index)
{
  using namespace qorwin_detail;
  return GetWindowLongPtrW(window, index);
}

// Writes go straight into the fields and no message is sent. GWL_STYLE can therefore set or clear
// WS_VISIBLE or WS_CHILD without repainting or relinking. The previous value is returned, so a
// failure and a previous value of 0 both return 0.
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR old = 0;
  switch (index) {
  case GWL_WNDPROC:
    old = reinterpret_cast<LONG_PTR>(w->proc);
    w->proc = reinterpret_cast<WNDPROC>(value);
    break;
  case GWL_HINSTANCE:
    old = reinterpret_cast<LONG_PTR>(w->instance);
    w->instance = reinterpret_cast<HINSTANCE>(value);
    break;
  case GWL_HWNDPARENT:
    // For a child, only the old parent is reported; the parent itself is changed by SetParent, not
    // here.
    if (w->style & WS_CHILD) {
      old = reinterpret_cast<LONG_PTR>(w->parent);
    } else {
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // For a top-level window the value becomes the owner without checking that it names a live
      // window.
      w->owner = reinterpret_cast<HWND>(value);
    }
    break;
  case GWL_STYLE:
    old = static_cast<LONG_PTR>(w->style);
    w->style = static_cast<DWORD>(value);
    break;
  case GWL_EXSTYLE:
    old = static_cast<LONG_PTR>(w->exStyle);
    w->exStyle = static_cast<DWORD>(value);
    break;
  case GWL_USERDATA:
    old = w->userData;
    w->userData = value;
    break;
  case GWL_ID:
    old = w->id;
    w->id = value;
    break;
  default:
    SetLastError(1413);
    return 0;
  }
  return old;
}

LONG_PTR SetWindowLongW(HWND window, int index, LONG_PTR value)
{
  using namespace qorwin_detail;
  return SetWindowLongPtrW(window, index, value);
}

int GetClassNameW(HWND window, LPWSTR out, int size)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  // A bad buffer on a live window reports ERROR_INSUFFICIENT_BUFFER; an unknown window reports
  // ERROR_INVALID_WINDOW_HANDLE.
  if (!w || !out || size <= 0) {
    SetLastError(w ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const auto& name = w->cls->name;
  // Copies at most size - 1 characters and always terminates. Example: class "Edit" with size 3
  // gives "Ed" and returns 2.
  int n = std::min(static_cast<int>(name.size()), size - 1);
  std::copy(name.begin(), name.begin() + n, out);
  out[n] = 0;
  return n;
}

int GetClassNameA(HWND window, LPSTR out, int size)
{
  using namespace qorwin_detail;
  std::string name;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w || !out || size <= 0) {
      SetLastError(w ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Converted to UTF-8 under the lock; the truncation below counts bytes, not characters.
    name = narrow(w->cls->name);
  }
  int n = std::min(static_cast<int>(name.size()), size - 1);
  std::copy(name.begin(), name.begin() + n, out);
  out[n] = 0;
  return n;
}

BOOL IsWindowUnicode(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  return w && w->unicode;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
  using namespace qorwin_detail;
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The result is whatever the window's WM_SETTEXT handler returns; nothing is stored here.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR out, int size)
{
  using namespace qorwin_detail;
  if (!out || size <= 0)
    return 0;
  // The buffer starts empty, so a handler that writes nothing still leaves a valid empty string.
  out[0] = 0;
  // On the owning thread the text comes from WM_GETTEXT, and its reply is the returned count.
  if (onOwnerThread(window))
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(out)));
  // Another thread's window: its stored text, as the system does.
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return 0;
  int n = std::min(static_cast<int>(w->text.size()), size - 1);
  std::copy(w->text.begin(), w->text.begin() + n, out);
  out[n] = 0;
  return n;
}

int GetWindowTextLengthW(HWND window)
{
  using namespace qorwin_detail;
  // Same split as GetWindowTextW: a message on the owning thread, the stored length on any other,
  // and 0 for an unknown window.
  if (onOwnerThread(window))
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  return w ? static_cast<int>(w->text.size()) : 0;
}

int GetDlgCtrlID(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  // Only windows with WS_CHILD have a control id; top-level and message-only windows return 0.
  return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND GetDlgItem(HWND dialog, int id)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* d = findLocked(dialog);
  if (!d)
    return nullptr;
  // Searches direct children only, from the top of the z-order, and returns the first match. Ids
  // are compared after narrowing to int.
  for (HWND child : d->children) {
    Window* c = findLocked(child);
    if (c && static_cast<int>(c->id) == id)
      return child;
  }
  return nullptr;
}

// Properties.

BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data)
{
  using namespace qorwin_detail;
  // A null name fails without setting an error.
  if (!name)
    return FALSE;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Keys are case-folded and atom names become "#<number>", so atom 5 and the string "#5" name the
  // same property. Properties are kept in insertion order, and setting an existing name replaces
  // its data in place.
  auto key = foldCase(nameOrAtom(name));
  for (auto& prop : w->props)
    if (prop.first == key) {
      prop.second = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetPropW(HWND window, LPCWSTR name)
{
  using namespace qorwin_detail;
  if (!name)
    return nullptr;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return nullptr;
  // Uses the same key form as SetPropW; a missing property and one stored as nullptr both return
  // nullptr.
  auto key = foldCase(nameOrAtom(name));
  for (auto& prop : w->props)
    if (prop.first == key)
      return prop.second;
  return nullptr;
}

HANDLE RemovePropW(HWND window, LPCWSTR name)
{
  using namespace qorwin_detail;
  if (!name)
    return nullptr;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return nullptr;
  // Removes the first match, which is the only one because SetPropW never stores duplicate keys.
  auto key = foldCase(nameOrAtom(name));
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == key) {
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  return nullptr;
}

int EnumPropsW(HWND window, PROPENUMPROCW proc)
{
  using namespace qorwin_detail;
  std::vector<std::pair<std::u16string, HANDLE>> props;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w || !proc)
      return -1;
    // The list is copied so the callback runs without the lock and may add or remove properties.
    // The names it receives are the folded keys, so "MyProp" arrives as "myprop".
    props = w->props;
  }
  // Returns the last callback result; -1 means there were no properties, an unknown window or no
  // callback.
  int last = -1;
  for (auto& prop : props) {
    last = proc(window, prop.first.c_str(), prop.second);
    if (!last)
      break;
  }
  return last;
}

// Tree and z-order.

HWND GetParent(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return nullptr;
  // A child reports its parent and any other window reports its owner, so a top-level window
  // without an owner gives nullptr.
  if (w->style & WS_CHILD)
    return w->parent;
  return w->owner;
}

HWND SetParent(HWND window, HWND parent)
{
  using namespace qorwin_detail;
  auto& s = state();
  std::lock_guard<std::mutex> guard(s.lock);
  Window* w = findLocked(window);
  // Rejects an unknown window, an unknown parent, the window itself and any of its own
  // descendants; the last check keeps the tree free of cycles.
  if (!w || (parent && parent != HWND_MESSAGE && !findLocked(parent)) || parent == window ||
      (parent && isDescendantLocked(window, parent))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A former top-level window reports the desktop handle as its old parent.
  HWND old = w->parent ? w->parent : GetDesktopWindow();
  // WS_CHILD, owner and rect are left unchanged and no message is sent. The window joins the top
  // of its new parent's children or of the top-level list, but the end of the message-only list.
  unlinkLocked(w);
  w->parent = parent;
  if (parent == HWND_MESSAGE)
    s.messageOnly.push_back(window);
  else if (parent)
    findLocked(parent)->children.insert(findLocked(parent)->children.begin(), window);
  else
    s.topLevel.insert(s.topLevel.begin(), window);
  return old;
}

HWND GetDesktopWindow()
{
  using namespace qorwin_detail;
  // A fixed value used as the desktop handle: GetAncestor and SetParent report it for top-level
  // windows, and FindWindowExW treats it like a null parent.
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10010 - 0x10));
}

HWND GetAncestor(HWND window, UINT flags)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return nullptr;
  // GA_PARENT gives nullptr for message-only windows and the desktop handle for top-level ones.
  switch (flags) {
  case GA_PARENT:
    if (w->parent == HWND_MESSAGE)
      return nullptr;
    return w->parent ? w->parent : GetDesktopWindow();
  // GA_ROOT climbs parent links to the top-level or message-only window.
  case GA_ROOT:
    while (w->parent && w->parent != HWND_MESSAGE)
      w = findLocked(w->parent);
    return w->handle;
  case GA_ROOTOWNER:
    // GA_ROOTOWNER climbs to the root through parents, then jumps to that root's owner, and
    // repeats until a root has no owner or its owner is gone. Example: a child C of T, where T is
    // owned by O, gives O.
    for (;;) {
      while (w->parent && w->parent != HWND_MESSAGE)
        w = findLocked(w->parent);
      if (!w->owner || !findLocked(w->owner))
        return w->handle;
      w = findLocked(w->owner);
    }
  default:
    return nullptr;
  }
}

HWND GetWindow(HWND window, UINT command)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return nullptr;
  if (command == GW_OWNER)
    return (w->style & WS_CHILD) ? nullptr : w->owner;
  if (command == GW_CHILD)
    return w->children.empty() ? nullptr : w->children.front();
  // Sibling lists run from top to bottom, so GW_HWNDNEXT moves down the z-order. Example: in [A,
  // B, C], B's next is C and its previous is A, and C has no next.
  auto* list = siblingsLocked(w);
  if (!list || list->empty())
    return nullptr;
  auto it = std::find(list->begin(), list->end(), window);
  switch (command) {
  case GW_HWNDFIRST:
    return list->front();
  case GW_HWNDLAST:
    return list->back();
  case GW_HWNDNEXT:
    return (it == list->end() || it + 1 == list->end()) ? nullptr : *(it + 1);
  case GW_HWNDPREV:
    return (it == list->begin() || it == list->end()) ? nullptr : *(it - 1);
  default:
    return nullptr;
  }
}

// A null window gives the topmost top-level window; any other gives its topmost child.
HWND GetTopWindow(HWND window)
{
  using namespace qorwin_detail;
  if (!window) {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().topLevel.empty() ? nullptr : state().topLevel.front();
  }
  return GetWindow(window, GW_CHILD);
}

BOOL IsChild(HWND parent, HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  return isDescendantLocked(parent, window);
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  auto& s = state();
  std::vector<HWND> list;
  // Searches one level only: message-only windows, top-level windows for a null or desktop parent,
  // or the parent's direct children. An unknown parent leaves the list empty.
  if (parent == HWND_MESSAGE)
    list = s.messageOnly;
  else if (!parent || parent == GetDesktopWindow())
    list = s.topLevel;
  else if (Window* p = findLocked(parent))
    list = p->children;
  auto start = list.begin();
  // A childAfter that is not in the list leaves start at the end, so nothing is found.
  if (childAfter) {
    start = std::find(list.begin(), list.end(), childAfter);
    if (start != list.end())
      ++start;
  }
  std::shared_ptr<WindowClass> cls;
  // A class name that is not registered finds nothing rather than matching any class.
  if (className) {
    cls = findClassLocked(className);
    if (!cls)
      return nullptr;
  }
  for (auto it = start; it != list.end(); ++it) {
    Window* w = findLocked(*it);
    if (!w)
      continue;
    if (cls && w->cls != cls)
      continue;
    // Window names compare exactly, case included; a null name or class matches any window.
    if (windowName && w->text != windowName)
      continue;
    return w->handle;
  }
  return nullptr;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName)
{
  using namespace qorwin_detail;
  return FindWindowExW(nullptr, nullptr, className, windowName);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM param)
{
  using namespace qorwin_detail;
  if (!proc)
    return FALSE;
  // Each enumerator snapshots its handles first and runs the callback without the lock, skipping
  // windows destroyed in the meantime. A callback returning FALSE stops the walk and makes the
  // call return FALSE.
  std::vector<HWND> list;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    list = state().topLevel;
  }
  for (HWND window : list) {
    if (!IsWindow(window))
      continue;
    if (!proc(window, param))
      return FALSE;
  }
  return TRUE;
}

// A null parent enumerates the top-level windows instead.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param)
{
  using namespace qorwin_detail;
  if (!parent)
    return EnumWindows(proc, param);
  if (!proc)
    return FALSE;
  std::vector<HWND> list;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* p = findLocked(parent);
    if (!p)
      return FALSE;
    // Lists all descendants, not only direct children, in the depth-first order of
    // collectDescendantsLocked.
    collectDescendantsLocked(p, list);
  }
  for (HWND window : list) {
    if (!IsWindow(window))
      continue;
    if (!proc(window, param))
      return FALSE;
  }
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM param)
{
  using namespace qorwin_detail;
  if (!proc)
    return FALSE;
  std::vector<HWND> list;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    // Collects only top-level windows created on the given thread; children and message-only
    // windows are not listed.
    for (HWND window : state().topLevel)
      if (findLocked(window)->thread == threadId)
        list.push_back(window);
  }
  for (HWND window : list) {
    if (!IsWindow(window))
      continue;
    if (!proc(window, param))
      return FALSE;
  }
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w)
    return 0;
  // The process id reported is always that of the current process.
  if (processId)
    *processId = GetCurrentProcessId();
  return w->thread;
}

// Visibility, state and geometry.

BOOL ShowWindow(HWND window, int command)
{
  using namespace qorwin_detail;
  bool wasVisible;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasVisible = (w->style & WS_VISIBLE) != 0;
  }
  // Every command except SW_HIDE counts as showing, so minimize and maximize commands only make
  // the window visible here.
  bool show = command != SW_HIDE;
  if (show != wasVisible) {
    // WM_SHOWWINDOW goes out before the flag changes, so its handler still sees the old
    // visibility.
    SendMessageW(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    HWND parent = nullptr;
    RECT rect{};
    {
      std::lock_guard<std::mutex> guard(state().lock);
      if (Window* w = findLocked(window)) {
        if (show)
          w->style |= WS_VISIBLE;
        else
          w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        parent = w->parent;
        rect = w->rect;
      }
    }
    // What the window covers now, or what it uncovered, is to be painted.
    if (show)
      windowShown(window);
    else
      windowUncovered(parent, rect);
  }
  // A top-level window shown by a command that activates becomes the active window, as the system
  // makes it; SW_SHOW does so only when it shows a hidden window.
  if (show && (!wasVisible || command != SW_SHOW))
    activateShown(window, command);
  // Returns the visibility before the call, not success.
  return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  return isVisibleLocked(findLocked(window)) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
  using namespace qorwin_detail;
  bool wasDisabled;
  bool dropCapture = false;
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w)
      return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // A window already in the requested state returns at once with no WM_ENABLE. The value
    // returned is always the previous disabled state.
    if (wasDisabled == !enable)
      return wasDisabled;
    if (enable)
      w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
      w->style |= WS_DISABLED;
    // Disabling drops the focus if it sits on the window or any descendant, without sending
    // WM_KILLFOCUS.
    if (!enable && (state().focus == window || isDescendantLocked(window, state().focus)))
      state().focus = nullptr;
    // A disabled window and its children can no longer hold the mouse (a press that opened a modal
    // loop over its owner must not keep the loop's windows from the mouse).
    const HWND capture = state().capture;
    dropCapture = !enable && capture && (capture == window || isDescendantLocked(window, capture));
  }
  // ReleaseCapture runs only after the lock has been released.
  if (dropCapture)
    ReleaseCapture();
  SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  return w && !(w->style & WS_DISABLED);
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
  using namespace qorwin_detail;
  auto& s = state();
  // pos starts from the arguments, and SWP_NOMOVE and SWP_NOSIZE fill it from the current rect, so
  // the handler and the new rect see real values.
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
  RECT old{};
  bool wasVisible = false, visible = false;
  HWND parent = nullptr;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    Window* w = findLocked(window);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    old = w->rect;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    if (flags & SWP_NOMOVE) {
      pos.x = old.left;
      pos.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = old.right - old.left;
      pos.cy = old.bottom - old.top;
    }
  }
  // The WM_WINDOWPOSCHANGING handler may edit pos, and the edited values are the ones applied.
  // SWP_NOACTIVATE is not read here.
  SendMessageW(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool moved, sized;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    Window* w = findLocked(window);
    if (!w)
      return FALSE;
    // Negative sizes clamp to 0; moved and sized compare against the rect from before the call.
    w->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    moved = w->rect.left != old.left || w->rect.top != old.top;
    sized = (w->rect.right - w->rect.left) != (old.right - old.left) ||
            (w->rect.bottom - w->rect.top) != (old.bottom - old.top);
    if (!(flags & SWP_NOZORDER)) {
      auto* list = siblingsLocked(w);
      // HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST all move the window to the front, and
      // HWND_BOTTOM to the back. Any other handle places it just below that sibling, or at the
      // bottom if that sibling is not in the list. Passing the window itself leaves the order
      // alone.
      if (list && insertAfter != window) {
        list->erase(std::remove(list->begin(), list->end(), window), list->end());
        if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
          list->insert(list->begin(), window);
        } else if (insertAfter == HWND_BOTTOM) {
          list->push_back(window);
        } else {
          auto it = std::find(list->begin(), list->end(), insertAfter);
          list->insert(it == list->end() ? list->end() : it + 1, window);
        }
      }
    }
    if (flags & SWP_SHOWWINDOW)
      w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    visible = (w->style & WS_VISIBLE) != 0;
    parent = w->parent;
  }
  // Pixels the window left or now covers are to be painted.
  bool redraw = (moved || sized) && !(flags & SWP_NOREDRAW);
  // A moved or resized child has its old area uncovered and its new one shown. A top-level window
  // is painted only when resized, shown or hidden. Example: a visible top-level window moved
  // without a size change triggers neither call.
  if (wasVisible && (!visible || (redraw && parent)))
    windowUncovered(parent, old);
  if (visible && (!wasVisible || (redraw && (parent || sized))))
    windowShown(window);
  // WM_WINDOWPOSCHANGED is sent even when nothing changed; WM_SIZE and WM_MOVE follow only on a
  // real change.
  SendMessageW(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (sized)
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(std::max(pos.cx, 0), std::max(pos.cy, 0)));
  if (moved)
    SendMessageW(window, WM_MOVE, 0, MAKELPARAM(pos.x, pos.y));
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
  using namespace qorwin_detail;
  // SWP_NOZORDER makes the null insertAfter irrelevant; repaint invalidates the whole window after
  // the move.
  BOOL moved = SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (moved && repaint)
    InvalidateRect(window, nullptr, TRUE);
  return moved;
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Screen coordinates: the origin summed over the parent chain, plus the window's size.
  POINT origin = originLocked(w);
  *rect = RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
               origin.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  // Reports the whole window size, since no non-client area is subtracted.
  Window* w = findLocked(window);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w || !point)
    return FALSE;
  POINT origin = originLocked(w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  Window* w = findLocked(window);
  if (!w || !point)
    return FALSE;
  // The inverse of ClientToScreen; both use the window's outer origin as its client origin.
  POINT origin = originLocked(w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  // A null or unknown handle maps as the screen, with origin (0,0).
  POINT a{0, 0}, b{0, 0};
  if (Window* w = findLocked(from))
    a = originLocked(w);
  if (Window* w = findLocked(to))
    b = originLocked(w);
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Returns dx in the low word and dy in the high word. Example: mapping from a child whose screen
  // origin is (110,205) to null moves each point by (110,205) and returns MAKELONG(110,205).
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL BringWindowToTop(HWND window)
{
  using namespace qorwin_detail;
  // Moves the window to the front of its sibling list without moving or resizing it.
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Focus and activation.

HWND SetFocus(HWND window)
{
  using namespace qorwin_detail;
  auto& s = state();
  HWND old;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (window) {
      Window* w = findLocked(window);
      // An unknown or disabled window leaves the focus unchanged and returns nullptr; a null
      // window clears the focus.
      if (!w || (w->style & WS_DISABLED))
        return nullptr;
    }
    old = s.focus;
    // Focusing the already focused window sends nothing.
    if (old == window)
      return old;
    s.focus = window;
  }
  // The new focus is already recorded when WM_KILLFOCUS reaches the old window, so GetFocus inside
  // that handler returns the new one.
  if (old && IsWindow(old))
    SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window)
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus()
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  return state().focus;
}

HWND SetActiveWindow(HWND window)
{
  using namespace qorwin_detail;
  auto& s = state();
  HWND old;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (window && !findLocked(window))
      return nullptr;
    old = s.active;
    if (old == window)
      return old;
    s.active = window;
  }
  // The old window is told first, with the new one in lParam, and then the new window, with the
  // old one in lParam. A null window only deactivates the old one.
  if (old && IsWindow(old)) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageW(old, WM_ACTIVATE, 0 /* WA_INACTIVE */, reinterpret_cast<LPARAM>(window));
  }
  if (window) {
    SendMessageW(window, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(window, WM_ACTIVATE, 1 /* WA_ACTIVE */, reinterpret_cast<LPARAM>(old));
  }
  return old;
}

HWND GetActiveWindow()
{
  using namespace qorwin_detail;
  std::lock_guard<std::mutex> guard(state().lock);
  return state().active;
}

HWND GetForegroundWindow()
{
  using namespace qorwin_detail;
  // Foreground and active window are the same slot in this table.
  return GetActiveWindow();
}

BOOL SetForegroundWindow(HWND window)
{
  using namespace qorwin_detail;
  if (!IsWindow(window))
    return FALSE;
  // Its result is ignored, so any live window succeeds.
  SetActiveWindow(window);
  return TRUE;
}

// Rectangles.

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
  using namespace qorwin_detail;
  if (!rect)
    return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
  using namespace qorwin_detail;
  return SetRect(rect, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* rect)
{
  using namespace qorwin_detail;
  // A null rectangle counts as empty, as does one with zero or negative width or height.
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
  using namespace qorwin_detail;
  if (!rect)
    return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy)
{
  using namespace qorwin_detail;
  if (!rect)
    return FALSE;
  // Each side moves outward: {10,10,20,20} inflated by (2,3) gives {8,7,22,23}. Negative values
  // shrink the rectangle.
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
  using namespace qorwin_detail;
  // Right and bottom edges are excluded: for {0,0,10,10}, (9,9) is inside and (10,5) is not.
  return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b)
{
  using namespace qorwin_detail;
  if (!out || !a || !b)
    return FALSE;
  // Example: {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Disjoint rectangles leave out zeroed
  // and return FALSE.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *out = RECT{};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b)
{
  using namespace qorwin_detail;
  if (!out || !a || !b)
    return FALSE;
  // Empty inputs are ignored rather than stretching the result; with both empty the result is b
  // and the call returns FALSE.
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(out);
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
  using namespace qorwin_detail;
  // A null pointer on either side compares unequal.
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
