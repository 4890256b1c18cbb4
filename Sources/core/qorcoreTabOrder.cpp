/*
 * Keeps a tab order as a platform tab order alongside a list of client widget handles in the same
 * order, held in a reference-counted container that TabOrder handles share through the
 * shared-container helpers. add() pushes a duplicated handle and its platform widget onto the same
 * end, and pop() takes both ends back together. The container's data owns the duplicates and the
 * platform order, and deletes both with itself.
 */
#include "core/qorcoreTabOrder.h"

#include "core/qorcoreWidget.h"
#include "pui/qorpuiTabOrder.h"

namespace qor {
namespace core {

// The data makes its own platform order. Its destructor deletes every duplicated widget handle
// first and the platform order last.
__IntTabOrderData::__IntTabOrderData() : platform(new pui::TabOrder()) {}

__IntTabOrderData::~__IntTabOrderData()
{
  for (Widget* widget : widgets)
    delete widget;
  delete platform;
}

// Creates a container with count 1 that gets data only while the globals exist; without data, the
// methods below do nothing or return empty results.
TabOrder::TabOrder()
    : container_(newSharedContainer(&CoreGlobals::tabOrderRegistry, [] { return new __IntTabOrderData(); }))
{
}

// The copy shares the container and raises its count; the last handle's destructor unregisters and
// frees it.
TabOrder::TabOrder(const TabOrder& other) : container_(other.container_)
{
  ++container_->refCount;
}

TabOrder::~TabOrder()
{
  releaseSharedContainer(container_, &CoreGlobals::tabOrderRegistry);
}

// Does nothing without the globals, for the same container, or when either handle has no
// container.
TabOrder& TabOrder::operator=(const TabOrder& other)
{
  shareSharedContainer(container_, other.container_, &CoreGlobals::tabOrderRegistry);
  return *this;
}

bool TabOrder::operator==(const TabOrder& other) const
{
  return sameSharedContainer(container_, other.container_);
}

bool TabOrder::operator!=(const TabOrder& other) const
{
  return !(*this == other);
}

bool TabOrder::contains(const Widget& widget) const
{
  __IntTabOrderData* order = data();
  // Compares platform widgets, so another client handle of the same platform widget counts as
  // contained.
  return order && order->platform && widget.platform() && order->platform->contains(widget.platform());
}

std::vector<Widget*> TabOrder::widgets() const
{
  __IntTabOrderData* order = data();
  return order ? std::vector<Widget*>(order->widgets.begin(), order->widgets.end()) : std::vector<Widget*>();
}

Widget* TabOrder::first() const
{
  __IntTabOrderData* order = data();
  return order && !order->widgets.empty() ? order->widgets.front() : nullptr;
}

Widget* TabOrder::last() const
{
  __IntTabOrderData* order = data();
  return order && !order->widgets.empty() ? order->widgets.back() : nullptr;
}

void TabOrder::add(const Widget& widget, bool atFront)
{
  __IntTabOrderData* order = data();
  // Refuses an empty order, a widget without a platform object and a widget already present, so no
  // widget appears twice; the stored duplicate belongs to the order, not to the caller.
  if (!order || !order->platform || !widget.platform() || contains(widget))
    return;
  if (atFront) {
    order->widgets.push_front(widget.duplicate());
    order->platform->prepend(widget.platform());
  } else {
    order->widgets.push_back(widget.duplicate());
    order->platform->append(widget.platform());
  }
}

void TabOrder::prepend(const Widget& widget)
{
  add(widget, true);
}

void TabOrder::append(const Widget& widget)
{
  add(widget, false);
}

bool TabOrder::pop(Widget& out, bool atFront)
{
  __IntTabOrderData* order = data();
  if (!order || !order->platform || order->widgets.empty() || order->platform->widgets().isEmpty())
    return false;
  // The platform end is popped first and must be the stored handle's platform widget; only then is
  // the handle handed over and removed.
  pui::Widget* given = atFront ? order->platform->popFront() : order->platform->popBack();
  Widget* handle = atFront ? order->widgets.front() : order->widgets.back();
  if (given != handle->platform())
    return false;
  // out is pointed at the handle's container before the handle itself is deleted.
  out.shareContainer(*handle);
  if (atFront)
    order->widgets.pop_front();
  else
    order->widgets.pop_back();
  delete handle;
  return true;
}

bool TabOrder::popFront(Widget& out)
{
  return pop(out, true);
}

bool TabOrder::popBack(Widget& out)
{
  return pop(out, false);
}

// Passes the widget's platform object, which may be null, on to the platform order.
void TabOrder::focusNext(const Widget& widget)
{
  __IntTabOrderData* order = data();
  if (order && order->platform)
    order->platform->focusNextWidget(widget.platform());
}

void TabOrder::focusPrevious(const Widget& widget)
{
  __IntTabOrderData* order = data();
  if (order && order->platform)
    order->platform->focusPreviousWidget(widget.platform());
}

}  // namespace core
}  // namespace qor
