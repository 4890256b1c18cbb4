#include "pui/qorpuiDragDropWidgets.h"

#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWidget.h"

namespace qor {
namespace pui {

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

DroppableWidget::~DroppableWidget()
{
  delete dragOverCallback_;
  delete dropCallback_;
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
  replaceCallback(dragOverCallback_, callback);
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
  fireEvent(firingDragOver_, dragOverCallback_, dynamic_cast<Widget*>(this), &UiGlobals::dragOverWidget,
            true);
  dragOverPoint_ = aip::Point();
}

utils::Callback* DroppableWidget::dropCallback() const
{
  return dropCallback_;
}

void DroppableWidget::setDropCallback(utils::Callback* callback)
{
  replaceCallback(dropCallback_, callback);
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
  droppedText_ = text;
  dropPoint_ = point;
  fireEvent(firingDrop_, dropCallback_, dynamic_cast<Widget*>(this), &UiGlobals::dropWidget, true);
  droppedText_.clear();
  dropPoint_ = aip::Point();
}

} // namespace pui
} // namespace qor
