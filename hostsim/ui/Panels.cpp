/*
 * Runs the host's floating panels on Win32 windows and publishes the panel suite over them. create
 * registers both window classes on first use, then builds a hidden owned popup frame with a child
 * content window and stores the panel in a handle table. frameProc finds the panel by its frame,
 * paints the border, title and flyout glyph, and handles the private resize message. Suite size
 * requests are clamped, kept and posted once, then applied later by setContentSize, which resizes
 * both windows and calls the plug-in's size procedure. User actions act on the same panel state
 * directly.
 */
#include "ui/Panels.h"

#include "app/Context.h"
#include "app/Encoding.h"
#include "app/UnicodeStrings.h"
#include "ui/Flyouts.h"
#include "ui/Theme.h"
#include "win/Windows.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace hostsim {

namespace hostsimPanels_detail {

// These class names are registered once by registerClass and shared by every panel's frame and
// content windows.
const char16_t* const kFrameClass = u"hostsim.PanelFrame";
const char16_t* const kContentClass = u"hostsim.PanelContent";
// Posted to a frame: apply the panel's pending size.
const UINT kApplySizeMessage = WM_APP + 0x50;
// A panel without a maximum of its own grows this far.
const double kUnbounded = 100000.0;

// Rounds half away from zero, so 120.5 units give 121 pixels and 120.4 give 120.
int pixels(double units)
{
  return static_cast<int>(std::lround(units));
}

struct FrameColors
{
  COLORREF border;
  COLORREF titleBar;
  COLORREF titleText;
  COLORREF glyph;
};

// With no current application, or a theme that is not dark, the frame uses the light colors.
FrameColors frameColors()
{
  HostApp* app = HostApp::current();
  if (app && app->area<Theme>().isDark())
    return {RGB(24, 24, 24), RGB(50, 50, 50), RGB(222, 222, 222), RGB(170, 170, 170)};
  return {RGB(150, 150, 150), RGB(222, 222, 222), RGB(30, 30, 30), RGB(90, 90, 90)};
}

void fill(HDC dc, const RECT& rect, COLORREF color)
{
  // A brush is made and freed for each fill, so nothing is held between paints.
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// The border, the title bar with the title at its left and the flyout button (three short bars) at its
// right; the content window covers the rest.
void paintFrame(HWND frame, const std::string& title)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame, &ps);
  if (!dc)
    return;
  RECT client;
  GetClientRect(frame, &client);
  const FrameColors colors = frameColors();
  // The whole client area is filled with the border color first, and the bar is then inset by
  // kBorder, so a one-pixel edge of that fill remains around it.
  fill(dc, client, colors.border);
  RECT bar{Panels::kBorder, Panels::kBorder, client.right - Panels::kBorder,
           Panels::kBorder + Panels::kTitleHeight};
  fill(dc, bar, colors.titleBar);

  // A negative height asks for a 12-unit character height rather than cell height. The old font is
  // selected back before deleting, because a GDI object must not be deleted while selected into a
  // device context.
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colors.titleText);
  // The text stops 28 pixels short of the bar's right end, leaving room for the 12-pixel glyph
  // that starts 20 pixels from it; longer titles end in an ellipsis.
  RECT text{bar.left + 8, bar.top, bar.right - 28, bar.bottom};
  const std::u16string wide = utf8ToUtf16(title);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DeleteObject(font);

  const int glyphLeft = bar.right - 20;
  // Three one-pixel bars four rows apart span nine rows; with the 28-pixel title bar the glyph
  // starts (28 - 9) / 2 = 9 rows below the bar's top.
  const int glyphTop = bar.top + (Panels::kTitleHeight - 9) / 2;
  for (int i = 0; i < 3; ++i) {
    RECT line{glyphLeft, glyphTop + 4 * i, glyphLeft + 12, glyphTop + 4 * i + 1};
    fill(dc, line, colors.glyph);
  }
  EndPaint(frame, &ps);
}

LRESULT CALLBACK frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
  HostApp* app = HostApp::current();
  // Messages sent while CreateWindowExW is still running find no panel, because stored.frame is
  // set only when it returns; those go to DefWindowProcW.
  Panels::Panel* panel = app ? app->area<Panels>().findByFrame(frame) : nullptr;
  if (message == kApplySizeMessage) {
    if (panel)
      app->area<Panels>().applyPendingSize(panel->handle);
    return 0;
  }
  // A frame that no panel owns is painted by DefWindowProcW.
  if (message == WM_PAINT && panel) {
    paintFrame(frame, panel->title);
    return 0;
  }
  return DefWindowProcW(frame, message, wParam, lParam);
}

void registerClass(const char16_t* name, WNDPROC proc)
{
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // Registration is skipped when the class already exists, so create can call this for every
  // panel.
  if (GetClassInfoExW(nullptr, name, &existing))
    return;
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof(cls);
  cls.lpfnWndProc = proc;
  cls.lpszClassName = name;
  RegisterClassExW(&cls);
}

} // namespace hostsimPanels_detail

Panels::Panels(HostApp& app) : app_(app) {}

Panels::~Panels()
{
  // Panels the plug-in left behind go with the application.
  panels_.forEach([](PanelRef, Panel& panel) {
    // IsWindow skips frame handles that no longer name a window.
    if (panel.frame && IsWindow(panel.frame))
      DestroyWindow(panel.frame);
  });
}

PanelRef Panels::create(const std::string& identifier, const std::string& title, int32_t stateCount,
                        const SizeRecord& minimum, bool resizable, FlyoutMenuRef flyout, void* userData)
{
  using namespace hostsimPanels_detail;
  registerClass(kFrameClass, &frameProc);
  registerClass(kContentClass, &DefWindowProcW);
  Panel panel;
  panel.handle = app_.mintHandle<PanelRef>();
  panel.identifier = identifier;
  panel.title = title;
  panel.stateCount = stateCount;
  panel.resizable = resizable;
  panel.userData = userData;
  panel.flyout = flyout;
  panel.minimum = minimum;
  // A panel that is not resizable gets its minimum as its maximum, so clamp pins every request to
  // the minimum: with minimum 200 x 100, a request for 300 x 50 becomes 200 x 100.
  panel.maximum = resizable ? SizeRecord{kUnbounded, kUnbounded} : minimum;
  panel.size = minimum;
  HWND owner = reinterpret_cast<HWND>(app_.area<Context>().mainWindow());
  // The panel is moved into the table before its windows exist; frame and content are written to
  // the stored entry, the one findByFrame searches.
  Panel& stored = panels_.add(panel.handle, std::move(panel));
  // Created hidden; the frame is drawn by the host, the content window is the plug-in's. The frame
  // carries the title as its text, so that the panel is found by it like any other window.
  stored.frame = CreateWindowExW(WS_EX_TOOLWINDOW, kFrameClass, utf8ToUtf16(stored.title).c_str(),
                                 WS_POPUP | WS_CLIPCHILDREN, 0, 0, pixels(minimum.width) + kExtraWidth,
                                 pixels(minimum.height) + kExtraHeight, owner, nullptr, nullptr, nullptr);
  // The frame is kExtraWidth wider and kExtraHeight taller than the content: a 200 x 100 minimum
  // gives a 202 x 130 frame with the content at (1, 29). The content is a visible child, so it
  // shows whenever the frame does.
  stored.content = CreateWindowExW(0, kContentClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, kBorder,
                                   kBorder + kTitleHeight, pixels(minimum.width), pixels(minimum.height),
                                   stored.frame, nullptr, nullptr, nullptr);
  return stored.handle;
}

Panels::Panel* Panels::findByTitle(const std::string& title) const
{
  Panel* found = nullptr;
  // The first panel in table order with the title wins, so with repeated titles the window menu
  // toggles only the first.
  panels_.forEach([&](PanelRef, Panel& panel) {
    if (!found && panel.title == title)
      found = &panel;
  });
  return found;
}

Panels::Panel* Panels::findByFrame(HWND frame) const
{
  Panel* found = nullptr;
  panels_.forEach([&](PanelRef, Panel& panel) {
    // A null frame never matches, so a panel whose frame creation failed is not found by it.
    if (frame && panel.frame == frame)
      found = &panel;
  });
  return found;
}

std::vector<Panels::Panel*> Panels::panels() const
{
  std::vector<Panel*> all;
  panels_.forEach([&](PanelRef, Panel& panel) { all.push_back(&panel); });
  return all;
}

HostErr Panels::show(PanelRef handle, bool show)
{
  Panel* panel = find(handle);
  if (!panel)
    return kHostErrBadParameter;
  // Returning early when nothing changes means the visibility procedure runs only on a real
  // change.
  if (panel->shown == show)
    return kHostNoErr;
  panel->shown = show;
  // A floating panel is shown without taking the activation, as a drawing host's panels are.
  ShowWindow(panel->frame, show ? SW_SHOWNA : SW_HIDE);
  if (panel->visibilityProc)
    panel->visibilityProc(handle, show ? 1 : 0);
  return kHostNoErr;
}

SizeRecord Panels::clamp(const Panel& panel, const SizeRecord& size) const
{
  // The minimum is applied before the maximum, so when the minimum exceeds the maximum the maximum
  // wins: minimum 200, maximum 150, request 300 gives 150.
  return {std::min(std::max(size.width, panel.minimum.width), panel.maximum.width),
          std::min(std::max(size.height, panel.minimum.height), panel.maximum.height)};
}

HostErr Panels::requestSize(PanelRef handle, const SizeRecord& size)
{
  Panel* panel = find(handle);
  // Written as !(x >= 0) so that NaN is refused along with negative sizes.
  if (!panel || !(size.width >= 0) || !(size.height >= 0))
    return kHostErrBadParameter;
  const bool posted = panel->sizePending;
  panel->pendingSize = clamp(*panel, size);
  panel->sizePending = true;
  // Only the first request since the last apply posts the message. Later ones overwrite
  // pendingSize, so requests for 300 then 400 before the loop turns leave one message that applies
  // 400.
  if (!posted)
    PostMessageW(panel->frame, hostsimPanels_detail::kApplySizeMessage, 0, 0);
  return kHostNoErr;
}

void Panels::applyPendingSize(PanelRef handle)
{
  Panel* panel = find(handle);
  if (!panel || !panel->sizePending)
    return;
  // The flag is cleared before the resize, so a request made from inside the size procedure posts
  // a fresh message.
  panel->sizePending = false;
  setContentSize(*panel, panel->pendingSize);
}

void Panels::setContentSize(Panel& panel, const SizeRecord& size)
{
  using namespace hostsimPanels_detail;
  // An unchanged size neither repaints nor calls the size procedure.
  if (size.width == panel.size.width && size.height == panel.size.height)
    return;
  panel.size = size;
  SetWindowPos(panel.frame, nullptr, 0, 0, pixels(size.width) + kExtraWidth,
               pixels(size.height) + kExtraHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(panel.content, kBorder, kBorder + kTitleHeight, pixels(size.width), pixels(size.height), TRUE);
  // The frame is invalidated so the title bar and the glyph near its right edge are redrawn at the
  // new width.
  InvalidateRect(panel.frame, nullptr, TRUE);
  if (panel.sizeChangedProc)
    panel.sizeChangedProc(panel.handle);
}

HostErr Panels::move(PanelRef handle, int32_t x, int32_t y)
{
  Panel* panel = find(handle);
  if (!panel)
    return kHostErrBadParameter;
  // The position is the frame's top-left corner, not the content's; for a popup window it is in
  // screen coordinates.
  SetWindowPos(panel->frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return kHostNoErr;
}

HostErr Panels::destroy(PanelRef handle)
{
  Panel* panel = find(handle);
  if (!panel)
    return kHostErrBadParameter;
  if (panel->frame && IsWindow(panel->frame))
    DestroyWindow(panel->frame);
  // The entry is removed only after the window is destroyed, so frameProc can still find the panel
  // while DestroyWindow sends its messages.
  panels_.remove(handle);
  return kHostNoErr;
}

bool Panels::chooseWindowMenuItem(const std::string& title)
{
  Panel* panel = findByTitle(title);
  if (!panel)
    return false;
  // Going through show runs the visibility procedure but leaves showCalls and hideCalls untouched;
  // only the suite's showPanel counts.
  show(panel->handle, !panel->shown);
  return true;
}

bool Panels::userResize(PanelRef handle, const SizeRecord& size)
{
  Panel* panel = find(handle);
  if (!panel || !panel->resizable)
    return false;
  // Unlike requestSize, the user's size is applied at once. Any pending request stays in place and
  // will overwrite it when applied.
  setContentSize(*panel, clamp(*panel, size));
  return true;
}

bool Panels::openFlyout(PanelRef handle)
{
  Panel* panel = find(handle);
  if (!panel || !panel->flyout)
    return false;
  // True is returned even without a pre-open procedure, as long as the panel has a flyout menu.
  if (panel->flyoutPreOpenProc)
    panel->flyoutPreOpenProc(handle);
  return true;
}

bool Panels::chooseFlyoutItem(PanelRef handle, int32_t itemId)
{
  Panel* panel = find(handle);
  Flyouts::Menu* menu = panel ? app_.area<Flyouts>().find(panel->flyout) : nullptr;
  const Flyouts::Item* item = menu ? menu->item(itemId) : nullptr;
  // Separators and disabled items cannot be chosen, and a panel without a flyout menu finds no
  // item.
  if (!item || item->separator || !item->enabled)
    return false;
  if (panel->flyoutItemProc)
    panel->flyoutItemProc(handle, itemId);
  return true;
}

std::vector<Panels::WindowMenuEntry> Panels::windowMenu() const
{
  std::vector<WindowMenuEntry> entries;
  // Entries follow table order, one per panel, even when titles repeat.
  panels_.forEach([&](PanelRef, const Panel& panel) { entries.push_back({panel.title, panel.shown}); });
  return entries;
}

void Panels::report(std::ostream& out) const
{
  // Nothing at all is written while no panel is live.
  if (!panels_.liveCount())
    return;
  out << "Panels: " << panels_.liveCount() << "\n";
  panels_.forEach([&](PanelRef, const Panel& panel) {
    out << "  \"" << panel.title << "\" " << (panel.shown ? "shown" : "hidden") << ", " << panel.size.width
        << " x " << panel.size.height << "\n";
  });
}

namespace hostsimPanels_detail {

Panels& panels()
{
  return HostApp::instance().area<Panels>();
}

// The size arguments of the suite, refused when null or not a number.
bool validSize(const SizeRecord* size)
{
  // isfinite rejects NaN and both infinities; negative values pass here and are left to the
  // callers.
  return size && std::isfinite(size->width) && std::isfinite(size->height);
}

HostErr createPanel(PluginRef plugin, HostString identifier, HostString title, int32_t stateCount,
                    const SizeRecord* minimumSize, bool8 resizable, FlyoutMenuRef flyout, void* userData,
                    PanelRef* outPanel)
{
  HostApp& app = HostApp::instance();
  // Only the plug-in reference the application holds is accepted; stateCount is taken as given.
  if (!outPanel || !plugin || plugin != app.pluginRef() || !validSize(minimumSize))
    return kHostErrBadParameter;
  UnicodeStrings& strings = app.area<UnicodeStrings>();
  *outPanel = panels().create(strings.utf8(identifier), strings.utf8(title), stateCount, *minimumSize,
                              resizable != 0, flyout, userData);
  return kHostNoErr;
}

HostErr getPanelPlatformWindow(PanelRef handle, PlatformWindow* outWindow)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !outWindow)
    return kHostErrBadParameter;
  *outWindow = reinterpret_cast<PlatformWindow>(panel->content);
  return kHostNoErr;
}

HostErr showPanel(PanelRef handle, bool8 show)
{
  Panels::Panel* panel = panels().find(handle);
  // Counting happens before show runs, so a call that leaves the visibility unchanged still
  // counts; an unknown handle is not counted.
  if (panel)
    ++(show ? panel->showCalls : panel->hideCalls);
  return panels().show(handle, show != 0);
}

HostErr isPanelShown(PanelRef handle, bool8* outShown)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !outShown)
    return kHostErrBadParameter;
  *outShown = panel->shown ? 1 : 0;
  return kHostNoErr;
}

HostErr getPanelUserData(PanelRef handle, void** outUserData)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !outUserData)
    return kHostErrBadParameter;
  *outUserData = panel->userData;
  return kHostNoErr;
}

HostErr setPanelIconResourceIds(PanelRef handle, const uint32_t* lightIds, int32_t lightCount,
                                const uint32_t* darkIds, int32_t darkCount)
{
  Panels::Panel* panel = panels().find(handle);
  // Each theme needs one to four resource ids, and a valid call replaces any earlier ids.
  if (!panel || !lightIds || !darkIds || lightCount < 1 || lightCount > 4 || darkCount < 1 || darkCount > 4)
    return kHostErrBadParameter;
  panel->lightIcons.assign(lightIds, lightIds + lightCount);
  panel->darkIcons.assign(darkIds, darkIds + darkCount);
  return kHostNoErr;
}

// Reads one size of a panel.
HostErr readSize(PanelRef handle, SizeRecord* outSize, SizeRecord Panels::Panel::*field)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !outSize)
    return kHostErrBadParameter;
  *outSize = panel->*field;
  return kHostNoErr;
}

HostErr getPanelSize(PanelRef handle, SizeRecord* outSize)
{
  return readSize(handle, outSize, &Panels::Panel::size);
}

HostErr getPanelMinimumSize(PanelRef handle, SizeRecord* outSize)
{
  return readSize(handle, outSize, &Panels::Panel::minimum);
}

HostErr getPanelMaximumSize(PanelRef handle, SizeRecord* outSize)
{
  return readSize(handle, outSize, &Panels::Panel::maximum);
}

HostErr setPanelMinimumSize(PanelRef handle, const SizeRecord* size)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !validSize(size))
    return kHostErrBadParameter;
  // New bounds are not applied to the shown size; they take effect at the next requestSize or
  // userResize.
  panel->minimum = *size;
  return kHostNoErr;
}

HostErr setPanelMaximumSize(PanelRef handle, const SizeRecord* size)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel || !validSize(size))
    return kHostErrBadParameter;
  panel->maximum = *size;
  return kHostNoErr;
}

HostErr setPanelSize(PanelRef handle, const SizeRecord* size)
{
  if (!validSize(size))
    return kHostErrBadParameter;
  // Success means the size is kept, not yet shown; the applied size reaches the plug-in through
  // its size procedure on a later turn.
  return panels().requestSize(handle, *size);
}

HostErr setPanelFlyoutMenu(PanelRef handle, FlyoutMenuRef menu)
{
  Panels::Panel* panel = panels().find(handle);
  // A null menu clears the flyout, after which openFlyout and chooseFlyoutItem return false. A
  // non-null menu must be known to the flyout area.
  if (!panel || (menu && !HostApp::instance().area<Flyouts>().find(menu)))
    return kHostErrBadParameter;
  panel->flyout = menu;
  return kHostNoErr;
}

HostErr movePanel(PanelRef handle, int32_t x, int32_t y)
{
  return panels().move(handle, x, y);
}

// Stores one procedure of a panel.
template <class Proc> HostErr storeProc(PanelRef handle, Proc proc, Proc Panels::Panel::*field)
{
  Panels::Panel* panel = panels().find(handle);
  if (!panel)
    return kHostErrBadParameter;
  // A null procedure is stored as well, which turns that notification off.
  panel->*field = proc;
  return kHostNoErr;
}

HostErr setPanelFlyoutPreOpenProc(PanelRef handle, PanelFlyoutPreOpenProc proc)
{
  return storeProc(handle, proc, &Panels::Panel::flyoutPreOpenProc);
}

HostErr setPanelFlyoutItemProc(PanelRef handle, PanelFlyoutItemProc proc)
{
  return storeProc(handle, proc, &Panels::Panel::flyoutItemProc);
}

HostErr setPanelVisibilityProc(PanelRef handle, PanelVisibilityProc proc)
{
  return storeProc(handle, proc, &Panels::Panel::visibilityProc);
}

HostErr setPanelSizeChangedProc(PanelRef handle, PanelSizeChangedProc proc)
{
  return storeProc(handle, proc, &Panels::Panel::sizeChangedProc);
}

HostErr destroyPanel(PanelRef handle)
{
  return panels().destroy(handle);
}

void install(HostApp& app)
{
  auto& suite = app.publishSuite<PanelSuite>(kPanelSuiteName, kPanelSuiteVersion);
  suite.createPanel = &createPanel;
  suite.getPanelPlatformWindow = &getPanelPlatformWindow;
  suite.showPanel = &showPanel;
  suite.isPanelShown = &isPanelShown;
  suite.getPanelUserData = &getPanelUserData;
  suite.setPanelIconResourceIds = &setPanelIconResourceIds;
  suite.getPanelSize = &getPanelSize;
  suite.setPanelMinimumSize = &setPanelMinimumSize;
  suite.getPanelMinimumSize = &getPanelMinimumSize;
  suite.setPanelMaximumSize = &setPanelMaximumSize;
  suite.getPanelMaximumSize = &getPanelMaximumSize;
  suite.setPanelSize = &setPanelSize;
  suite.setPanelFlyoutMenu = &setPanelFlyoutMenu;
  suite.movePanel = &movePanel;
  suite.setPanelFlyoutPreOpenProc = &setPanelFlyoutPreOpenProc;
  suite.setPanelFlyoutItemProc = &setPanelFlyoutItemProc;
  suite.setPanelVisibilityProc = &setPanelVisibilityProc;
  suite.setPanelSizeChangedProc = &setPanelSizeChangedProc;
  suite.destroyPanel = &destroyPanel;
}

const AreaInstaller installer(320, &install);

} // namespace hostsimPanels_detail

} // namespace hostsim
