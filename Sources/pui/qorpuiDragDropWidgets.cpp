/*
 * Keeps the drag-and-drop state of widgets. The draggable side only stores its flag and text. The
 * droppable side stores the event's point and text, runs the client callback through one shared
 * helper, and clears those values once the callback returns. Each fire method turns away a call
 * that arrives while its own callback is still running, and records the widget in a global before
 * anything else.
 */
#include "pui/qorpuiDragDropWidgets.h"

#include "aip/qoraipIllustrator.h"
#include "pui/qorpuiWidget.h"

namespace qor {
namespace pui {

Widget* lastDragOverWidget = nullptr;
Widget* lastDropWidget = nullptr;

namespace qorpuiDragDropWidgets_detail {
// Records the widget, then runs the callback of an enabled widget inside the host's application
// context; the event's values are put back afterwards, also when the client's code throws, unless the
// callback ended the widget.
template <class Clear>
void fire(const CallbackSlotSet::LifeWatch& life, bool& firing, utils::Callback* callback, Widget* widget,
          Widget*& last, Clear clear)
{
  // Recorded before the checks, so a missing callback also updates the global; in that case clear
  // runs at once and the values set by the caller never stay visible.
  last = widget;
  if ((widget && !widget->enabled()) || !callback) {
    clear();
    return;
  }
  aip::Illustrator* app = aip::Illustrator::instance();
  struct Firing
  {
    CallbackSlotSet::Running running;
    bool& flag;
    aip::Illustrator* app;
    Clear clear;
    ~Firing()
    {
      // The host context is popped first, whether or not the widget survived, because it was
      // pushed outside the watched object.
      if (app)
        app->popAppContext();
      if (!running.objectLives())
        return;
      flag = false;
      clear();
    }
  };
  if (app)
    app->pushAppContext();
  firing = true;
  // The guard is built only after the flag is set, so its destructor resets the flag both on a
  // normal return and when the callback throws.
  Firing guard{{life, callback}, firing, app, clear};
  guard.running.run();
}
} // namespace qorpuiDragDropWidgets_detail

DraggableWidget::~DraggableWidget() = default;

bool DraggableWidget::isDraggable() const
{
  return draggable_;
}

void DraggableWidget::setDraggable(bool draggable)
{
  draggable_ = draggable;
}

std::string DraggableWidget::dragText() const
{
  return dragText_;
}

void DraggableWidget::setDragText(const std::string& text)
{
  dragText_ = text;
}

DroppableWidget::DroppableWidget()
{
  enterCallbackSlots({&dragOverCallback_, &dropCallback_});
}

DroppableWidget::~DroppableWidget()
{
  endCallbackSlots({&dragOverCallback_, &dropCallback_});
}

bool DroppableWidget::acceptsDrops() const
{
  return acceptsDrops_;
}

void DroppableWidget::setAcceptsDrops(bool accepts)
{
  acceptsDrops_ = accepts;
}

utils::Callback* DroppableWidget::dragOverCallback() const
{
  return dragOverCallback_;
}

void DroppableWidget::setDragOverCallback(utils::Callback* callback)
{
  replaceOwnedCallback(dragOverCallback_, callback);
}

aip::Point DroppableWidget::dragOverPoint() const
{
  return dragOverPoint_;
}

void DroppableWidget::fireDragOver(const aip::Point& point)
{
  // A re-entrant call runs nothing and leaves the running callback's point as it is.
  if (firingDragOver_)
    return;
  dragOverPoint_ = point;
  // A DroppableWidget that is not a Widget casts to null, which skips the enabled check and runs
  // the callback.
  qorpuiDragDropWidgets_detail::fire(watchLife(), firingDragOver_, dragOverCallback_,
                                     dynamic_cast<Widget*>(this), lastDragOverWidget,
                                     [this] { dragOverPoint_ = aip::Point(); });
}

utils::Callback* DroppableWidget::dropCallback() const
{
  return dropCallback_;
}

void DroppableWidget::setDropCallback(utils::Callback* callback)
{
  replaceOwnedCallback(dropCallback_, callback);
}

std::string DroppableWidget::droppedText() const
{
  return droppedText_;
}

aip::Point DroppableWidget::dropPoint() const
{
  return dropPoint_;
}

void DroppableWidget::fireDrop(const std::string& text, const aip::Point& point)
{
  if (firingDrop_)
    return;
  // These are set before firing so the callback can read them through droppedText and dropPoint.
  droppedText_ = text;
  dropPoint_ = point;
  qorpuiDragDropWidgets_detail::fire(watchLife(), firingDrop_, dropCallback_, dynamic_cast<Widget*>(this),
                                     lastDropWidget, [this] {
                                       droppedText_.clear();
                                       dropPoint_ = aip::Point();
                                     });
}

} // namespace pui
} // namespace qor
