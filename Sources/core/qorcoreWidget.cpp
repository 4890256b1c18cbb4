/*
 * Implements the shared widget handle. Handles point at a reference-counted container whose data
 * either owns or borrows the platform widget, and the plug-in's core globals keep a registry from
 * control id to the container that owns each adopted widget. adopt creates the data and registers
 * it; release drops a count and, at zero, unregisters and deletes the container, which deletes the
 * data and, when owned, the platform widget. wrapWidget turns a bare platform widget into a handle
 * of the matching client class, reusing the registered container or making a borrowing one. Type
 * codes come from platform kinds through one macro table.
 */
#include "core/qorcoreWidget.h"

#include "aip/qoraipPoint.h"
#include "aip/qoraipRect.h"
#include "aip/qoraipSize.h"
#include "core/qorcoreBox.h"
#include "core/qorcoreButton.h"
#include "core/qorcoreCheckbox.h"
#include "core/qorcoreColorWell.h"
#include "core/qorcoreComboBox.h"
#include "core/qorcoreCustomWidget.h"
#include "core/qorcoreColumnView.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreDivider.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreRadioButton.h"
#include "core/qorcoreSlider.h"
#include "core/qorcoreStepper.h"
#include "core/qorcoreWebView.h"
#include "core/qorcoreTextField.h"
#include "core/qorcoreTextView.h"
#include "core/qorcoreHierarchicalColumnView.h"
#include "core/qorcoreHierarchicalView.h"
#include "core/qorcoreListView.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiBox.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWidget.h"

namespace qorcoreWidget_detail {

// Client type and platform kind of every widget class, once.
#define QOR_WIDGET_TYPES(X)                                                                                  \
  X(Box, 10, 10)                                                                                             \
  X(Button, 20, 20)                                                                                          \
  X(Checkbox, 30, 30)                                                                                        \
  X(ColumnView, 40, 40)                                                                                      \
  X(ComboBox, 50, 50)                                                                                        \
  X(ColorWell, 60, 60)                                                                                       \
  X(CustomWidget, 70, 70)                                                                                    \
  X(Divider, 80, 10)                                                                                         \
  X(HierarchicalColumnView, 85, 75)                                                                          \
  X(HierarchicalView, 90, 80)                                                                                \
  X(Label, 100, 90)                                                                                          \
  X(ListView, 110, 100)                                                                                      \
  X(PopupMenu, 120, 110)                                                                                     \
  X(RadioButton, 130, 120)                                                                                   \
  X(Slider, 140, 130)                                                                                        \
  X(Stepper, 150, 140)                                                                                       \
  X(TextField, 160, 150)                                                                                     \
  X(TextView, 170, 160)                                                                                      \
  X(WebView, 180, 180)

// One row per widget class, in the macro list's order: its client type code and its platform kind.
struct TypeEntry
{
  int32_t type;
  int32_t kind;
};

// Expanding the list keeps the rows in list order, which widgetTypeForKind relies on because the
// first matching row wins.
const TypeEntry typeTable[] = {
#define QOR_WIDGET_TYPE_ENTRY(name, type, kind) {type, kind},
    QOR_WIDGET_TYPES(QOR_WIDGET_TYPE_ENTRY)
#undef QOR_WIDGET_TYPE_ENTRY
};
#undef QOR_WIDGET_TYPES

// Follows plug-in, then UI globals, then core globals, and returns null at any missing link; every
// caller reads null as having no globals.
CoreGlobals* coreGlobals()
{
  qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

// A new empty handle of the client class built for a platform kind; null for the others.
qor::core::Widget* emptyHandleForKind(const qor::pui::Widget* widget)
{
  // The box kind covers two client classes: a box reporting isDivider becomes a Divider, and any
  // other box, including a failed cast, becomes a Box.
  switch (widget->kind()) {
  case qor::pui::BoxWidgetKind: {
    auto* box = dynamic_cast<const qor::pui::Box*>(widget);
    return box && box->isDivider() ? static_cast<qor::core::Widget*>(new qor::core::Divider())
                                   : static_cast<qor::core::Widget*>(new qor::core::Box());
  }
  case qor::pui::ButtonWidgetKind:
    return new qor::core::Button();
  case qor::pui::CheckboxWidgetKind:
    return new qor::core::Checkbox();
  case qor::pui::LabelWidgetKind:
    return new qor::core::Label();
  case qor::pui::ColorWellWidgetKind:
    return new qor::core::ColorWell();
  case qor::pui::CustomWidgetKind:
    return new qor::core::CustomWidget();
  case qor::pui::RadioButtonWidgetKind:
    return new qor::core::RadioButton();
  case qor::pui::SliderWidgetKind:
    return new qor::core::Slider();
  case qor::pui::StepperWidgetKind:
    return new qor::core::Stepper();
  case qor::pui::WebViewWidgetKind:
    return new qor::core::WebView();
  case qor::pui::TextFieldWidgetKind:
    return new qor::core::TextField();
  case qor::pui::ColumnViewWidgetKind:
    return new qor::core::ColumnView();
  case qor::pui::TextViewWidgetKind:
    return new qor::core::TextView();
  case qor::pui::HierarchicalViewWidgetKind:
    return new qor::core::HierarchicalView();
  case qor::pui::HierColumnViewWidgetKind:
    return new qor::core::HierarchicalColumnView();
  case qor::pui::ListViewWidgetKind:
    return new qor::core::ListView();
  case qor::pui::PopupMenuWidgetKind:
    return new qor::core::PopupMenu();
  case qor::pui::ComboBoxWidgetKind:
    return new qor::core::ComboBox();
  default:
    return nullptr;
  }
}

}  // namespace qorcoreWidget_detail

namespace qor {
namespace core {

// Linear scan in which the first match wins. For example, kind 75 yields type 85, while a kind
// found in no row falls through to UnknownWidgetType.
WidgetType widgetTypeForKind(int32_t kind)
{
  // The divider shares kind 10 with the box, which the table lists first.
  for (const qorcoreWidget_detail::TypeEntry& entry : qorcoreWidget_detail::typeTable)
    if (entry.kind == kind)
      return WidgetType(entry.type);
  return UnknownWidgetType;
}

// Deleting the data cascades to the platform widget when the data owns it.
__IntWidgetContainer::~__IntWidgetContainer()
{
  delete data;
}

// A borrowing record, made by makeWidgetWrapper with ownsWidget false, leaves the platform widget
// to its owner.
__IntWidgetData::~__IntWidgetData()
{
  if (ownsWidget)
    delete platformWidget;
  window = nullptr;
}

// One count for this handle and no data, so isEmpty stays true until adopt succeeds.
Widget::Widget() : container_(new __IntWidgetContainer())
{
  container_->refCount = 1;
}

// Copies share the container and add one count, which the copy's release later removes.
Widget::Widget(const Widget& other) : container_(other.container_)
{
  ++container_->refCount;
}

Widget::~Widget()
{
  release();
}

bool Widget::haveGlobals()
{
  return qorcoreWidget_detail::coreGlobals() != nullptr;
}

// A null widget does nothing. A non-null widget is owned in every case: it is deleted when the
// globals are missing or when this handle already holds data.
void Widget::adopt(pui::Widget* widget)
{
  CoreGlobals* globals = qorcoreWidget_detail::coreGlobals();
  if (!widget)
    return;
  if (!globals || container_->data) {
    delete widget;
    return;
  }
  // The new data owns the widget by default, and registering under the control id lets
  // makeWidgetWrapper find this container later.
  container_->data = new __IntWidgetData(widget);
  globals->widgetRegistry.insert(widget->id(), container_);
}

// Drops this handle's count and detaches it. Callers that reassign container_, such as
// shareContainer, must call this first.
void Widget::release()
{
  if (!container_)
    return;
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  if (!ui || !ui->coreGlobals) {
    // Without the globals only an empty container is freed; one with data is left to the layer.
    if (--container_->refCount <= 0 && !container_->data)
      delete container_;
    container_ = nullptr;
    return;
  }
  // The platform entry lists destroyed here must not delete their records: client entries own them.
  const bool saved[4] = {ui->columnViewsOwnEntries, ui->entryListsOwnEntries, ui->hierarchicalViewsOwnEntries,
                         ui->hierarchicalColumnViewsOwnEntries};
  ui->columnViewsOwnEntries = ui->entryListsOwnEntries = false;
  ui->hierarchicalViewsOwnEntries = ui->hierarchicalColumnViewsOwnEntries = false;
  // At zero the container is unregistered if it is the registered one, then deleted, which
  // cascades to the data and any owned widget.
  if (--container_->refCount <= 0) {
    if (container_->data && container_->data->platformWidget) {
      // Only the registered container leaves the registry, not an unregistered wrapper of its widget.
      __IntWidgetContainer* registered = nullptr;
      // Read while the platform widget still exists, because deleting the container may destroy
      // it.
      const uint16_t id = container_->data->platformWidget->id();
      if (ui->coreGlobals->widgetRegistry.get(id, registered) && registered == container_)
        ui->coreGlobals->widgetRegistry.remove(id);
    }
    delete container_;
  }
  // Cleared on every path, so a later release, from the destructor or from shareContainer, returns
  // at the first check instead of counting down twice.
  container_ = nullptr;
  ui->columnViewsOwnEntries = saved[0];
  ui->entryListsOwnEntries = saved[1];
  ui->hierarchicalViewsOwnEntries = saved[2];
  ui->hierarchicalColumnViewsOwnEntries = saved[3];
}

void Widget::shareContainer(const Widget& other)
{
  // Nothing changes for self, without globals, when either side has no container, or when both
  // already share one.
  if (&other == this || !qorcoreWidget_detail::coreGlobals() || !container_ || !other.container_ ||
      other.container_ == container_)
    return;
  // The other's pointer is saved before release, because release clears container_ and might
  // otherwise be reached through an aliasing handle.
  __IntWidgetContainer* shared = other.container_;
  release();
  container_ = shared;
  ++container_->refCount;
}

// Intended for a fresh handle whose own container has no data and a single count; it is deleted
// outright, bypassing release and the registry. Example: wrapWidget's handle from
// emptyHandleForKind holds refCount 1 and no data; after the call it points at the found
// container, so a new borrowing container goes from 0 to 1 and a registered one from n to n+1.
void Widget::takeContainer(__IntWidgetContainer* container)
{
  if (!container || container == container_)
    return;
  delete container_;
  container_ = container;
  ++container_->refCount;
}

pui::Widget* Widget::platform() const
{
  return container_ && container_->data ? container_->data->platformWidget : nullptr;
}

// The native control of the platform widget; null for an empty handle.
CWnd* Widget::platformWidget() const
{
  pui::Widget* widget = platform();
  return widget ? widget->control() : nullptr;
}

bool Widget::isEmpty() const
{
  return !platform();
}

// Two containers over one widget, such as the registered one and a borrowing wrapper, compare
// equal because they share the control id.
bool Widget::operator==(const Widget& other) const
{
  pui::Widget* mine = platform();
  pui::Widget* theirs = other.platform();
  if (!mine || !theirs)
    return !mine && !theirs;
  // Both ids are cut to 16 bits, the same width used as the registry key in release.
  return uint16_t(mine->id()) == uint16_t(theirs->id());
}

bool Widget::operator!=(const Widget& other) const
{
  return !(*this == other);
}

WidgetType Widget::type() const
{
  pui::Widget* widget = platform();
  return widget ? widgetTypeForKind(widget->kind()) : UnknownWidgetType;
}

Window* Widget::window() const
{
  return container_ && container_->data ? container_->data->window : nullptr;
}

Rect Widget::frame() const
{
  pui::Widget* widget = platform();
  if (!widget)
    return Rect();
  // Converted one component at a time from the platform rectangle into the client one; setFrame
  // does the reverse.
  const aip::Rect frame = widget->frame();
  return Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
}

void Widget::setFrame(const Rect& frame)
{
  if (pui::Widget* widget = platform())
    widget->setFrame(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
}

void Widget::offset(double dx, double dy)
{
  if (pui::Widget* widget = platform())
    widget->offsetBy(dx, dy);
}

std::string Widget::text() const
{
  pui::Widget* widget = platform();
  return widget ? widget->text() : std::string();
}

void Widget::setText(const std::string& text)
{
  if (pui::Widget* widget = platform())
    widget->setText(text);
}

bool Widget::isEnabled() const
{
  pui::Widget* widget = platform();
  return widget && widget->enabled();
}

void Widget::setEnabled(bool enabled)
{
  if (pui::Widget* widget = platform())
    widget->setEnabled(enabled);
}

bool Widget::isVisible() const
{
  pui::Widget* widget = platform();
  return widget && widget->visible();
}

void Widget::setVisible(bool visible)
{
  if (pui::Widget* widget = platform())
    widget->setVisible(visible);
}

void Widget::setOrigin(const Point& origin)
{
  if (pui::Widget* widget = platform())
    widget->setPosition(aip::Point(origin.x, origin.y));
}

void Widget::setSize(const Size& size)
{
  if (pui::Widget* widget = platform())
    widget->setSize(aip::Size(size.width, size.height));
}

void Widget::setWidth(double width)
{
  if (pui::Widget* widget = platform())
    widget->setWidth(width);
}

void Widget::setHeight(double height)
{
  if (pui::Widget* widget = platform())
    widget->setHeight(height);
}

bool Widget::hasFocus() const
{
  pui::Widget* widget = platform();
  return widget && widget->hasFocus();
}

void Widget::focus()
{
  if (pui::Widget* widget = platform())
    widget->focus();
}

void Widget::unfocus()
{
  if (pui::Widget* widget = platform())
    widget->focusHostWindow();
}

std::string Widget::tooltip() const
{
  pui::Widget* widget = platform();
  return widget ? widget->tooltip() : std::string();
}

void Widget::setTooltip(const std::string& text)
{
  if (pui::Widget* widget = platform())
    widget->setTooltip(text);
}

void Widget::update()
{
  if (pui::Widget* widget = platform())
    widget->update();
}

// The container and count stay untouched, so assigning through a base reference shares nothing.
Widget& Widget::operator=(const Widget&)
{
  return *this;
}

// Both outputs are written only after every check has passed.
bool makeWidgetWrapper(pui::Widget* widget, Widget*& handle, __IntWidgetContainer*& container)
{
  CoreGlobals* globals = qorcoreWidget_detail::coreGlobals();
  if (!globals || !widget)
    return false;
  // The empty handle is made first, so an unknown kind fails before any container is built.
  Widget* empty = qorcoreWidget_detail::emptyHandleForKind(widget);
  if (!empty)
    return false;
  __IntWidgetContainer* found = nullptr;
  // A registered container means a handle adopted this widget; it is reused, and takeContainer
  // adds the new handle's count.
  if (!globals->widgetRegistry.get(widget->id(), found) || !found) {
    // A widget no handle made: the wrapper must not destroy what belongs to someone else.
    found = new __IntWidgetContainer();
    // This container starts at count 0 and has no registry entry; takeContainer gives it its first
    // count, and release never finds it registered.
    found->data = new __IntWidgetData(widget, false);
  }
  handle = empty;
  container = found;
  return true;
}

Widget* wrapWidget(pui::Widget* widget)
{
  Widget* handle = nullptr;
  __IntWidgetContainer* container = nullptr;
  if (!makeWidgetWrapper(widget, handle, container))
    return nullptr;
  // Swaps the handle's empty container for the found one and counts the handle on it.
  handle->takeContainer(container);
  return handle;
}

}  // namespace core
}  // namespace qor
