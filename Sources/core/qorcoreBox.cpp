/*
 * Implements the Box widget as a thin layer over a platform pui::Box held by the Widget base. The
 * frame constructor builds the platform box from the rect's origin and size. The accessors reach
 * the platform object through platformAs and fall back to empty text or disabled when none is
 * attached. duplicate copies the handle itself, while clone builds a new handle around a clone of
 * the platform box.
 */
#include "core/qorcoreBox.h"

#include "aip/qoraipRect.h"
#include "pui/qorpuiBox.h"

namespace qor {
namespace core {

Box::Box() = default;

Box::Box(const Rect& frame, const std::string& title)
{
  adoptNew([&] {
    return new pui::Box(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height),
                        title);
  });
}

Box::Box(const Box& other) : Widget(other) {}

Box::~Box() = default;

pui::Box* Box::box() const
{
  return platformAs<pui::Box>();
}

Widget* Box::duplicate() const
{
  return new Box(*this);
}

Widget* Box::clone() const
{
  pui::Box* source = box();
  // With no platform box there is nothing to clone, so null is returned. Otherwise the new Box
  // adopts the platform clone.
  if (!source)
    return nullptr;
  auto* copy = new Box();
  copy->adopt(source->clone());
  return copy;
}

WidgetType Box::type() const
{
  return BoxWidgetType;
}

std::string Box::text() const
{
  pui::Box* platform = box();
  return platform ? platform->text() : std::string();
}

void Box::setText(const std::string& text)
{
  if (pui::Box* platform = box())
    platform->setText(text);
}

bool Box::isEnabled() const
{
  pui::Box* platform = box();
  // A Box without a platform object reports itself as disabled.
  return platform && platform->enabled();
}

void Box::setEnabled(bool enabled)
{
  if (pui::Box* platform = box())
    platform->setEnabled(enabled);
}

Box& Box::assignShared(const Box& other)
{
  shareContainer(other);
  return *this;
}

}  // namespace core
}  // namespace qor
