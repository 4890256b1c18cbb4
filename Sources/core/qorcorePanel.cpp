/*
 * Implements the panel handle over a pui::Panel, which is stored as the platform window of a
 * type-1 window record. The core globals' panelMap ties each platform panel to its window
 * container's id. A handle built from a bare platform panel pointer looks up that id and rejoins
 * the existing container, and destroy erases the entry. Most members fetch the platform panel and
 * do nothing or return defaults when it is missing. setFlyout keeps the flyout as a copy in the
 * record, plus a shownFlyout copy that stays alive while the platform panel still shows its menu.
 */
#include "core/qorcorePanel.h"

#include <algorithm>
#include <utility>

#include "aip/qoraipRect.h"
#include "aip/qoraipSize.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreFlyout.h"
#include "core/qorcoreTabOrder.h"
#include "core/qorcoreWidget.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace core {

namespace qorcorePanel_detail {

// The lookup goes plugin, then interface globals, then core globals, and answers null at the first
// missing link.
CoreGlobals* coreGlobals()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

// The panel's icons: scales 1, 1.5 and 2 of each interface, the default icons where an id is 0.
pui::PanelIconIds panelIcons(const ImageIDs& icons)
{
  // Only entries 0–2 and 5–7 are read; for example, icons.ids[6] == 0 becomes 2502 and a nonzero
  // id is kept.
  const uint16_t defaults[3] = {2501, 2502, 2503};
  pui::PanelIconIds record;
  for (int i = 0; i < 3; ++i) {
    record.ids[i] = icons.ids[i] ? icons.ids[i] : defaults[i];
    record.ids[5 + i] = icons.ids[5 + i] ? icons.ids[5 + i] : defaults[i];
  }
  return record;
}

}  // namespace qorcorePanel_detail

Panel::Panel() = default;

Panel::Panel(const std::string& title, const Size& size, bool resizableHorizontally, bool resizableVertically,
             const ImageIDs& icons)
    : Window(PanelWindowType)
{
  __IntWindowData* data = dataOfType(1);
  CoreGlobals* globals = qorcorePanel_detail::coreGlobals();
  if (!data || !globals)
    return;
  auto* platform = new pui::Panel(title, aip::Size(size.width, size.height), resizableHorizontally,
                                  resizableVertically, qorcorePanel_detail::panelIcons(icons));
  data->platformWindow = platform;
  // The map entry lets Panel(pui::Panel*) find this container again from the platform pointer.
  globals->panelMap[platform] = container()->id;
}

Panel::Panel(pui::Panel* platform) : Window(PanelWindowType)
{
  CoreGlobals* globals = qorcorePanel_detail::coreGlobals();
  __IntWindowData* data = dataOfType(1);
  if (!globals || !data)
    return;
  // A panel the map does not know gives a handle with no platform panel.
  auto mapped = globals->panelMap.find(platform);
  if (mapped == globals->panelMap.end())
    return;
  __IntWindowContainer* found = nullptr;
  // The mapped id names no live container, so the passed panel becomes this handle's platform
  // window.
  if (!globals->windowRegistry.get(mapped->second, found) || !found) {
    // No container holds the mapped id any more: the panel is this handle's.
    data->platformWindow = platform;
    return;
  }
  // When the found type-1 record holds a different platform panel, the passed pointer is deleted
  // and the handle uses the record's panel instead.
  if (found->data && found->data->type == 1 && found->data->platformWindow != platform)
    delete platform;
  // The handle then shares the found container and sees the same record and flyout as the handle
  // that created the panel.
  takeContainer(found);
}

Panel::Panel(const Panel& other) : Window()
{
  takeContainer(other.container());
}

Panel::~Panel() = default;

pui::Panel* Panel::platformPanel() const
{
  __IntWindowData* data = dataOfType(1);
  return data ? static_cast<pui::Panel*>(data->platformWindow) : nullptr;
}

Window* Panel::clone() const
{
  return new Panel(*this);
}

bool Panel::isVisible() const
{
  pui::Panel* platform = platformPanel();
  return platform && platform->isShown();
}

void Panel::show()
{
  if (pui::Panel* platform = platformPanel())
    platform->show();
}

void Panel::hide()
{
  if (pui::Panel* platform = platformPanel())
    platform->hide();
}

void Panel::setShown(bool shown)
{
  if (pui::Panel* platform = platformPanel())
    platform->setShown(shown);
}

bool Panel::addWidget(const Widget& widget)
{
  pui::Panel* platform = platformPanel();
  if (!platform || !Window::addWidget(widget))
    return false;
  platform->addWidget(widget.platform());
  return true;
}

bool Panel::removeWidget(const Widget& widget)
{
  if (pui::Panel* platform = platformPanel())
    platform->removeWidget(widget.platform());
  // Unlike the modal dialog, this does not check that the widget is listed: the platform removal
  // runs for any widget.
  return Window::removeWidget(widget);
}

void Panel::update()
{
  pui::Panel* platform = platformPanel();
  if (!platform)
    return;
  if (platform->window())
    platform->window()->redrawWidgets();
  // The flyout menu is rebuilt on each update, after the widgets are redrawn.
  platform->rebuildFlyoutMenu();
}

Panel& Panel::operator=(const Panel& other)
{
  shareContainer(other);
  return *this;
}

void Panel::destroy()
{
  CoreGlobals* globals = qorcorePanel_detail::coreGlobals();
  __IntWindowData* data = container() ? container()->data : nullptr;
  if (!globals || !data)
    return;
  // Erasing before destruction keeps a later lookup by this platform pointer from reaching a
  // destroyed panel.
  if (pui::Panel* platform = platformPanel())
    globals->panelMap.erase(platform);
  destroyPlatformWindow();
}

PanelRef Panel::hostPanel() const
{
  pui::Panel* platform = platformPanel();
  return platform ? platform->hostPanel() : nullptr;
}

Rect Panel::frame() const
{
  pui::Panel* platform = platformPanel();
  return platform ? Rect(platform->frame()) : Rect();
}

void Panel::setFrame(const Rect& frame)
{
  if (pui::Panel* platform = platformPanel())
    platform->setFrame(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
}

void Panel::setSize(const Size& size)
{
  if (pui::Panel* platform = platformPanel())
    platform->setSize(aip::Size(size.width, size.height));
}

void Panel::setHeight(double height)
{
  if (pui::Panel* platform = platformPanel())
    platform->setHeight(height);
}

Size Panel::minimumSize() const
{
  pui::Panel* platform = platformPanel();
  // With no platform panel, frame() is also Rect(), so the fallback size is the default Size.
  return platform ? Size(platform->minimumSize()) : frame().size;
}

void Panel::setMinimumSize(const Size& size)
{
  if (pui::Panel* platform = platformPanel())
    platform->setMinimumSize(aip::Size(size.width, size.height));
}

Size Panel::maximumSize() const
{
  pui::Panel* platform = platformPanel();
  return platform ? Size(platform->maximumSize()) : frame().size;
}

void Panel::setMaximumSize(const Size& size)
{
  if (pui::Panel* platform = platformPanel())
    platform->setMaximumSize(aip::Size(size.width, size.height));
}

Flyout* Panel::flyout() const
{
  __IntWindowData* data = dataOfType(1);
  return data ? data->flyout : nullptr;
}

void Panel::setFlyout(const Flyout& flyout)
{
  __IntWindowData* data = dataOfType(1);
  pui::Panel* platform = platformPanel();
  if (!data || !platform)
    return;
  // The earlier flyout stays in hand until it is known whether the platform panel still shows its
  // menu.
  Flyout* earlier = data->flyout;
  data->flyout = new Flyout(flyout);
  pui::PopupMenu* menu = flyout.menu();
  if (!menu || !flyout.record()) {
    // The platform panel goes on showing the earlier flyout's menu, when it had one: that copy is kept
    // while the panel borrows its menu. One without a menu lent nothing.
    if (earlier && earlier->menu() && earlier->record())
      std::swap(earlier, data->shownFlyout);
    delete earlier;
    return;
  }
  // The new menu is handed over before the earlier copies are deleted.
  platform->setFlyout(menu);
  // The platform panel lets go of the menu it showed only now.
  delete earlier;
  delete data->shownFlyout;
  data->shownFlyout = nullptr;
  // The platform panel gets its own clone of the menu's value-changed callback.
  if (utils::Callback* callback = menu->valueChangedCallback())
    platform->setFlyoutCallback(callback->clone());
  // The stored copy, not the argument, is tied to this panel's container id.
  data->flyout->attach(this, container()->id);
}

utils::Callback* Panel::shownCallback() const
{
  pui::Panel* platform = platformPanel();
  return platform ? platform->shownCallback() : nullptr;
}

void Panel::setShownCallback(const Callback& callback)
{
  if (pui::Panel* platform = platformPanel())
    platform->setShownCallback(platformCallback(&callback));
}

utils::Callback* Panel::hiddenCallback() const
{
  pui::Panel* platform = platformPanel();
  return platform ? platform->hiddenCallback() : nullptr;
}

void Panel::setHiddenCallback(const Callback& callback)
{
  if (pui::Panel* platform = platformPanel())
    platform->setHiddenCallback(platformCallback(&callback));
}

utils::Callback* Panel::resizeCallback() const
{
  pui::Panel* platform = platformPanel();
  return platform ? platform->resizeCallback() : nullptr;
}

void Panel::setResizeCallback(const Callback& callback)
{
  if (pui::Panel* platform = platformPanel())
    platform->setResizeCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
