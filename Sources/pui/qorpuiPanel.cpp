/*
 * Wraps one host panel and keeps three things in step with it: the host's panel handle, reached
 * through the panel suite; a content view placed inside the host's panel window; and the pixel
 * size of that view. Sizes are kept in units and converted to pixels through uiScale. A size set
 * by the program is applied to the view later, by polling every 0.02 s until the host has resized
 * its window. The host's notifications arrive at static procedures, which find the Panel again
 * through fromHost and run the client callbacks from the five slots. The flyout menu is rebuilt
 * from a borrowed PopupMenu, and hostItemIds_ maps host item ids back to entry identifiers.
 */
#include "pui/qorpuiPanel.h"

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipScheduledCallbackHelper.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "geo/qorgeoNumeric.h"
#include "plat/qorplatCallbackScheduler.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiConstants.h"
#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWinMfcView.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qor {
namespace pui {

const PanelSuite* panelSuite = nullptr;
const PanelFlyoutMenuSuite* panelFlyoutMenuSuite = nullptr;

namespace qorpuiPanel_detail {

UiGlobals* uiGlobals()
{
  // Null when no plugin instance exists, so the global panel list and the next panel position are
  // then simply skipped.
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

int round(double value)
{
  return static_cast<int>(geo::roundToInt(value));
}

SizeRecord record(const aip::Size& size)
{
  return SizeRecord{size.width, size.height};
}

bool sameWithin(const aip::Size& a, const aip::Size& b)
{
  // The 0.01 tolerance absorbs rounding between units and pixels; resizeView uses the same
  // comparison to decide whether the host has applied a size yet.
  return std::fabs(a.width - b.width) <= 0.01 && std::fabs(a.height - b.height) <= 0.01;
}

// The poll interval of the deferred view resize, which waits until the host has applied the new size.
const double resizePollDelay = 0.02;

// One icon list of the host: the scale-1 id, then scale 2, 1.5 and 3 as far as they are given.
std::vector<uint32_t> iconList(const uint16_t* group)
{
  // Example: light ids {10, 11, 12, 0, 0} give {10, 12, 11}; ids {10, 0, 0, 0, 0} give {10},
  // because without a scale-2 id nothing else is listed.
  if (group[2] == 0)
    return {group[0]};
  if (group[1] != 0 && group[3] != 0)
    return {group[0], group[2], group[1], group[3]};
  if (group[1] != 0)
    return {group[0], group[2], group[1]};
  return {group[0], group[2]};
}

} // namespace qorpuiPanel_detail

Panel::Panel(const std::string& title, const aip::Size& size, bool resizableHorizontally,
             bool resizableVertically, const PanelIconIds& iconIds)
    : resizableHorizontally_(resizableHorizontally), resizableVertically_(resizableVertically), size_(size)
{
  using namespace qorpuiPanel_detail;
  // The slots are registered first, so that the callbacks the host can call back into are known to
  // the slot set for the whole life of the panel.
  enterCallbackSlots(callbackSlots().data(), callbackSlots().size());
  aip::acquireSuite(panelSuite, kPanelSuiteName, kPanelSuiteVersion);
  aip::acquireSuite(panelFlyoutMenuSuite, kPanelFlyoutMenuSuiteName, kPanelFlyoutMenuSuiteVersion);
  aip::acquireSuite(aip::unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);

  if (panelSuite) {
    aip::BasePlugin* plugin = aip::BasePlugin::instance();
    ai::HostUnicodeString name = aip::utf8ToHostString(title);
    ai::HostUnicodeString caption = aip::utf8ToHostString(title);
    const SizeRecord minimum = record(size);
    // The Panel is handed to the host here; the static procedures recover it from the panel's user
    // data in fromHost. A nonzero result means the host failed, and the handle is reset to null.
    if (panelSuite->createPanel(plugin ? plugin->pluginRef() : nullptr, name.handle(), caption.handle(), 1,
                                &minimum, resizableHorizontally || resizableVertically, nullptr, this,
                                &hostPanel_) != 0)
      hostPanel_ = nullptr;
  }
  // A panel the host refused goes through the same calls; the host answers them with an error.
  if (panelSuite) {
    // The second five ids belong to the dark interface.
    std::vector<uint32_t> light = iconList(iconIds.ids);
    std::vector<uint32_t> dark = iconList(iconIds.ids + 5);
    panelSuite->setPanelIconResourceIds(hostPanel_, light.data(), static_cast<int32_t>(light.size()),
                                        dark.data(), static_cast<int32_t>(dark.size()));
    const SizeRecord minimum = record(size);
    panelSuite->setPanelMinimumSize(hostPanel_, &minimum);
    // On an axis that is not resizable, the maximum stays equal to the minimum, which fixes the
    // panel's size along that axis.
    SizeRecord maximum = minimum;
    if (resizableHorizontally)
      maximum.width = 6000.0;
    if (resizableVertically)
      maximum.height = 3000.0;
    panelSuite->setPanelMaximumSize(hostPanel_, &maximum);
    panelSuite->setPanelFlyoutPreOpenProc(hostPanel_, &Panel::onFlyoutPreOpen);
    panelSuite->setPanelFlyoutItemProc(hostPanel_, &Panel::onFlyoutItem);
    panelSuite->setPanelVisibilityProc(hostPanel_, &Panel::onVisibilityChanged);
    panelSuite->setPanelSizeChangedProc(hostPanel_, &Panel::onSizeChanged);
  }

  // The content view fills the host's panel window.
  lastPlatformSize_ = aip::Size(0.0, 0.0);
  PlatformWindow hostWindow = nullptr;
  SizeRecord hostSize{0.0, 0.0};
  if (panelSuite) {
    panelSuite->getPanelPlatformWindow(hostPanel_, &hostWindow);
    panelSuite->getPanelSize(hostPanel_, &hostSize);
  }
  auto* view = new WinMfcView();
  // The view is created at the host window's current pixel size. If creation fails, the Window
  // below is built with a null view.
  if (!view->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                      round(hostSize.width), round(hostSize.height), reinterpret_cast<HWND>(hostWindow),
                      nullptr)) {
    delete view;
    view = nullptr;
  }

  // Each new panel sits 30 pixels right of and below the one before.
  if (panelSuite) {
    aip::Point position(200.0, 200.0);
    if (UiGlobals* globals = uiGlobals()) {
      // The shared position moves 30 units further on each panel creation, and the new panel takes
      // the moved value. Without UI globals, every panel opens at 200, 200.
      globals->nextPanelPosition =
          aip::Point(globals->nextPanelPosition.x + 30.0, globals->nextPanelPosition.y + 30.0);
      position = globals->nextPanelPosition;
    }
    panelSuite->movePanel(hostPanel_, round(position.x), round(position.y));
  }

  window_ = new Window(view);
  if (view) {
    ::SetPropA(view->m_hWnd, windowIdProperty.c_str(), this);
    view->windowLink = window_;
  }
  // Kind 1 is the panel kind; comboItemHeight, for example, gives pop-up menu items 14 units in
  // windows of this kind.
  window_->setKind(1);
  if (UiGlobals* globals = uiGlobals())
    globals->panels.pushBack(this);
}

Panel::~Panel()
{
  // Leaving the global list first keeps adjustPanelsBrightness from reaching a panel that is being
  // destroyed.
  if (UiGlobals* globals = qorpuiPanel_detail::uiGlobals())
    globals->panels.remove(this);
  // No resize may reach the panel once it is gone.
  if (resizeTimer_)
    plat::cancelScheduledCallback(resizeTimer_);
  resizeTimer_ = 0;
  if (hostFlyoutMenu_ && panelFlyoutMenuSuite)
    panelFlyoutMenuSuite->destroyFlyoutMenu(hostFlyoutMenu_);
  hostFlyoutMenu_ = nullptr;
  flyoutEntries_ = nullptr;
  // The slots end before the window goes, so no callback is reached through them while the rest is
  // torn down.
  endCallbackSlots(callbackSlots().data(), callbackSlots().size());
  // The view goes before the host's window that holds it: destroying the host's window first would
  // take the view (which deletes itself) along while the platform window still points at it.
  delete window_;
  window_ = nullptr;
  if (panelSuite)
    panelSuite->destroyPanel(hostPanel_);
  hostPanel_ = nullptr;
}

void Panel::show()
{
  if (panelSuite)
    panelSuite->showPanel(hostPanel_, 1);
}

void Panel::hide()
{
  if (!panelSuite)
    return;
  panelSuite->showPanel(hostPanel_, 0);
  panelSuite->showPanel(hostPanel_, 0);
}

bool Panel::isShown() const
{
  bool8 shown = 0;
  // Shown only when the query succeeds (returns 0) and reports a nonzero value; without a panel
  // suite the panel counts as hidden.
  return panelSuite && panelSuite->isPanelShown(hostPanel_, &shown) == 0 && shown;
}

void Panel::setShown(bool shown)
{
  if (shown)
    show();
  else
    hide();
}

void Panel::toggle()
{
  setShown(!isShown());
}

utils::List<Widget*>* Panel::widgets() const
{
  return window_ ? window_->widgets() : nullptr;
}

void Panel::addWidget(Widget* widget)
{
  if (!widget || !window_)
    return;
  // A widget that is already present is not added a second time.
  if (!window_->widgets()->contains(widget))
    window_->addWidget(widget);
}

void Panel::removeWidget(Widget* widget)
{
  if (widget && window_ && window_->widgets()->contains(widget))
    window_->removeWidget(widget);
}

double Panel::uiScale() const
{
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app || !app->isUIScaled())
    return 1.0;
  double step = window_ ? window_->dpiStep() : 1.0;
  // Example: a step of 1.25 is replaced by the host's snap factor, while a step of 1.5 or 2 is
  // kept as it is.
  if (step > 1.01 && step < 1.49)
    step = app->snapUIScaleFactor();
  return step;
}

aip::Rect Panel::platformFrame() const
{
  PlatformWindow hostWindow = nullptr;
  // Every failure falls back to the stored unit size at origin 0, 0, without scaling.
  if (!panelSuite || panelSuite->getPanelPlatformWindow(hostPanel_, &hostWindow) != 0 || !hostWindow ||
      !::IsWindow(reinterpret_cast<HWND>(hostWindow)))
    return aip::Rect(0.0, 0.0, size_.width, size_.height);
  // The frame is measured on the parent of the host's panel window.
  HWND parent = ::GetParent(reinterpret_cast<HWND>(hostWindow));
  if (!parent || !::IsWindow(parent))
    return aip::Rect(0.0, 0.0, size_.width, size_.height);
  RECT r;
  ::GetWindowRect(parent, &r);
  aip::Rect frame(r);
  const double scale = uiScale();
  if (isShown()) {
    // Example: at scale 2, a parent window of 404 x 460 pixels gives a frame of 400 x 400 pixels.
    frame.size.width -= qorpuiPanel_detail::round(2.0 * scale);
    frame.size.height -= qorpuiPanel_detail::round(30.0 * scale);
  } else {
    // A hidden panel reports its stored size converted to pixels, because the window's
    // measurements are not used then.
    frame.size = aip::Size(size_.width * scale, size_.height * scale);
  }
  return frame;
}

aip::Rect Panel::frame() const
{
  aip::Rect frame = platformFrame();
  if (isShown()) {
    const double scale = uiScale();
    // Example: a shown frame of 300 x 450 pixels at scale 1.5 becomes 200 x 300 units.
    frame.size = aip::Size(frame.size.width / scale, frame.size.height / scale);
  } else {
    frame.size = size_;
  }
  return frame;
}

void Panel::setSize(const aip::Size& size)
{
  size_ = size;
  // The pixel size is captured before the host is asked for the new size, so that resizeView can
  // tell when the host's window has actually changed.
  lastPlatformSize_ = platformFrame().size;
  if (panelSuite) {
    const SizeRecord asked = qorpuiPanel_detail::record(size);
    panelSuite->setPanelSize(hostPanel_, &asked);
  }
  const double scale = uiScale();
  // Example: at scale 1.5, a size of 200 x 300 units means 300 x 450 pixels. If the view already
  // measures that, nothing is scheduled; otherwise the deferred resize starts polling.
  if (!qorpuiPanel_detail::sameWithin(lastPlatformSize_, aip::Size(size.width * scale, size.height * scale)))
    scheduleViewResize();
}

void Panel::setHeight(double height)
{
  // The width is kept from the current frame in units.
  setSize(aip::Size(frame().size.width, height));
}

void Panel::setFrame(const aip::Rect& frame)
{
  size_ = frame.size;
  lastPlatformSize_ = platformFrame().size;
  if (panelSuite) {
    const SizeRecord asked = qorpuiPanel_detail::record(frame.size);
    panelSuite->setPanelSize(hostPanel_, &asked);
    panelSuite->movePanel(hostPanel_, qorpuiPanel_detail::round(frame.origin.x),
                          qorpuiPanel_detail::round(frame.origin.y));
  }
  const double scale = uiScale();
  if (!qorpuiPanel_detail::sameWithin(lastPlatformSize_,
                                      aip::Size(frame.size.width * scale, frame.size.height * scale)))
    scheduleViewResize();
}

aip::Size Panel::minimumSize() const
{
  SizeRecord size{};
  // When the query fails or the host panel is missing, the current size in units is returned
  // instead.
  if (hostPanel_ && panelSuite && panelSuite->getPanelMinimumSize(hostPanel_, &size) == 0)
    return aip::Size(size.width, size.height);
  return frame().size;
}

aip::Size Panel::maximumSize() const
{
  SizeRecord size{};
  if (hostPanel_ && panelSuite && panelSuite->getPanelMaximumSize(hostPanel_, &size) == 0)
    return aip::Size(size.width, size.height);
  return frame().size;
}

void Panel::setMinimumSize(const aip::Size& size)
{
  // Ignored for a panel fixed on both axes, whose limits were set once in the constructor.
  if (!hostPanel_ || !panelSuite || !(resizableHorizontally_ || resizableVertically_))
    return;
  const SizeRecord limit = qorpuiPanel_detail::record(size);
  panelSuite->setPanelMinimumSize(hostPanel_, &limit);
}

void Panel::setMaximumSize(const aip::Size& size)
{
  if (!hostPanel_ || !panelSuite || !(resizableHorizontally_ || resizableVertically_))
    return;
  const SizeRecord limit = qorpuiPanel_detail::record(size);
  panelSuite->setPanelMaximumSize(hostPanel_, &limit);
}

std::array<utils::Callback**, 5> Panel::callbackSlots()
{
  return {&flyoutCallback_, &flyoutPreOpenCallback_, &shownCallback_, &hiddenCallback_, &resizeCallback_};
}

void Panel::replace(utils::Callback*& slot, utils::Callback* callback)
{
  // One object may answer several notifications: another slot may still hold the one replaced here.
  replaceOwnedCallback(slot, callback);
}

void Panel::setShownCallback(utils::Callback* callback)
{
  replace(shownCallback_, callback);
}

void Panel::setHiddenCallback(utils::Callback* callback)
{
  replace(hiddenCallback_, callback);
}

void Panel::setResizeCallback(utils::Callback* callback)
{
  replace(resizeCallback_, callback);
}

void Panel::setFlyoutCallback(utils::Callback* callback)
{
  // Ignored while no flyout is set; the slot keeps its previous callback.
  if (flyoutEntries_)
    replace(flyoutCallback_, callback);
}

void Panel::setFlyoutPreOpenCallback(utils::Callback* callback)
{
  if (flyoutEntries_)
    replace(flyoutPreOpenCallback_, callback);
}

void Panel::appendFlyoutItems()
{
  // Host item k (counting from 1) corresponds to hostItemIds_[k - 1]. A null entry still takes a
  // position in the list, with an empty id.
  hostItemIds_.clear();
  int32_t k = 0;
  for (BaseEntryData* entry : *flyoutEntries_->entries()) {
    ++k;
    hostItemIds_.push_back(entry ? entry->id() : std::string());
    if (!entry)
      continue;
    // An entry whose text equals the separator text becomes a host separator rather than a
    // selectable item.
    if (entry->text() == PopupMenu::separatorText) {
      panelFlyoutMenuSuite->appendFlyoutSeparator(hostFlyoutMenu_, k);
      continue;
    }
    ai::HostUnicodeString text = aip::utf8ToHostString(entry->text());
    panelFlyoutMenuSuite->appendFlyoutItem(hostFlyoutMenu_, k, text.handle());
    panelFlyoutMenuSuite->setFlyoutItemEnabled(hostFlyoutMenu_, k, entry->enabled());
  }
}

void Panel::setFlyout(PopupMenu* entries)
{
  // The pop-up menu stays its flyout handle's: the panel only borrows it. The host's menu of an earlier
  // flyout goes with it.
  if (hostFlyoutMenu_ && panelFlyoutMenuSuite)
    panelFlyoutMenuSuite->destroyFlyoutMenu(hostFlyoutMenu_);
  hostFlyoutMenu_ = nullptr;
  flyoutEntries_ = entries;
  if (entries && panelFlyoutMenuSuite && panelFlyoutMenuSuite->createFlyoutMenu(&hostFlyoutMenu_) != 0)
    hostFlyoutMenu_ = nullptr;
  if (hostFlyoutMenu_)
    appendFlyoutItems();
  if (panelSuite)
    panelSuite->setPanelFlyoutMenu(hostPanel_, hostFlyoutMenu_);
}

void Panel::rebuildFlyoutMenu()
{
  if (!flyoutEntries_)
    return;
  // The pop-up menu's own control is refreshed even when no host menu exists.
  flyoutEntries_->redraw();
  if (!hostFlyoutMenu_ || !panelFlyoutMenuSuite)
    return;
  // The marks are read by the entries the host's items were made from: entries added or removed
  // since then would otherwise move a mark to another item.
  std::map<std::string, bool> marks;
  // Example: if "grid" was checked as item 3 and an entry has since been inserted before it, the
  // mark is stored under "grid" and restored on item 4.
  for (size_t i = 0; i < hostItemIds_.size(); ++i) {
    int32_t mark = 0;
    if (!hostItemIds_[i].empty() && flyoutEntries_->hasEntry(hostItemIds_[i]))
      marks[hostItemIds_[i]] =
          panelFlyoutMenuSuite->getFlyoutItemMark(hostFlyoutMenu_, static_cast<int32_t>(i) + 1, &mark) == 0 &&
          mark == 1;
  }
  // Items are removed from the last id to the first, so each id removed still names the item it
  // did before the removal.
  for (int32_t id = static_cast<int32_t>(hostItemIds_.size()); id >= 1; --id)
    panelFlyoutMenuSuite->removeFlyoutItem(hostFlyoutMenu_, id);
  appendFlyoutItems();
  for (const auto& mark : marks)
    setFlyoutItemCheckedByName(mark.first, mark.second);
}

bool Panel::flyoutItemChecked(int32_t index) const
{
  if (!flyoutEntries_ || index < 0 || static_cast<size_t>(index) >= flyoutEntries_->entries()->size() ||
      !hostFlyoutMenu_ || !panelFlyoutMenuSuite)
    return false;
  int32_t mark = 0;
  // Host items count from 1, entries from 0; a mark value of 1 counts as checked.
  return panelFlyoutMenuSuite->getFlyoutItemMark(hostFlyoutMenu_, index + 1, &mark) == 0 && mark == 1;
}

bool Panel::setFlyoutItemChecked(int32_t index, bool checked)
{
  if (!flyoutEntries_ || index < 0 || static_cast<size_t>(index) >= flyoutEntries_->entries()->size() ||
      !hostFlyoutMenu_ || !panelFlyoutMenuSuite)
    return false;
  int32_t value = -1;
  // The mark is set only when the host's query for this position succeeds and answers 0.
  if (panelFlyoutMenuSuite->queryFlyoutItemAtPosition(hostFlyoutMenu_, index, &value) != 0 || value != 0)
    return false;
  return panelFlyoutMenuSuite->setFlyoutItemMark(hostFlyoutMenu_, index + 1, checked ? 1 : 0) == 0;
}

int32_t Panel::flyoutIndexOf(const std::string& name) const
{
  if (!flyoutEntries_)
    return -1;
  EntryVector* entries = flyoutEntries_->entries();
  // Null entries are skipped, and the first matching identifier wins.
  for (size_t i = 0; i < entries->size(); ++i)
    if (entries->at(i) && entries->at(i)->id() == name)
      return static_cast<int32_t>(i);
  return -1;
}

bool Panel::flyoutItemCheckedByName(const std::string& name) const
{
  const int32_t index = flyoutIndexOf(name);
  return index >= 0 && flyoutItemChecked(index);
}

bool Panel::setFlyoutItemCheckedByName(const std::string& name, bool checked)
{
  const int32_t index = flyoutIndexOf(name);
  return index >= 0 && setFlyoutItemChecked(index, checked);
}

void Panel::scheduleViewResize()
{
  // Only one deferred resize is ever pending: a new request cancels the earlier one.
  if (resizeTimer_)
    plat::cancelScheduledCallback(resizeTimer_);
  resizeTimer_ = aip::scheduleCallback(new utils::__Callback<Panel>(this, &Panel::resizeView),
                                       qorpuiPanel_detail::resizePollDelay);
}

void Panel::resizeView()
{
  // Cleared first, so that resizePending reports false unless a poll is scheduled again below.
  resizeTimer_ = 0;
  if (!window_)
    return;
  const aip::Size current = platformFrame().size;
  if (qorpuiPanel_detail::sameWithin(current, lastPlatformSize_)) {
    // The host has not applied the new size yet.
    resizeTimer_ = aip::scheduleCallback(new utils::__Callback<Panel>(this, &Panel::resizeView),
                                         qorpuiPanel_detail::resizePollDelay);
    return;
  }
  lastPlatformSize_ = current;
  // The new size is remembered, so that a later request compares against it.
  moveViewTo(current);
}

void Panel::moveViewTo(const aip::Size& pixels)
{
  CWnd* view = window_ ? window_->nativeWindow() : nullptr;
  if (view && view->GetSafeHwnd())
    view->MoveWindow(0, 0, qorpuiPanel_detail::round(pixels.width), qorpuiPanel_detail::round(pixels.height),
                     TRUE);
}

Panel* Panel::fromHost(PanelRef panel)
{
  void* data = nullptr;
  // Returns null when the host panel has no user data or the query fails, so a procedure that
  // arrives for an unknown panel does nothing.
  if (!panel || !panelSuite || panelSuite->getPanelUserData(panel, &data) != 0)
    return nullptr;
  return static_cast<Panel*>(data);
}

void Panel::runClientCallback(utils::Callback* callback)
{
  if (!callback)
    return;
  aip::Illustrator* app = aip::Illustrator::instance();
  struct Context
  {
    aip::Illustrator* app;
    ~Context()
    {
      // The destructor pops the app context on every way out, including after an exception that
      // was swallowed below.
      if (app)
        app->popAppContext();
    }
  } context{app};
  if (app)
    app->pushAppContext();
  // The host called in through a C procedure: nothing may unwind into it. The callback may end the
  // panel or replace its own slot: freed only after it returned.
  try {
    Running(watchLife(), callback).run();
  } catch (...) {
  }
}

void Panel::onFlyoutPreOpen(PanelRef panel)
{
  Panel* self = fromHost(panel);
  if (self && self->flyoutEntries_)
    self->runClientCallback(self->flyoutPreOpenCallback_);
}

void Panel::onFlyoutItem(PanelRef panel, int32_t itemId)
{
  Panel* self = fromHost(panel);
  if (!self || !self->flyoutEntries_)
    return;
  // Host item ids count from 1: an itemId of 3 selects entry index 2 before the flyout callback
  // runs.
  self->flyoutEntries_->setSelectedIndex(itemId - 1);
  self->runClientCallback(self->flyoutCallback_);
}

void Panel::onVisibilityChanged(PanelRef panel, bool8 shown)
{
  if (Panel* self = fromHost(panel))
    self->runClientCallback(shown ? self->shownCallback_ : self->hiddenCallback_);
}

void Panel::onSizeChanged(PanelRef panel)
{
  Panel* self = fromHost(panel);
  if (!self)
    return;
  // The view follows the host's new pixel size directly, without the deferred resize.
  if (self->window_)
    self->moveViewTo(self->platformFrame().size);
  // The unit size is taken from the window only while the panel is shown; a hidden frame would
  // only return size_ again.
  if (self->isShown())
    self->size_ = self->frame().size;
  self->runClientCallback(self->resizeCallback_);
}

void adjustPanelsBrightness()
{
  if (UiGlobals* globals = qorpuiPanel_detail::uiGlobals())
    for (Panel* panel : globals->panels)
      if (panel->window())
        panel->window()->updateWidgets();
}

} // namespace pui
} // namespace qor
