// The small MFC of the Windows layer: message maps, CCmdTarget, CWnd (a window object with message
// routing and child notifications reflected back to the child), CWinApp and the module state.
//
// Module state is per module: AfxGetModuleState is hidden, so the plug-in module and the host each
// have their own, and the CWinApp built in a module becomes that module's application. A module runs
// its application's InitInstance after static initialisation and its ExitInstance at unload by placing
// an AfxModuleEntry right after its application object (in the same source file).
#pragma once

#include "win/Windows.h"

class CCmdTarget;
class CWnd;
class CWinApp;

// Message reflection: a parent hands a child's notification back to the child at this offset.
#define WM_REFLECT_BASE 0xBC00


// Each map entry's handler receives the target as a CCmdTarget pointer and casts it back to the
// class whose map holds the entry. It returns whether it took the message and writes the message's
// result through the last argument; handlers that produce no value leave that result unwritten.
typedef BOOL (*AFX_HANDLER)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, LRESULT* result);

// An ordinary message entry sets only nMessage and pfn. WM_COMMAND and WM_NOTIFY entries also
// carry a notification code and an inclusive id range. A registered-message entry has nMessage 0,
// because its id exists only at run time.
struct AFX_MSGMAP_ENTRY
{
  UINT nMessage; // the message; WM_COMMAND / WM_NOTIFY entries also match code and id range
  // The notification code: the high word of WM_COMMAND's wParam, or the code in a WM_NOTIFY
  // header. ON_COMMAND stores 0 here.
  UINT nCode;
  // First and last id of an inclusive range. Every macro here stores the same id in both, so each
  // range holds one id. Reflected entries store 0, because the child handles its own notification
  // and no id is needed.
  UINT nID;
  UINT nLastID;
  const UINT* pRegistered; // a registered message's variable, read at dispatch
  // END_MESSAGE_MAP's sentinel has every field zero, so a scan stops at the first entry whose pfn
  // is null.
  AFX_HANDLER pfn;         // null ends the table
};

// One map per class. pfnGetBaseMap links it to the base class's map, so a lookup can walk from the
// object's class up to CCmdTarget. Storing a function rather than the base map itself lets each
// map be a function-local static built on first call. That way no map depends on the static
// initialisation order of another source file.
struct AFX_MSGMAP
{
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define afx_msg

// The macro leaves the access level at protected, so members written after it in the class stay
// protected until another access specifier. That is why each class here follows it with public:.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
  static const AFX_MSGMAP* GetThisMessageMap();                                                              \
  virtual const AFX_MSGMAP* GetMessageMap() const;

// Defines the virtual GetMessageMap, which returns the map of the object's dynamic class, and the
// static GetThisMessageMap. It then opens the entries array that the ON_ macros fill. ThisClass
// feeds AFX_TARGET and is marked maybe_unused for a map with no entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
  const AFX_MSGMAP* theClass::GetMessageMap() const                                                          \
  {                                                                                                          \
    return GetThisMessageMap();                                                                              \
  }                                                                                                          \
  const AFX_MSGMAP* theClass::GetThisMessageMap()                                                            \
  {                                                                                                          \
    typedef theClass ThisClass [[maybe_unused]];                                                             \
    typedef baseClass TheBaseClass;                                                                          \
    static const AFX_MSGMAP_ENTRY messageEntries[] = {

// Appends the all-zero sentinel, closes the array and builds the map. The map links to
// TheBaseClass::GetThisMessageMap, so the base class's static must be reachable from the derived
// class, and CCmdTarget declares it protected. For example, a map declared as
// BEGIN_MESSAGE_MAP(CDialog, CWnd) links to CWnd's map.
#define END_MESSAGE_MAP()                                                                                    \
  {                                                                                                          \
    0, 0, 0, 0, nullptr, nullptr                                                                             \
  }                                                                                                          \
  }                                                                                                          \
  ;                                                                                                          \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]};               \
  return &messageMap;                                                                                        \
  }

// A static_cast from the CCmdTarget pointer to ThisClass. It relies on the handler being called
// only with an object of ThisClass or a class derived from it. The lambdas capture nothing, so
// each converts to an AFX_HANDLER pointer.
#define AFX_TARGET(t) static_cast<ThisClass*>(t)

// The member's LRESULT becomes the message's result, and the entry always claims the message.
#define ON_MESSAGE(message, memberFxn)                                                                       \
  {static_cast<UINT>(message), 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) -> BOOL { \
     *r = AFX_TARGET(t)->memberFxn(w, l);                                                                    \
     return TRUE;                                                                                            \
   }},
// The address of the variable is stored instead of its value, so an id that the variable receives
// after the tables are built is still the one matched.
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn)                                                    \
  {0, 0, 0, 0, &(messageVariable), [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT* r) -> BOOL {               \
     *r = AFX_TARGET(t)->memberFxn(w, l);                                                                    \
     return TRUE;                                                                                            \
   }},
// Matches a WM_COMMAND whose wParam has the code in its high word and the id in its low word. The
// member takes no arguments and the result is left unwritten.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
  {WM_COMMAND,                                                                                               \
   static_cast<UINT>(code),                                                                                  \
   static_cast<UINT>(id),                                                                                    \
   static_cast<UINT>(id),                                                                                    \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                                                     \
     AFX_TARGET(t)->memberFxn();                                                                             \
     return TRUE;                                                                                            \
   }},
// Menu commands arrive as WM_COMMAND with code 0 in the high word of wParam.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
// BN_CLICKED is 0 in the Win32 headers, so this entry matches the same messages as ON_COMMAND with
// the same id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// WM_NOTIFY's lParam is the sender's NMHDR. The member writes the result itself through the
// pointer it receives.
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
  {WM_NOTIFY,                                                                                                \
   static_cast<UINT>(code),                                                                                  \
   static_cast<UINT>(id),                                                                                    \
   static_cast<UINT>(id),                                                                                    \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) -> BOOL {                                                 \
     AFX_TARGET(t)->memberFxn(reinterpret_cast<NMHDR*>(l), r);                                               \
     return TRUE;                                                                                            \
   }},
// The child's own map matches this entry, at WM_REFLECT_BASE + WM_COMMAND = 0xBC00 + 0x0111 =
// 0xBD11. It always reports the notification as taken.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
  {WM_REFLECT_BASE + WM_COMMAND,                                                                             \
   static_cast<UINT>(code),                                                                                  \
   0,                                                                                                        \
   0,                                                                                                        \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                                                     \
     AFX_TARGET(t)->memberFxn();                                                                             \
     return TRUE;                                                                                            \
   }},
// The member's BOOL is returned as is, so returning FALSE leaves the notification unclaimed.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
  {WM_REFLECT_BASE + WM_COMMAND,                                                                             \
   static_cast<UINT>(code),                                                                                  \
   0,                                                                                                        \
   0,                                                                                                        \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL { return AFX_TARGET(t)->memberFxn(); }},
// Reflected WM_NOTIFY arrives at 0xBC00 + 0x004E = 0xBC4E, with lParam still pointing at the
// NMHDR.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
  {WM_REFLECT_BASE + WM_NOTIFY,                                                                              \
   static_cast<UINT>(code),                                                                                  \
   0,                                                                                                        \
   0,                                                                                                        \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) -> BOOL {                                                 \
     AFX_TARGET(t)->memberFxn(reinterpret_cast<NMHDR*>(l), r);                                               \
     return TRUE;                                                                                            \
   }},
// As ON_NOTIFY_REFLECT, but the member's BOOL decides whether the notification counts as taken.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
  {WM_REFLECT_BASE + WM_NOTIFY,                                                                              \
   static_cast<UINT>(code),                                                                                  \
   0,                                                                                                        \
   0,                                                                                                        \
   nullptr,                                                                                                  \
   [](CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) -> BOOL {                                                 \
     return AFX_TARGET(t)->memberFxn(reinterpret_cast<NMHDR*>(l), r);                                        \
   }},
// OnCreate's int becomes the result. In Win32, -1 from WM_CREATE makes window creation fail and
// destroys the window.
#define ON_WM_CREATE()                                                                                       \
  {WM_CREATE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM l, LRESULT* r) -> BOOL {                    \
     *r = AFX_TARGET(t)->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(l));                                     \
     return TRUE;                                                                                            \
   }},
#define ON_WM_DESTROY()                                                                                      \
  {WM_DESTROY, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                       \
     AFX_TARGET(t)->OnDestroy();                                                                             \
     return TRUE;                                                                                            \
   }},
// The entry claims WM_CLOSE and writes no result.
#define ON_WM_CLOSE()                                                                                        \
  {WM_CLOSE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                         \
     AFX_TARGET(t)->OnClose();                                                                               \
     return TRUE;                                                                                            \
   }},
#define ON_WM_PAINT()                                                                                        \
  {WM_PAINT, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                         \
     AFX_TARGET(t)->OnPaint();                                                                               \
     return TRUE;                                                                                            \
   }},
// GET_X_LPARAM and GET_Y_LPARAM sign-extend the low and high words, which for WM_SIZE are the new
// client width and height. For example, lParam 0x00C80190 gives cx 400 and cy 200. wParam is the
// kind of resize.
#define ON_WM_SIZE()                                                                                         \
  {WM_SIZE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                      \
     AFX_TARGET(t)->OnSize(static_cast<UINT>(w), GET_X_LPARAM(l), GET_Y_LPARAM(l));                          \
     return TRUE;                                                                                            \
   }},
// wParam is the id given to SetTimer for a timer created without a callback.
#define ON_WM_TIMER()                                                                                        \
  {WM_TIMER, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM, LRESULT*) -> BOOL {                       \
     AFX_TARGET(t)->OnTimer(static_cast<UINT_PTR>(w));                                                       \
     return TRUE;                                                                                            \
   }},
// wParam says whether the window is being shown. lParam is 0 when the change comes from a
// ShowWindow call.
#define ON_WM_SHOWWINDOW()                                                                                   \
  {WM_SHOWWINDOW, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                \
     AFX_TARGET(t)->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l));                                \
     return TRUE;                                                                                            \
   }},

// The HDC from wParam is wrapped in a CDC that lives only for this call and never releases the DC.
// A nonzero result from OnEraseBkgnd tells Windows the background is already erased.
#define ON_WM_ERASEBKGND()                                                                                   \
  {WM_ERASEBKGND, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) -> BOOL {                \
     CDC dc(reinterpret_cast<HDC>(w));                                                                       \
     *r = AFX_TARGET(t)->OnEraseBkgnd(&dc);                                                                  \
     return TRUE;                                                                                            \
   }},
// A control's colours, reflected to it from its parent (HBRUSH CtlColor(CDC*, UINT type)); a null brush
// leaves the message to the parent.
#define CTLCOLOR_MSGBOX 0
// The CTLCOLOR_ values equal each message's offset from WM_CTLCOLORMSGBOX, since the seven
// WM_CTLCOLOR messages are consecutive.
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
// The colour type is computed as message − WM_CTLCOLORMSGBOX. For example, WM_CTLCOLOREDIT (0x133)
// − 0x132 = 1 = CTLCOLOR_EDIT. The brush handle is returned as the result. The entry reports the
// message as taken only when the brush is non-null.
#define AFX_CTLCOLOR_REFLECT_ENTRY(message)                                                                  \
  {WM_REFLECT_BASE + (message), 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM, LRESULT* r) -> BOOL {  \
     CDC dc(reinterpret_cast<HDC>(w));                                                                       \
     HBRUSH brush = AFX_TARGET(t)->CtlColor(&dc, (message)-WM_CTLCOLORMSGBOX);                               \
     *r = reinterpret_cast<LRESULT>(brush);                                                                  \
     return brush != nullptr;                                                                                \
   }},
// Seven entries, one per control-colour message, all calling the same CtlColor member.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORMSGBOX)                                                              \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLOREDIT)                                                                \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORLISTBOX)                                                             \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORBTN)                                                                 \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORDLG)                                                                 \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSCROLLBAR)                                                           \
  AFX_CTLCOLOR_REFLECT_ENTRY(WM_CTLCOLORSTATIC)
// The member's arguments are passed through, but the entry itself writes no result.
#define ON_WM_NCCALCSIZE()                                                                                   \
  {WM_NCCALCSIZE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                \
     AFX_TARGET(t)->OnNcCalcSize(static_cast<BOOL>(w), reinterpret_cast<NCCALCSIZE_PARAMS*>(l));             \
     return TRUE;                                                                                            \
   }},
#define ON_WM_NCPAINT()                                                                                      \
  {WM_NCPAINT, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                       \
     AFX_TARGET(t)->OnNcPaint();                                                                             \
     return TRUE;                                                                                            \
   }},
// wParam holds the key and button flags. The sign-extended coordinates are in client space and can
// be negative while the mouse is captured outside the window. For example, lParam 0x0014FFF6 gives
// x −10 and y 20.
#define AFX_MOUSE_ENTRY(message, memberFxn)                                                                  \
  {message, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                      \
     AFX_TARGET(t)->memberFxn(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));               \
     return TRUE;                                                                                            \
   }},
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// Windows sends WM_MOUSELEAVE only after TrackMouseEvent has asked for it, once per request.
#define ON_WM_MOUSELEAVE()                                                                                   \
  {WM_MOUSELEAVE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT*) -> BOOL {                    \
     AFX_TARGET(t)->OnMouseLeave();                                                                          \
     return TRUE;                                                                                            \
   }},
// wParam is the control's id; lParam points at the DRAWITEMSTRUCT that Windows owns for the
// duration of the message.
#define ON_WM_DRAWITEM()                                                                                     \
  {WM_DRAWITEM, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                  \
     AFX_TARGET(t)->OnDrawItem(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));                  \
     return TRUE;                                                                                            \
   }},
// wParam is the window that lost focus and may be null, in which case FromHandle gives null.
#define ON_WM_SETFOCUS()                                                                                     \
  {WM_SETFOCUS, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM, LRESULT*) -> BOOL {                    \
     AFX_TARGET(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w)));                                 \
     return TRUE;                                                                                            \
   }},
// wParam is the window gaining focus and may be null.
#define ON_WM_KILLFOCUS()                                                                                    \
  {WM_KILLFOCUS, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM, LRESULT*) -> BOOL {                   \
     AFX_TARGET(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w)));                                \
     return TRUE;                                                                                            \
   }},
// The DLGC_ flags returned tell the dialog manager which keys the control wants to receive itself.
#define ON_WM_GETDLGCODE()                                                                                   \
  {WM_GETDLGCODE, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM, LPARAM, LRESULT* r) -> BOOL {                  \
     *r = static_cast<LRESULT>(AFX_TARGET(t)->OnGetDlgCode());                                               \
     return TRUE;                                                                                            \
   }},
// LOWORD(lParam) is the repeat count. HIWORD(lParam) holds the scan code and the key-state bits.
// For example, lParam 0x001E0001 gives repeat 1 and flags 0x001E. For WM_CHAR, wParam is a
// character code rather than a virtual key.
#define AFX_KEY_ENTRY(message, memberFxn)                                                                    \
  {message, 0, 0, 0, nullptr, [](CCmdTarget* t, WPARAM w, LPARAM l, LRESULT*) -> BOOL {                      \
     AFX_TARGET(t)->memberFxn(static_cast<UINT>(w), static_cast<UINT>(LOWORD(l)), static_cast<UINT>(HIWORD(l))); \
     return TRUE;                                                                                            \
   }},
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)

// Points and rectangles with the members the framework uses.
struct CPoint : POINT
{
  // A default CPoint is the origin (0, 0).
  CPoint() : POINT{0, 0} {}
  CPoint(int x, int y) : POINT{x, y} {}
};

// Width and Height are plain differences and are not normalised. For example, CRect(10, 20, 110,
// 70) is 100 × 50, and a rectangle with right < left has a negative width.
struct CRect : RECT
{
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // These conversions let a CRect go straight into Win32 calls and into GetClientRect or
  // ScreenToClient.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  // Moves each side inward through InflateRect with negated amounts. For example, (0, 0, 100, 50)
  // deflated by (5, 5) becomes (5, 5, 95, 45), which is 90 × 40.
  void DeflateRect(int x, int y) { InflateRect(this, -x, -y); }
};

// GDI objects owned by an object: the handle is deleted with it.
class CGdiObject
{
public:
  CGdiObject() = default;
  // With copying deleted, two objects never hold and delete the same handle.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  // Deletes the handle with the object. GDI cannot delete an object that is still selected into a
  // DC, so it must be deselected first.
  virtual ~CGdiObject() { DeleteObject(); }
  // Public. Assigning it directly skips Attach, so the handle it held before is not deleted.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // A null object returns FALSE and keeps the current handle. This lets each Create call report a
  // failed Win32 creation without losing what was there. Otherwise the old handle is deleted
  // before the new one is taken.
  BOOL Attach(HGDIOBJ object)
  {
    if (!object)
      return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
  }
  // Ownership passes to the caller; this object will no longer delete the handle.
  HGDIOBJ Detach()
  {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
  }
  // Returns FALSE when there is no handle. The handle is cleared even when ::DeleteObject fails,
  // so the destructor never tries it again.
  BOOL DeleteObject()
  {
    if (!m_hObject)
      return FALSE;
    BOOL done = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return done;
  }
};

class CFont : public CGdiObject
{
public:
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  // Goes through Attach, so a failed creation returns FALSE and leaves any previous font in place.
  BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR faceName)
  {
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
  }
};

class CBrush : public CGdiObject
{
public:
  CBrush() = default;
  // On failure, the handle stays null and the brush converts to a null HBRUSH.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  // Lets a CBrush be passed wherever an HBRUSH is expected, as FillRect does below.
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
};

class CPen : public CGdiObject
{
public:
  CPen() = default;
  // As with CBrush, a failed creation leaves the handle null.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
};

// A device context borrowed from its owner (a paint or a draw-item message): never released here.
class CDC
{
public:
  // The DC is only borrowed: nothing here calls ReleaseDC or DeleteDC on it.
  explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
  HDC m_hDC;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  void FillRect(const RECT* rect, HBRUSH brush) { ::FillRect(m_hDC, rect, brush); }
  void FrameRect(const RECT* rect, HBRUSH brush) { ::FrameRect(m_hDC, rect, brush); }
  // The brush is never selected into the DC, so it can be deleted as soon as FillRect returns. It
  // is created and deleted on each call.
  void FillSolidRect(const RECT* rect, COLORREF color)
  {
    CBrush brush(color);
    ::FillRect(m_hDC, rect, brush);
  }
  COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
  COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  // Returns the object selected before. The caller should reselect it before the CFont, CBrush or
  // CPen it replaced is destroyed, because GDI keeps a selected object alive.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop)
  {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
  }
  // A length of −1 means the text is null-terminated. With DT_CALCRECT, Win32 writes the measured
  // size into rect instead of drawing.
  int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format)
  {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
};

// Flags of CWnd::m_nFlags and of RunModalLoop.
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010
// The MLF_ values are bits that can be combined in RunModalLoop's argument. The WF_ values are
// bits of m_nFlags.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

// Base of every object that receives messages through a message map.
class CCmdTarget
{
public:
  CCmdTarget() = default;
  // Deleting copying here also forbids copies of every CWnd, CDialog and CWinApp.
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  // Virtual, so deleting a window or application through a CCmdTarget pointer runs the derived
  // destructors.
  virtual ~CCmdTarget();

  // Runs the first handler of this object's map chain for a command or notification.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
  // Runs the first handler of the map chain for a message; false when no entry matches.
  BOOL DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

protected:
  // The root of every map chain. It is protected so that END_MESSAGE_MAP in a directly derived
  // class can take its address.
  static const AFX_MSGMAP* GetThisMessageMap();
  // Virtual, so a lookup through any base pointer starts at the map of the object's most derived
  // class.
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// A window object. Created through Create/CreateEx (or attached with SubclassWindow), it receives its
// window's messages through WindowProc, which looks in the message map before DefWindowProc.
class CWnd : public CCmdTarget
{
  DECLARE_MESSAGE_MAP()
public:
  CWnd() = default;
  ~CWnd() override;

  // Null while no window is attached. The inline wrappers below pass it to Win32 unchecked.
  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  // Lets a CWnd be passed wherever an HWND is expected.
  operator HWND() const { return GetSafeHwnd(); }

  static CWnd* FromHandlePermanent(HWND window);
  // The object attached to a window; for a window without one, a stand-in object of this thread that
  // only carries the handle (it never owns or destroys the window). Null for a null handle.
  static CWnd* FromHandle(HWND window);

  BOOL Attach(HWND window);
  HWND Detach();
  BOOL SubclassWindow(HWND window);
  HWND UnsubclassWindow();

  // For a child window, idOrMenu carries the control id cast to HMENU, as CreateWindowEx expects.
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                        int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                      UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A parent hands its child's notification to the child here first; true when the child took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
  // Whether this is a frame window (a main application window); false for every other window.
  virtual BOOL IsFrameWnd() const { return FALSE; }
  virtual void PreSubclassWindow();
  // After the window's last message; the object may delete itself here.
  virtual void PostNcDestroy();

  // The message being handled, to the window's default procedure.
  LRESULT Default();
  // The default non-client layout and painting, for message maps that name them.
  void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
  void OnNcPaint() { Default(); }

  afx_msg int OnCreate(LPCREATESTRUCTW cs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnNcDestroy();

  // SendMessage waits until the window has handled the message and returns its result. PostMessage
  // only queues it and returns whether queuing worked.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
  {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
  {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
  }
  // With a null proc, Windows sends WM_TIMER with this id to the window, which reaches OnTimer
  // through ON_WM_TIMER.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
  {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  // Converts the edges to a size. For example, (10, 20, 110, 70) moves the window to (10, 20) at
  // 100 × 50. Coordinates are in the parent's client space for a child window and in screen space
  // for a top-level one.
  void MoveWindow(const RECT& rect, BOOL repaint = TRUE)
  {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
  }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  // A null insertAfter passes a null handle, which is HWND_TOP.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
  {
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
  }
  // Marks the whole client area. With erase TRUE, WM_ERASEBKGND comes before the next WM_PAINT.
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  // Returns the window that had the focus before, through FromHandle.
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  // The control keeps only the handle and does not copy the font. The CFont must therefore outlive
  // the control's use of it. A null font sends a null handle, which makes the control use the
  // system font.
  void SetFont(CFont* font, BOOL redraw = TRUE)
  {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
  }
  // The length excludes the terminator, so GetWindowText's buffer needs one more element.
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  int GetWindowText(LPWSTR out, int size) const { return ::GetWindowTextW(m_hWnd, out, size); }
  // Window styles are 32 bits, so the cast from the LONG_PTR value loses nothing.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPRECT rect) const;
  // Null for a window with no owner.
  CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
  // GA_ROOT follows the parent chain up to the top-level window, and returns the window itself
  // when it is already top-level.
  CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
  // Data exchange of dialogs: nothing to exchange here, so it always succeeds.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  // Owner drawing reflected to the control that asked for it (its DrawItem).
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT key, UINT repeat, UINT flags);

  // Modal loops: the window's own message loop, run until EndModalLoop. The loop shows the window
  // when it starts (MLF_SHOWONIDLE), runs the layer's modal hook (win/WinTest.h) and ends by itself
  // with IDCANCEL when nothing is left to do.
  int m_nFlags = 0;
  int m_nModalResult = -1;
  virtual int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);
  // Keyboard handling before dispatch; true when the message was handled.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // The top-level window that owns a new dialog of `parent` (or of the thread's main window);
  // with `top`, the top-level window to disable while it runs, which is disabled here.
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* top = nullptr);

private:
  WNDPROC m_pfnSuper = nullptr; // the procedure the window had before this object took it over
  // Both friends need m_pfnSuper: the window procedure to pass messages on, and the attachment at
  // creation.
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend void afxAttachCreating(HWND);
};

// The procedure of every window a CWnd owns.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// PreTranslateMessage of the message's window and of each parent up to its top-level window.
BOOL AfxPreTranslateMessage(MSG* msg);

// The thread's main window; the host runs none for a plug-in, so it is null unless one is set.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

// A dialog made from a template of the library. Template 20 is built in: style WS_CAPTION |
// DS_SETFONT, extended style WS_EX_CONTROLPARENT, no controls, at (0, 0), 100 × 100 dialog units,
// caption "Dialog", font "Tahoma" 9 points; it starts hidden.
class CDialog : public CWnd
{
  DECLARE_MESSAGE_MAP()
public:
  CDialog() = default;
  // Only stores the template id and parent; no window exists until Create or DoModal.
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_pParentWnd(parent) {}
  ~CDialog() override;

  UINT m_nIDHelp = 0; // the template id
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr; // the top-level window disabled while the dialog runs modally

  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // Creates the window from the template when it does not exist, runs it modally and destroys it.
  virtual INT_PTR DoModal();
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DWORD GetDefID() const;
  void SetDefID(UINT id);

protected:
  // Disables the owner's top-level window and returns the owner's window.
  virtual HWND PreModal();
  // Enables what PreModal disabled.
  virtual void PostModal();
  // As a CFont member, its handle is deleted when the dialog object is destroyed.
  CFont m_templateFont;
};

// Push buttons of the "Button" class; an owner-drawn one paints through DrawItem.
class CButton : public CWnd
{
public:
  virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual void DrawItem(LPDRAWITEMSTRUCT item);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // BM_GETSTATE returns bits such as BST_PUSHED and BST_FOCUS together with the check state.
  UINT GetState() const { return static_cast<UINT>(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
  void SetState(BOOL pushed) { ::SendMessageW(m_hWnd, BM_SETSTATE, pushed, 0); }
  // BST_UNCHECKED 0, BST_CHECKED 1 or BST_INDETERMINATE 2.
  int GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
  void SetCheck(int check) { ::SendMessageW(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0); }
  // The button type (the BS_ values) sits in the low 16 bits of the window style.
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { ::SendMessageW(m_hWnd, BM_SETSTYLE, style, redraw); }
};

// Text controls of the "Edit" class.
class CEdit : public CWnd
{
public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
  {
    // The control starts with no text, since the window name is null.
    return CWnd::Create(u"Edit", nullptr, style, rect, parent, id);
  }
  // EM_GETSEL stores the start and the position just after the selection's end. For example,
  // selecting "bc" in "abcd" gives 1 and 3.
  void GetSel(int& start, int& end) const
  {
    DWORD s = 0, e = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
  }
  // In Win32, start 0 with end −1 selects all the text. Unless noScroll is set, EM_SCROLLCARET
  // then brings the caret into view.
  void SetSel(int start, int end, BOOL noScroll = FALSE)
  {
    ::SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (!noScroll)
      ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
  }
  // With an empty selection, the text is inserted at the caret. canUndo lets EM_UNDO revert the
  // replacement.
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE)
  {
    ::SendMessageW(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
  }
  BOOL SetReadOnly(BOOL readOnly = TRUE)
  {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0));
  }
  // In Win32, a limit of 0 sets the control's largest allowed length.
  void SetLimitText(UINT limit) { ::SendMessageW(m_hWnd, EM_SETLIMITTEXT, limit, 0); }
  void Cut() { ::SendMessageW(m_hWnd, WM_CUT, 0, 0); }
  void Copy() { ::SendMessageW(m_hWnd, WM_COPY, 0, 0); }
  void Paste() { ::SendMessageW(m_hWnd, WM_PASTE, 0, 0); }
  // Deletes the selection without touching the clipboard, unlike Cut.
  void Clear() { ::SendMessageW(m_hWnd, WM_CLEAR, 0, 0); }
  BOOL Undo() { return static_cast<BOOL>(::SendMessageW(m_hWnd, EM_UNDO, 0, 0)); }
};

// Static texts of the "Static" class.
class CStatic : public CWnd
{
public:
  virtual BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
};

// The application object of a module.
class CWinApp : public CCmdTarget
{
  DECLARE_MESSAGE_MAP()
public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  // Only the pointer is kept, so the string must outlive the application object.
  LPCWSTR m_pszAppName = nullptr;
  // Copied from the module state when the object is built, which also triggers the module's handle
  // lookup.
  HINSTANCE m_hInstance = nullptr;

  // Called once by AfxWinModuleEntry, which passes its result on.
  virtual BOOL InitInstance();
  // Called by AfxWinModuleExit only after a matching entry; its value is returned from there.
  virtual int ExitInstance();
  // Disabled while a modal dialog runs (counted, so nested dialogs balance).
  virtual void EnableModeless(BOOL enable);
  int m_nDisableCount = 0;
};

// One per module, held in the static inside AfxGetModuleState.
struct AFX_MODULE_STATE
{
  // The application most recently constructed in the module. Its destructor clears this only while
  // it is still the current one.
  CWinApp* m_pCurrentWinApp = nullptr;
  // Both handles are set on the first call to the module's base address; the resource handle
  // starts out equal to the instance handle.
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  LPCWSTR m_lpszCurrentAppName = nullptr;
  // Pairs entry and exit, so InitInstance runs once and ExitInstance runs only after an entry.
  bool m_bEntered = false;
};

// Fills the handles lazily on each call until the lookup succeeds. If VirtualQuery fails, the
// handles stay null and the query is repeated on the next call.
__attribute__((visibility("hidden"))) inline AFX_MODULE_STATE* AfxGetModuleState()
{
  static AFX_MODULE_STATE state;
  if (!state.m_hCurrentInstanceHandle) {
    // The module is the one that holds this function's code.
    MEMORY_BASIC_INFORMATION info{};
    // AllocationBase is the start of the allocation that holds this code. For a mapped image, that
    // is the module's load address, the same value Windows uses as its HINSTANCE.
    if (VirtualQuery(reinterpret_cast<LPCVOID>(&AfxGetModuleState), &info, sizeof info))
      state.m_hCurrentInstanceHandle = state.m_hCurrentResourceHandle =
          static_cast<HINSTANCE>(info.AllocationBase);
  }
  return &state;
}
// The same object as AfxGetModuleState, since each module already reaches only its own state.
__attribute__((visibility("hidden"))) inline AFX_MODULE_STATE* AfxGetStaticModuleState()
{
  return AfxGetModuleState();
}
// Evaluates its argument and discards it. No state switch is needed, because each module's code
// already sees its own module state.
#define AFX_MANAGE_STATE(p) (void)(p)

// Null before the module's application is constructed and after it is destroyed.
__attribute__((visibility("hidden"))) inline CWinApp* AfxGetApp()
{
  return AfxGetModuleState()->m_pCurrentWinApp;
}
__attribute__((visibility("hidden"))) inline HINSTANCE AfxGetInstanceHandle()
{
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
}
__attribute__((visibility("hidden"))) inline HINSTANCE AfxGetResourceHandle()
{
  return AfxGetModuleState()->m_hCurrentResourceHandle;
}

// Registers this object as the module's application, so when several are built, the last one wins.
// It also stores the name pointer in the module state.
inline CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName)
{
  AFX_MODULE_STATE* state = AfxGetModuleState();
  state->m_pCurrentWinApp = this;
  state->m_lpszCurrentAppName = appName;
  m_hInstance = state->m_hCurrentInstanceHandle;
}

// A destroyed application that is no longer current leaves the current one registered.
inline CWinApp::~CWinApp()
{
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_pCurrentWinApp == this)
    state->m_pCurrentWinApp = nullptr;
}

// The module's entry: InitInstance of its application once, then ExitInstance at unload.
__attribute__((visibility("hidden"))) inline BOOL AfxWinModuleEntry()
{
  AFX_MODULE_STATE* state = AfxGetModuleState();
  // Repeated calls return TRUE without running InitInstance again.
  if (state->m_bEntered)
    return TRUE;
  // Set before InitInstance runs, so a call made from inside InitInstance returns TRUE instead of
  // recursing.
  state->m_bEntered = true;
  CWinApp* app = state->m_pCurrentWinApp;
  // With no application in the module, entry succeeds with nothing to run.
  return app ? app->InitInstance() : TRUE;
}
__attribute__((visibility("hidden"))) inline int AfxWinModuleExit()
{
  AFX_MODULE_STATE* state = AfxGetModuleState();
  // Without a prior entry, ExitInstance is skipped and the result is 0.
  if (!state->m_bEntered)
    return 0;
  // Cleared before ExitInstance, so a nested or repeated exit does nothing.
  state->m_bEntered = false;
  CWinApp* app = state->m_pCurrentWinApp;
  return app ? app->ExitInstance() : 0;
}
// Objects with static storage in one source file are constructed in order of definition and
// destroyed in reverse. So an entry defined after the application runs InitInstance on a fully
// built application, and runs ExitInstance before the application's destructor.
struct AfxModuleEntry
{
  // The BOOL from InitInstance is discarded here.
  AfxModuleEntry() { AfxWinModuleEntry(); }
  ~AfxModuleEntry() { AfxWinModuleExit(); }
  AfxModuleEntry(const AfxModuleEntry&) = delete;
  AfxModuleEntry& operator=(const AfxModuleEntry&) = delete;
};
