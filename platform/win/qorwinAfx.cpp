// The small MFC: message-map dispatch, window objects and their routing, the application object.
#include "qorwinState.h"
#include "win/Afx.h"
#include "win/WinTest.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace qorwin_detail {

// The CWnd whose CreateEx is running on this thread. afxAttachCreating takes it and clears it at
// the new window's first message. CreateEx clears it itself when no message arrived.
thread_local CWnd* creatingWindow = nullptr;

// The messages being handled on this thread, innermost last, for CWnd::Default.
struct CurrentMessage
{
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// AfxWndProc pushes an entry before WindowProc and pops it on return. Messages sent to other
// windows from inside a handler stack on top, so Default searches from the back for the entry of
// its own window.
thread_local std::vector<CurrentMessage> currentMessages;

const AFX_MSGMAP_ENTRY* findEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id,
                                  bool matchCodeAndId)
{
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      // A registered message's number is read through its pointer at lookup time. While that
      // number is still zero, the entry matches nothing, not even message 0.
      UINT entryMessage = e->pRegistered ? *e->pRegistered : e->nMessage;
      if (entryMessage != message || (e->pRegistered && !*e->pRegistered))
        continue;
      if (matchCodeAndId && (e->nCode != code || id < e->nID || id > e->nLastID))
        continue;
      return e;
    }
  }
  return nullptr;
}

// The class of windows created without one; registered again after a reset of the layer.
LPCWSTR defaultWindowClass()
{
  // The class is looked up on every call rather than remembered, so it is registered again after
  // the layer's class table was reset. Its procedure is DefWindowProcW, which the attached CWnd
  // then subclasses.
  LPCWSTR name = u"QorAfxWnd";
  WNDCLASSEXW cls{};
  if (!GetClassInfoExW(nullptr, name, &cls)) {
    cls = WNDCLASSEXW{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = name;
    RegisterClassExW(&cls);
  }
  return name;
}

} // namespace qorwin_detail

// Attaches the object that is creating a window before the window's first message.
void afxAttachCreating(HWND window)
{
  using namespace qorwin_detail;
  // Runs from the creation hook. Clearing creatingWindow and the hook first keeps windows created
  // by the first handlers from being attached to this object as well.
  CWnd* object = creatingWindow;
  if (!object)
    return;
  creatingWindow = nullptr;
  setCreationHook(nullptr);
  object->m_hWnd = window;
  setWindowObject(window, object);
  // The class procedure is saved before AfxWndProc replaces it, so CWnd::DefWindowProc can pass
  // unhandled messages on to it.
  object->m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  object->PreSubclassWindow();
}

// CCmdTarget.

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  // The base map holds only the terminator and has no base map, so it ends every chain.
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
  return GetThisMessageMap();
}

// For WM_NOTIFY, pExtra points to two pointers built by OnNotify: the NMHDR, passed as lParam, and
// the LRESULT the handler writes to. For WM_COMMAND the handler gets lParam 0 and a local result.
// wParam is always 0 here.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*)
{
  // nCode is a notification code of WM_COMMAND, or of WM_NOTIFY when pExtra holds its header.
  UINT message = pExtra ? WM_NOTIFY : WM_COMMAND;
  const AFX_MSGMAP_ENTRY* e =
      qorwin_detail::findEntry(GetMessageMap(), message, static_cast<UINT>(nCode), nID, true);
  if (!e)
    return FALSE;
  LRESULT ignored = 0;
  auto* result = pExtra ? static_cast<LRESULT*>(static_cast<void**>(pExtra)[1]) : &ignored;
  LPARAM lParam = pExtra ? reinterpret_cast<LPARAM>(static_cast<void**>(pExtra)[0]) : 0;
  return e->pfn(this, 0, lParam, result ? result : &ignored);
}

// Matches by message number alone, ignoring code and id. FALSE when no entry exists, so the caller
// falls back to default processing; otherwise the handler's own BOOL is returned.
BOOL CCmdTarget::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const AFX_MSGMAP_ENTRY* e = qorwin_detail::findEntry(GetMessageMap(), message, 0, 0, false);
  if (!e)
    return FALSE;
  LRESULT ignored = 0;
  return e->pfn(this, wParam, lParam, result ? result : &ignored);
}

// CWnd.

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace qorwin_detail {
// The modal loops running on this thread, each with the object it runs for: the object's end, from a
// handler inside its own loop, marks the loop so that it ends without touching the object again.
struct ModalLoopFrame
{
  // Compared by address only; it is never dereferenced through the frame.
  const CWnd* window;
  bool ended;
  int result;
};
// Each thread has its own stack. The frames are locals of RunModalLoop, which pushes and erases
// them.
std::vector<ModalLoopFrame*>& modalLoopFrames()
{
  static thread_local std::vector<ModalLoopFrame*> frames;
  return frames;
}
} // namespace qorwin_detail

// Each unfinished loop frame for this object is marked ended with the current m_nModalResult, so
// RunModalLoop returns that value without reading members of a destroyed object.
CWnd::~CWnd()
{
  for (qorwin_detail::ModalLoopFrame* frame : qorwin_detail::modalLoopFrames())
    if (frame->window == this && !frame->ended) {
      frame->ended = true;
      frame->result = m_nModalResult;
    }
  // Only when this object is still the attached one. Unsubclassing first restores the original
  // procedure and detaches, so messages sent while the window is destroyed no longer reach this
  // half-destroyed object.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // Destroyed with its window still there: the window goes too, without this object.
    HWND window = m_hWnd;
    UnsubclassWindow();
    ::DestroyWindow(window);
  }
}

// Returns only an object registered through setWindowObject, by Attach, SubclassWindow or
// creation. Null for a null handle or a window with no such object.
CWnd* CWnd::FromHandlePermanent(HWND window)
{
  return window ? static_cast<CWnd*>(qorwin_detail::windowObject(window)) : nullptr;
}

// For a window with no attached object, this makes one CWnd per handle and keeps it in a
// per-thread map for later calls. Its m_hWnd is set without setWindowObject, so
// FromHandlePermanent still answers null for that window and AfxWndProc never routes to it.
CWnd* CWnd::FromHandle(HWND window)
{
  if (!window)
    return nullptr;
  if (CWnd* permanent = FromHandlePermanent(window))
    return permanent;
  // Handles are never reused, so a stand-in stays right for its window; they live as long as the thread.
  thread_local std::map<HWND, std::unique_ptr<CWnd>> standIns;
  std::unique_ptr<CWnd>& standIn = standIns[window];
  if (!standIn) {
    standIn.reset(new CWnd);
    standIn->m_hWnd = window;
  }
  return standIn.get();
}

BOOL CWnd::Attach(HWND window)
{
  // One window maps to at most one object. Attaching fails for a null handle, for an object that
  // already has a window, and for a window that already has an object.
  if (!window || m_hWnd || FromHandlePermanent(window))
    return FALSE;
  m_hWnd = window;
  qorwin_detail::setWindowObject(window, this);
  return TRUE;
}

// The window's object entry is cleared only if it points to this object. m_hWnd is always cleared,
// and the old handle, possibly null, is returned.
HWND CWnd::Detach()
{
  HWND window = m_hWnd;
  if (window && FromHandlePermanent(window) == this)
    qorwin_detail::setWindowObject(window, nullptr);
  m_hWnd = nullptr;
  return window;
}

// The same steps as afxAttachCreating, for a window that already exists. If Attach fails, nothing
// is changed.
BOOL CWnd::SubclassWindow(HWND window)
{
  if (!Attach(window))
    return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  PreSubclassWindow();
  return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
  // Without a saved procedure the window keeps its current one; only the object is detached.
  if (m_hWnd && m_pfnSuper)
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// Fills a CREATESTRUCTW that PreCreateWindow may edit, then creates the window from the edited
// copy. A FALSE from PreCreateWindow aborts with no window. A null class name picks the default
// class.
BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
  using namespace qorwin_detail;
  CREATESTRUCTW cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className ? className : defaultWindowClass();
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  cs.hInstance = nullptr;
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs))
    return FALSE;
  // Set just before CreateWindowExW, so the hook attaches this object before the window's first
  // message reaches any procedure.
  creatingWindow = this;
  setCreationHook(&afxAttachCreating);
  HWND window = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // When creation failed before any message, the hook never ran. Clearing it here keeps a later,
  // unrelated window from being attached to this object. It is cleared only while it is still
  // pending for this object.
  if (creatingWindow == this) {
    creatingWindow = nullptr;
    setCreationHook(nullptr);
  }
  return window != nullptr;
}

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
  // Always a child window. The rectangle becomes position and size: {10, 20, 110, 70} gives x 10,
  // y 20, width 100, height 50. The id travels in the menu argument.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::DestroyWindow()
{
  return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // Anything OnWndMsg leaves unhandled goes to the saved procedure through DefWindowProc.
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  LRESULT local = 0;
  // A null result pointer is replaced by a local, so handlers can always write one.
  if (!result)
    result = &local;
  switch (message) {
  case WM_COMMAND:
    // An unhandled command returns FALSE without trying the message map, so WindowProc passes it
    // on to the default procedure.
    if (!OnCommand(wParam, lParam))
      return FALSE;
    *result = 0;
    return TRUE;
  case WM_NOTIFY:
    return OnNotify(wParam, lParam, result);
  case WM_MEASUREITEM: {
    // Measuring is reflected to the control with that id, as MFC does.
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The control is found by its id among this window's children and must have an attached
    // object.
    CWnd* child =
        measure ? FromHandlePermanent(::GetDlgItem(m_hWnd, static_cast<int>(measure->CtlID))) : nullptr;
    // Not offered back to this window itself when it is its own control.
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
      return TRUE;
    break;
  }
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC:
  case WM_HSCROLL:
  case WM_VSCROLL: {
    // The control's own handler goes first, as MFC reflects these.
    CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
      return TRUE;
    break;
  }
  default:
    break;
  }
  if (DispatchToMap(message, wParam, lParam, result))
    return TRUE;
  // Only reached when no map entry took WM_NCDESTROY. OnNcDestroy then detaches the object and
  // calls PostNcDestroy.
  if (message == WM_NCDESTROY) {
    OnNcDestroy();
    return TRUE;
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // With no saved procedure, as after Attach alone or after unsubclassing, DefWindowProcW answers.
  return CallWindowProcW(m_pfnSuper ? m_pfnSuper : DefWindowProcW, m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
  auto control = reinterpret_cast<HWND>(lParam);
  // A command from a control (lParam not null) is first offered to that control's object as a
  // reflected message. Otherwise, or if the control declines, it is routed by id (LOWORD) and code
  // (HIWORD). For example, MAKEWPARAM(IDCANCEL, BN_CLICKED) with lParam 0 looks for an entry of
  // code 0 whose id range holds 2.
  if (control) {
    CWnd* child = FromHandlePermanent(control);
    LRESULT ignored = 0;
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
      return TRUE;
  }
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header)
    return FALSE;
  CWnd* child = FromHandlePermanent(header->hwndFrom);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, 0, lParam, result))
    return TRUE;
  // The two-slot layout OnCmdMsg expects; it lives on the stack only for this call.
  void* extra[2] = {header, result};
  return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(header->code), extra, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  return ReflectChildNotify(message, wParam, lParam, result);
}

// Looks the message up offset by WM_REFLECT_BASE in this control's own map. WM_COMMAND matches by
// its notification code (HIWORD of wParam) and WM_NOTIFY by the header's code, both with id 0, so
// only entries whose id range holds 0 match. Every other message matches by number alone.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  LRESULT ignored = 0;
  if (!result)
    result = &ignored;
  if (message == WM_COMMAND) {
    const AFX_MSGMAP_ENTRY* e =
        qorwin_detail::findEntry(GetMessageMap(), WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, true);
    return e && e->pfn(this, wParam, lParam, result);
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
      return FALSE;
    const AFX_MSGMAP_ENTRY* e =
        qorwin_detail::findEntry(GetMessageMap(), WM_REFLECT_BASE + WM_NOTIFY, header->code, 0, true);
    return e && e->pfn(this, wParam, lParam, result);
  }
  return DispatchToMap(WM_REFLECT_BASE + message, wParam, lParam, result);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&)
{
  return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// Replays the innermost message being handled for this window to DefWindowProc, with its original
// parameters. The handlers below therefore ignore their own arguments; OnSize, for example,
// forwards the original WM_SIZE lParam. Returns 0 when no message of this window is in progress.
LRESULT CWnd::Default()
{
  auto& stack = qorwin_detail::currentMessages;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (it->window == m_hWnd)
      return DefWindowProc(it->message, it->wParam, it->lParam);
  return 0;
}

int CWnd::OnCreate(LPCREATESTRUCTW)
{
  return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
  Default();
}

void CWnd::OnClose()
{
  Default();
}

void CWnd::OnPaint()
{
  Default();
}

void CWnd::OnSize(UINT, int, int)
{
  Default();
}

void CWnd::OnTimer(UINT_PTR)
{
  Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
  Default();
}

void CWnd::OnNcDestroy()
{
  // Default runs first, so the original procedure sees WM_NCDESTROY while it is still installed.
  // Then the procedure is restored and the object detached. PostNcDestroy comes last because it
  // may free the object, and no member is touched after it.
  Default();
  if (m_pfnSuper && m_hWnd)
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Detach();
  PostNcDestroy(); // may delete this
}

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  using namespace qorwin_detail;
  CWnd* object = CWnd::FromHandlePermanent(window);
  // A window whose object was detached while this procedure is still installed gets DefWindowProcW
  // and no entry on the message stack.
  if (!object)
    return DefWindowProcW(window, message, wParam, lParam);
  currentMessages.push_back({window, message, wParam, lParam});
  struct Pop
  {
    // Popping in a destructor keeps the stack balanced on every way out of WindowProc.
    ~Pop() { currentMessages.pop_back(); }
  } pop;
  return object->WindowProc(message, wParam, lParam);
}

// CWinApp.

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

BOOL CWinApp::InitInstance()
{
  return TRUE;
}

int CWinApp::ExitInstance()
{
  return 0;
}

void CWinApp::EnableModeless(BOOL enable)
{
  // A counter: each disable adds one and each enable takes one off. PreModal and PostModal call it
  // in pairs.
  m_nDisableCount += enable ? -1 : 1;
}

// More of CWnd: styles, coordinates and the default message handlers.

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
  DWORD style = GetStyle();
  // The new style is (old & ~remove) | add. For example, WS_CHILD|WS_VISIBLE with remove
  // WS_VISIBLE and add WS_TABSTOP gives WS_CHILD|WS_TABSTOP. When nothing changes, FALSE is
  // returned and nothing is sent.
  DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  // Extra flags such as SWP_FRAMECHANGED trigger a SetWindowPos that keeps size, position, z-order
  // and activation.
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
  DWORD style = GetExStyle();
  DWORD changed = (style & ~remove) | add;
  if (changed == style)
    return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

// The RECT is mapped as two POINTs, (left, top) and (right, bottom), which relies on RECT's member
// order.
void CWnd::ScreenToClient(LPRECT rect) const
{
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

BOOL CWnd::UpdateData(BOOL)
{
  return TRUE;
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
  return static_cast<BOOL>(Default());
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
  Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
  Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
  Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
  Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
  Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
  Default();
}

void CWnd::OnMouseLeave()
{
  Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
  CWnd* child = item ? FromHandlePermanent(item->hwndItem) : nullptr;
  LRESULT ignored = 0;
  // The control's object draws itself through reflection. Without one, or if it declines, the
  // message gets default processing.
  if (child && child != this &&
      child->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(item->CtlID), reinterpret_cast<LPARAM>(item),
                           &ignored))
    return;
  Default();
}

void CWnd::OnSetFocus(CWnd*)
{
  Default();
}

void CWnd::OnKillFocus(CWnd*)
{
  Default();
}

UINT CWnd::OnGetDlgCode()
{
  return static_cast<UINT>(Default());
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
  Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
  Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
  Default();
}

// Modal loops.

BOOL CWnd::PreTranslateMessage(MSG*)
{
  return FALSE;
}

BOOL CWnd::ContinueModal()
{
  return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int result)
{
  m_nModalResult = result;
  // The result is always recorded, but WM_NULL is posted only on the first end. The queue is then
  // not empty, so the loop wakes and rechecks ContinueModal instead of going to its idle step.
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);
  }
}

int CWnd::RunModalLoop(DWORD flags)
{
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  // Kept because the object may be destroyed inside the loop; the loop tests this handle, not
  // m_hWnd.
  HWND self = m_hWnd;
  if ((flags & MLF_SHOWONIDLE) && !IsWindowVisible()) {
    ShowWindow(SW_SHOWNORMAL);
    ::SetActiveWindow(m_hWnd);
  }
  qorwin_detail::changeModalDepth(1);
  qorwin_detail::ModalLoopFrame frame{this, false, 0};
  // Removes the frame and restores the depth on every exit path, including the early return of
  // frame.result.
  struct Depth
  {
    qorwin_detail::ModalLoopFrame* frame;
    ~Depth()
    {
      auto& frames = qorwin_detail::modalLoopFrames();
      frames.erase(std::find(frames.begin(), frames.end(), frame));
      qorwin_detail::changeModalDepth(-1);
    }
  } depth{&frame};
  qorwin_detail::modalLoopFrames().push_back(&frame);
  // The hook runs once before the first message, and only if the loop was not already ended.
  if (ContinueModal())
    qorwin_detail::runModalHook(self);
  ULONGLONG lastActivity = GetTickCount64();
  // Ends when the object's destructor marked the frame, when EndModalLoop cleared the flag, or
  // when the window was destroyed.
  while (!frame.ended && ContinueModal() && ::IsWindow(self)) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit belongs to the loop outside.
        PostQuitMessage(static_cast<int>(msg.wParam));
        m_nModalResult = -1;
        break;
      }
      // Timer messages do not count as activity, so a window with a running timer still reaches
      // the idle step.
      if (msg.message != WM_TIMER)
        lastActivity = GetTickCount64();
      if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      continue;
    }
    // With the queue empty, the idle step gets the time of the last message that was not a timer.
    // A true answer makes the loop poll the queue again.
    if (qorwin_detail::modalLoopIdle(lastActivity))
      continue;
    // The idle step may have ended the loop by destroying the object.
    if (frame.ended)
      break;
    // Nobody will answer: end as if Esc were pressed, so that nothing waits forever.
    std::u16string title(static_cast<size_t>(::GetWindowTextLengthW(self)) + 1, u'\0');
    // The buffer holds length + 1 characters for the terminator, then is cut to the count actually
    // copied.
    title.resize(static_cast<size_t>(::GetWindowTextW(self, &title[0], static_cast<int>(title.size()))));
    OutputDebugStringA(("Modal loop of \"" + qorwin_detail::narrow(title) +
                        "\" has nothing left to do: ended with IDCANCEL\n")
                           .c_str());
    ::SendMessageW(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // If the IDCANCEL command did not end the loop, because there is no handler or it declined,
    // the loop is ended here so that it cannot spin forever.
    if (!frame.ended && ::IsWindow(self) && ContinueModal())
      EndModalLoop(IDCANCEL);
  }
  // Ended from inside the loop: its object is gone.
  if (frame.ended)
    return frame.result;
  // Cleared only on exits that leave the object alive.
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

namespace qorwin_detail {
// Follows GW_OWNER links to their end. Answers the window itself when it has no owner, and null
// for null.
HWND ownerMost(HWND window)
{
  HWND top = window;
  for (HWND next = top ? ::GetWindow(top, GW_OWNER) : nullptr; next; next = ::GetWindow(next, GW_OWNER))
    top = next;
  return top;
}

CWnd*& mainWindow()
{
  // One static for the whole process, written by AfxSetMainWnd.
  static CWnd* theMainWindow = nullptr;
  return theMainWindow;
}
} // namespace qorwin_detail

CWnd* CWnd::GetSafeOwner(CWnd* parent, HWND* top)
{
  // Starts from the parent's window, else the main window, and takes its root. With top, the
  // ownermost window is disabled and reported when it differs from the root and is enabled;
  // otherwise *top is null.
  HWND window = parent ? parent->m_hWnd : nullptr;
  if (!window) {
    CWnd* main = AfxGetMainWnd();
    window = main ? main->m_hWnd : nullptr;
  }
  if (window)
    window = ::GetAncestor(window, GA_ROOT);
  if (top) {
    HWND topMost = qorwin_detail::ownerMost(window);
    if (topMost && topMost != window && ::IsWindowEnabled(topMost)) {
      *top = topMost;
      ::EnableWindow(topMost, FALSE);
    } else {
      *top = nullptr;
    }
  }
  return FromHandle(window);
}

// Only messages from WM_KEYDOWN up to 0x0109 are offered. They go to the target window's object,
// then up through its parents while each window is a child. The top-level window is the last one
// asked, and the first TRUE wins.
BOOL AfxPreTranslateMessage(MSG* msg)
{
  // Keyboard input only, as dialogs need it.
  if (!msg || msg->message < WM_KEYDOWN || msg->message > 0x0109)
    return FALSE;
  for (HWND window = msg->hwnd; window;) {
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (object && object->PreTranslateMessage(msg))
      return TRUE;
    if (!(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
      break;
    window = ::GetParent(window);
  }
  return FALSE;
}

CWnd* AfxGetMainWnd()
{
  return qorwin_detail::mainWindow();
}

void AfxSetMainWnd(CWnd* window)
{
  qorwin_detail::mainWindow() = window;
}

// CDialog.

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
  // The library's one dialog template.
  if (templateId != 20 || m_hWnd)
    return FALSE;
  // Any other id, or a dialog that already has a window, fails.
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  // Set from creation on, so that a dialog ended before its loop runs never starts one.
  m_nFlags |= WF_CONTINUEMODAL;
  if (!CreateEx(WS_EX_CONTROLPARENT, WC_DIALOG, u"Dialog", WS_CAPTION | DS_SETFONT, 0, 0, 0, 0,
                parent ? parent->m_hWnd : nullptr, nullptr))
    return FALSE;
  // The window starts with zero size. The font is 9 points at the screen's DPI: 96 DPI gives a
  // height of -MulDiv(9, 96, 72) = -12.
  HDC dc = ::GetDC(m_hWnd);
  int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(m_hWnd, dc);
  m_templateFont.CreateFont(-MulDiv(9, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            u"Tahoma");
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_templateFont.m_hObject), FALSE);
  // 100 by 100 dialog units are mapped to pixels with the new font, then applied as the size.
  // WM_INITDIALOG is sent last, after the font and size are set.
  RECT size{0, 0, 100, 100};
  ::MapDialogRect(m_hWnd, &size);
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.right, size.bottom, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  SendMessage(WM_INITDIALOG, 0, 0);
  return TRUE;
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // Answered with OnInitDialog's result and never passed to the map or the default procedure.
  if (message == WM_INITDIALOG) {
    BOOL focus = OnInitDialog();
    if (result)
      *result = focus;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CDialog::OnInitDialog()
{
  return TRUE;
}

HWND CDialog::PreModal()
{
  // Paired with the enable in PostModal.
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(FALSE);
  // Answers GetSafeOwner's window. When that is null, it falls back to the root of the parent's
  // window or of the dialog's owner.
  CWnd* owner = GetSafeOwner(m_pParentWnd, &m_hWndTop);
  if (owner)
    return owner->m_hWnd;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
  return parent ? ::GetAncestor(parent, GA_ROOT) : nullptr;
}

void CDialog::PostModal()
{
  // Undoes what GetSafeOwner did: re-enables the ownermost window it disabled, if that window
  // still exists.
  if (m_hWndTop && ::IsWindow(m_hWndTop))
    ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(TRUE);
}

INT_PTR CDialog::DoModal()
{
  if (!m_hWnd && !Create(m_nIDHelp, m_pParentWnd))
    return -1;
  HWND owner = PreModal();
  bool enableOwner = false;
  // The owner is disabled only if it was enabled, and enableOwner remembers that, so a window
  // disabled beforehand stays disabled afterwards.
  if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    enableOwner = true;
  }
  // Stays -1 when the loop ends without a result, as on WM_QUIT.
  m_nModalResult = -1;
  RunModalLoop(MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  // The owner is enabled again before it gets the activation back, and only if the dialog was
  // still the active window.
  if (enableOwner)
    ::EnableWindow(owner, TRUE);
  if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd)
    ::SetActiveWindow(owner);
  PostModal();
  DestroyWindow();
  return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
  // The loop is ended only while it runs or is pending; WF_CONTINUEMODAL is set from Create on.
  // The layer's EndDialog then records the result and hides the window.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
    EndModalLoop(result);
  ::EndDialog(m_hWnd, result);
}

void CDialog::OnOK()
{
  // A FALSE from UpdateData keeps the dialog open. The base version always answers TRUE.
  if (!UpdateData(TRUE))
    return;
  EndDialog(IDOK);
}

void CDialog::OnCancel()
{
  EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
  // TRUE means the message was already handled or dispatched, so the modal loop skips its own
  // TranslateMessage and DispatchMessageW.
  return ::IsDialogMessageW(m_hWnd, msg);
}

DWORD CDialog::GetDefID() const
{
  return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::SetDefID(UINT id)
{
  ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0);
}

// Controls.

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(u"Button", caption, style, rect, parent, id);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // WM_DRAWITEM, reflected from the parent's OnDrawItem, is drawn here and reported as handled
  // with result TRUE. Every other message goes to the usual reflection.
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result)
      *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  return CWnd::Create(u"Static", text, style, rect, parent, id);
}
