/*
 * Keeps a handle to a shared, reference-counted list of owned duplicates of widget handles,
 * registered in CoreGlobals::widgetGroupRegistry through the shared-container helpers. add, remove
 * and clear tie the members to a single window: a windowless newcomer joins the first member's
 * window, and removed members are taken out of theirs. Geometry comes from the union of the member
 * frames that bounds computes, which origin, width, height and setOrigin all reuse. The enable,
 * visibility and update setters call each member in turn.
 */
#include "core/qorcoreWidgetGroup.h"

#include <algorithm>
#include <limits>

#include "core/qorcoreWidget.h"
#include "core/qorcoreWindow.h"

namespace qor {
namespace core {

// The group owns these duplicates, so dropping the last group reference deletes them; a window
// holds duplicates of its own.
__IntWidgetGroupData::~__IntWidgetGroupData()
{
  for (Widget* widget : widgets)
    delete widget;
}

// A new group gets a fresh container whose data the factory lambda creates, registered in the
// group registry.
WidgetGroup::WidgetGroup()
    : container_(
          newSharedContainer(&CoreGlobals::widgetGroupRegistry, [] { return new __IntWidgetGroupData(); }))
{
}

WidgetGroup::WidgetGroup(const WidgetGroup& other) : container_(other.container_)
{
  // Copies share the container; the destructor's release balances this increment.
  ++container_->refCount;
}

WidgetGroup::~WidgetGroup()
{
  releaseSharedContainer(container_, &CoreGlobals::widgetGroupRegistry);
}

WidgetGroup& WidgetGroup::operator=(const WidgetGroup& other)
{
  shareSharedContainer(container_, other.container_, &CoreGlobals::widgetGroupRegistry);
  return *this;
}

bool WidgetGroup::operator==(const WidgetGroup& other) const
{
  return sameSharedContainer(container_, other.container_);
}

bool WidgetGroup::operator!=(const WidgetGroup& other) const
{
  return !(*this == other);
}

void WidgetGroup::add(const Widget& widget)
{
  // Duplicates are ignored, so adding the same widget twice leaves one entry.
  if (widget.isEmpty() || !data() || contains(widget))
    return;
  std::vector<Widget*>& listed = data()->widgets;
  listed.push_back(widget.duplicate());
  // The window check runs only when the group already had a member, and it compares the newcomer
  // with the first member's window; if that member has no window, nothing is checked.
  Window* shared = listed.size() >= 2 ? listed.front()->window() : nullptr;
  if (!shared)
    return;
  Window* own = widget.window();
  if (own && *own != *shared) {
    // All widgets of a group share one window.
    delete listed.back();
    listed.pop_back();
  } else if (!own) {
    // For example, with group {A in window W}, adding a windowless B keeps B listed and also lists
    // B in W.
    shared->addWidget(widget);
  }
}

void WidgetGroup::remove(const Widget& widget)
{
  if (widget.isEmpty() || !data())
    return;
  std::vector<Widget*>& listed = data()->widgets;
  for (auto it = listed.begin(); it != listed.end(); ++it) {
    if (**it == widget) {
      if (Window* window = (*it)->window())
        window->removeWidget(**it);
      delete *it;
      // Returning at once is needed because erase invalidates the iterator; add refuses
      // duplicates, so one match is all there is.
      listed.erase(it);
      return;
    }
  }
}

void WidgetGroup::clear()
{
  if (!data())
    return;
  std::vector<Widget*> listed;
  // Swapping first leaves the group empty while its former handles are taken out of their windows
  // and deleted.
  listed.swap(data()->widgets);
  for (Widget* widget : listed) {
    if (Window* window = widget->window())
      window->removeWidget(*widget);
    delete widget;
  }
}

bool WidgetGroup::contains(const Widget& widget) const
{
  if (widget.isEmpty() || !data())
    return false;
  for (Widget* present : data()->widgets)
    if (*present == widget)
      return true;
  return false;
}

std::vector<Widget*> WidgetGroup::widgets() const
{
  return data() ? data()->widgets : std::vector<Widget*>();
}

bool WidgetGroup::bounds(double& left, double& top, double& right, double& bottom) const
{
  // The walk starts from the largest double either way; empty handles in the list are skipped.
  const double most = std::numeric_limits<double>::max();
  left = top = most;
  right = bottom = -most;
  const std::vector<Widget*> list = widgets();
  for (Widget* widget : list) {
    if (!widget || widget->isEmpty())
      continue;
    // Frames at (0,0) sized 10×5 and at (4,2) sized 2×8 give left 0, top 0, right 10, bottom 10.
    const Rect frame = widget->frame();
    left = std::min(left, frame.origin.x);
    top = std::min(top, frame.origin.y);
    right = std::max(right, frame.origin.x + frame.size.width);
    bottom = std::max(bottom, frame.origin.y + frame.size.height);
  }
  return !list.empty();
}

Point WidgetGroup::origin() const
{
  double left, top, right, bottom;
  return bounds(left, top, right, bottom) ? Point(left, top) : Point();
}

void WidgetGroup::setOrigin(const Point& point)
{
  // The origin is read once before any move, so each member shifts by the same offset; moving from
  // (0,0) to (5,3) shifts each frame by (5,3).
  const Point from = origin();
  for (Widget* widget : widgets()) {
    if (!widget || widget->isEmpty())
      continue;
    const Rect frame = widget->frame();
    widget->setOrigin(Point(frame.origin.x + point.x - from.x, frame.origin.y + point.y - from.y));
  }
}

double WidgetGroup::width() const
{
  double left, top, right, bottom;
  // An empty group reports 0 for both width and height.
  return bounds(left, top, right, bottom) ? right - left : 0.0;
}

double WidgetGroup::height() const
{
  double left, top, right, bottom;
  return bounds(left, top, right, bottom) ? bottom - top : 0.0;
}

void WidgetGroup::setEnabled(bool enabled)
{
  for (Widget* widget : widgets())
    widget->setEnabled(enabled);
}

void WidgetGroup::setVisible(bool visible)
{
  for (Widget* widget : widgets())
    widget->setVisible(visible);
}

void WidgetGroup::update()
{
  for (Widget* widget : widgets())
    widget->update();
}

}  // namespace core
}  // namespace qor
