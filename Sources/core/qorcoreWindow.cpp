/*
 * Implements the base window handle: handles share a heap container that carries a process-unique
 * id, a reference count and optional window data. The last release tears the window down and
 * removes it from the core globals' registry and panel map. The core globals are reached through
 * the plugin singleton; without them, constructors leave the handle without data, and the
 * data-dependent methods return empty, false or default results. Widgets are listed as owned
 * duplicates whose data points back at the window, and addWidget and removeWidget keep that link
 * in step with the list. The platform window is stored untyped and cast back by the internal type,
 * which internalType and type() translate to and from Window::Type codes.
 */
#include "core/qorcoreWindow.h"

#include <stdexcept>

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreFlyout.h"
#include "core/qorcoreTabOrder.h"
#include "core/qorcoreWidget.h"
#include "core/qorcoreWidgetGroup.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qorcoreWindow_detail {

// Null when there is no plugin instance or no UI globals; callers then act as if there were no
// framework.
CoreGlobals* coreGlobals()
{
  qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

uint32_t nextContainerId()
{
  // The counter is not synchronised; ids start at 1 and only grow.
  static uint32_t counter = 0;
  return ++counter;
}

// The group's widget at the index, read afresh; the group may have shrunk meanwhile.
qor::core::Widget* groupWidgetAt(const qor::core::WidgetGroup& group, size_t index)
{
  const std::vector<qor::core::Widget*> widgets = group.widgets();
  if (index >= widgets.size())
    throw std::out_of_range("invalid vector<T> subscript");
  return widgets[index];
}

// Maps Window::Type codes to internal types: 10 to 3, 20 to 2, 30 to 1, 40 to 4 and any other code
// to 0; type() maps them back.
uint32_t internalType(int32_t code)
{
  switch (code) {
  case 10:
    return 3;
  case 20:
    return 2;
  case 30:
    return 1;
  case 40:
    return 4;
  default:
    return 0;
  }
}

}  // namespace qorcoreWindow_detail

namespace qor {
namespace core {

__IntWindowContainer::__IntWindowContainer() : id(qorcoreWindow_detail::nextContainerId()) {}

__IntWindowContainer::~__IntWindowContainer()
{
  delete data;
}

__IntWindowData::~__IntWindowData()
{
  for (Widget* widget : widgets) {
    // Clearing the widget's back-link first keeps its data from pointing at this window after the
    // window is gone.
    if (widget->container() && widget->container()->data)
      widget->container()->data->window = nullptr;
    delete widget;
  }
  widgets.clear();
  destroyPlatformWindow();
  delete tabOrder;
  // The flyout copies are the window's; the platform panel that borrowed their menus is gone by now.
  delete flyout;
  delete shownFlyout;
}

void __IntWindowData::destroyPlatformWindow()
{
  // platformWindow is untyped, so it is cast back according to the internal type so that the
  // matching destructor runs.
  if (type == 1)
    delete static_cast<pui::Panel*>(platformWindow);
  else if (type == 2)
    delete static_cast<pui::ModalDialog*>(platformWindow);
  platformWindow = nullptr;
}

Window::Window() : container_(new __IntWindowContainer())
{
  // The fresh container starts with this single reference.
  container_->refCount = 1;
}

Window::Window(int32_t typeCode) : Window()
{
  CoreGlobals* globals = qorcoreWindow_detail::coreGlobals();
  // Without globals the handle stays empty, with no data and no registry entry.
  if (!globals)
    return;
  container_->data = new __IntWindowData();
  container_->data->type = qorcoreWindow_detail::internalType(typeCode);
  container_->data->tabOrder = new TabOrder();
  // Registered under its id, which takeContainer later uses to find and drop it.
  globals->windowRegistry.insert(container_->id, container_);
}

Window::~Window()
{
  release();
}

void Window::release()
{
  CoreGlobals* globals = qorcoreWindow_detail::coreGlobals();
  if (!container_)
    return;
  if (!globals) {
    // Without the globals only an empty container is freed; one with data is left to the layer.
    if (--container_->refCount <= 0 && !container_->data)
      delete container_;
    container_ = nullptr;
    return;
  }
  if (--container_->refCount <= 0) {
    // A panel's map entry lives as long as its platform panel is reachable through a container.
    if (container_->data && container_->data->type == 1 && container_->data->platformWindow)
      globals->panelMap.erase(static_cast<pui::Panel*>(container_->data->platformWindow));
    globals->windowRegistry.remove(container_->id);
    if (container_->data) {
      // Deleting the tab order here and nulling the pointer keeps the data destructor, which runs
      // when the container is deleted, from deleting it a second time.
      delete container_->data->tabOrder;
      container_->data->tabOrder = nullptr;
    }
    delete container_;
  }
  // The handle is detached either way; when references remain, the other handles keep the
  // container.
  container_ = nullptr;
}

void Window::shareContainer(const Window& other)
{
  if (&other == this || !qorcoreWindow_detail::coreGlobals() || !container_ || !other.container_ ||
      container_ == other.container_)
    return;
  // Read before release(), because release() clears container_.
  __IntWindowContainer* shared = other.container_;
  release();
  container_ = shared;
  ++container_->refCount;
}

void Window::takeContainer(__IntWindowContainer* other)
{
  // Deletes the current container outright without looking at its count, so only this handle may
  // refer to it.
  if (!container_ || !other || other == container_)
    return;
  // A container of its own that was registered leaves the registry with it.
  __IntWindowContainer* registered = nullptr;
  CoreGlobals* globals = qorcoreWindow_detail::coreGlobals();
  if (globals && globals->windowRegistry.get(container_->id, registered) && registered == container_)
    globals->windowRegistry.remove(container_->id);
  delete container_;
  container_ = other;
  ++container_->refCount;
}

void Window::destroyPlatformWindow()
{
  CoreGlobals* globals = qorcoreWindow_detail::coreGlobals();
  if (!globals || !container_ || !container_->data)
    return;
  container_->data->destroyPlatformWindow();
  // The container and its data live on for the sharing handles, but isEmpty now reports true for
  // each of them.
  globals->windowRegistry.remove(container_->id);
}

__IntWindowData* Window::dataOfType(uint32_t type) const
{
  return container_ && container_->data && container_->data->type == type ? container_->data : nullptr;
}

bool Window::isEmpty() const
{
  // Data alone does not count: a handle is non-empty only while it has a platform window.
  return !container_ || !container_->data || !container_->data->platformWindow;
}

int32_t Window::type() const
{
  if (!container_ || !container_->data)
    return NoWindowType;
  switch (container_->data->type) {
  case 1:
    return PanelWindowType;
  case 2:
    return ModalDialogWindowType;
  case 3:
    return ReservedWindowType10;
  case 4:
    return ReservedWindowType40;
  default:
    return NoWindowType;
  }
}

bool Window::operator==(const Window& other) const
{
  // Handles are equal when both lack a container or both lack data; otherwise the ids decide, so
  // two data-less handles of different containers compare equal.
  if (!container_ || !other.container_)
    return !container_ && !other.container_;
  if (!container_->data || !other.container_->data)
    return !container_->data && !other.container_->data;
  return container_->id == other.container_->id;
}

bool Window::operator!=(const Window& other) const
{
  return !(*this == other);
}

std::vector<Widget*> Window::widgets() const
{
  return container_ && container_->data ? container_->data->widgets : std::vector<Widget*>();
}

bool Window::addWidget(const Widget& widget)
{
  if (!container_ || !container_->data || !widget.container() || !widget.container()->data)
    return false;
  std::vector<Widget*>& listed = container_->data->widgets;
  for (Widget* present : listed)
    if (*present == widget)
      return false;
  // The link stores this handle object itself, not a copy of it.
  widget.container()->data->window = this;
  listed.push_back(widget.duplicate());
  return true;
}

bool Window::removeWidget(const Widget& widget)
{
  if (!container_ || !container_->data || !widget.container() || !widget.container()->data)
    return false;
  std::vector<Widget*>& listed = container_->data->widgets;
  for (auto it = listed.begin(); it != listed.end(); ++it) {
    if (**it == widget) {
      widget.container()->data->window = nullptr;
      delete *it;
      listed.erase(it);
      return true;
    }
  }
  return false;
}

bool Window::addWidgetGroup(const WidgetGroup& group)
{
  if (!container_ || !container_->data)
    return false;
  // The count is taken once, but each widget is fetched afresh by index, so if the group shrinks
  // meanwhile, groupWidgetAt throws out_of_range.
  const size_t count = group.widgets().size();
  for (size_t i = 0; i < count; ++i) {
    Widget* widget = qorcoreWindow_detail::groupWidgetAt(group, i);
    // Stops at the first widget that addWidget refuses, including one already in this window;
    // widgets added before it stay added.
    if (widget && !addWidget(*widget))
      return false;
  }
  return true;
}

bool Window::removeWidgetGroup(const WidgetGroup& group)
{
  if (!container_ || !container_->data)
    return false;
  const size_t count = group.widgets().size();
  for (size_t i = 0; i < count; ++i) {
    Widget* widget = qorcoreWindow_detail::groupWidgetAt(group, i);
    // Likewise stops at the first widget not listed here, and the widgets removed before it stay
    // removed.
    if (widget && !removeWidget(*widget))
      return false;
  }
  return true;
}

TabOrder* Window::tabOrder() const
{
  return container_ && container_->data ? container_->data->tabOrder : nullptr;
}

double Window::uiScale() const
{
  __IntWindowData* data = container_ ? container_->data : nullptr;
  if (!data || !data->platformWindow)
    return 1.0;
  pui::Window* platform = nullptr;
  // Only panels and modal dialogs reach a pui::Window; every other type falls back to 1.
  if (data->type == 1)
    platform = static_cast<pui::Panel*>(data->platformWindow)->window();
  else if (data->type == 2)
    platform = static_cast<pui::ModalDialog*>(data->platformWindow)->window();
  return platform ? platform->dpiStep() : 1.0;
}

Window& Window::operator=(const Window&)
{
  return *this;
}

}  // namespace core
}  // namespace qor
