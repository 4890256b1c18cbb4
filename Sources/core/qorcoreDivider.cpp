/*
 * Wraps a pui::Box as a divider widget. The constructor has the widget container adopt a new box,
 * and every accessor looks the box up through the container, answering with an empty string, false
 * or 0 when there is none. duplicate shares the platform box, while clone copies it.
 */
#include "core/qorcoreDivider.h"

#include "aip/qoraipPoint.h"
#include "pui/qorpuiBox.h"

namespace qor {
namespace core {

Divider::Divider() = default;

Divider::Divider(const Point& origin, double length, int32_t orientation)
{
  adoptNew([&] {
    // The flag handed to the box is false only for VerticalOrientation, so any other orientation
    // value builds the same box as HorizontalOrientation.
    return new pui::Box(aip::Point(origin.x, origin.y), length, orientation != VerticalOrientation);
  });
}

Divider::Divider(const Divider& other) : Widget(other) {}

Divider::~Divider() = default;

pui::Box* Divider::box() const
{
  return platformAs<pui::Box>();
}

Widget* Divider::duplicate() const
{
  return new Divider(*this);
}

// Unlike duplicate, the new handle gets its own copy of the box; null when this handle has no box.
Widget* Divider::clone() const
{
  pui::Box* source = box();
  if (!source)
    return nullptr;
  auto* copy = new Divider();
  copy->adopt(source->clone());
  return copy;
}

WidgetType Divider::type() const
{
  return DividerWidgetType;
}

std::string Divider::text() const
{
  pui::Box* platform = box();
  return platform ? platform->text() : std::string();
}

void Divider::setText(const std::string& text)
{
  if (pui::Box* platform = box())
    platform->setText(text);
}

bool Divider::isEnabled() const
{
  pui::Box* platform = box();
  return platform && platform->enabled();
}

void Divider::setEnabled(bool enabled)
{
  if (pui::Box* platform = box())
    platform->setEnabled(enabled);
}

Divider& Divider::assignShared(const Divider& other)
{
  shareContainer(other);
  return *this;
}

int32_t Divider::orientation() const
{
  pui::Box* platform = box();
  // Without a box the answer is 0, not either orientation constant.
  if (!platform)
    return 0;
  return platform->isVertical() ? VerticalOrientation : HorizontalOrientation;
}

}  // namespace core
}  // namespace qor
