/*
 * Wraps a platform stepper in a client widget handle. Its up and down callbacks pass through the
 * platform object found by stepper(), and each accessor does nothing or returns null when the
 * handle holds none. clone() builds a separate handle around the platform stepper's own clone.
 */
#include "core/qorcoreStepper.h"

#include "aip/qoraipPoint.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiStepper.h"

namespace qor {
namespace core {

Stepper::Stepper() = default;

Stepper::Stepper(const Point& origin)
{
  // The origin is converted to the platform point type, and the stepper built by the lambda is
  // handed to adoptNew.
  adoptNew([&] { return new pui::Stepper(aip::Point(origin.x, origin.y)); });
}

Stepper::Stepper(const Stepper& other) : Widget(other) {}

Stepper::~Stepper() = default;

pui::Stepper* Stepper::stepper() const
{
  return platformAs<pui::Stepper>();
}

Widget* Stepper::duplicate() const
{
  return new Stepper(*this);
}

Widget* Stepper::clone() const
{
  pui::Stepper* source = stepper();
  if (!source)
    return nullptr;
  auto* copy = new Stepper();
  // The copy owns a clone of the platform stepper instead of being copied from this handle, as
  // duplicate() is.
  copy->adopt(source->clone());
  return copy;
}

Stepper& Stepper::assignShared(const Stepper& other)
{
  shareContainer(other);
  return *this;
}

Callback* Stepper::upCallback() const
{
  pui::Stepper* platform = stepper();
  return platform ? clientCallback(platform->upCallback()) : nullptr;
}

void Stepper::setUpCallback(const Callback& callback)
{
  // Both setters convert the client callback with platformCallback; the getters map it back with
  // clientCallback.
  if (pui::Stepper* platform = stepper())
    platform->setUpCallback(platformCallback(&callback));
}

Callback* Stepper::downCallback() const
{
  pui::Stepper* platform = stepper();
  return platform ? clientCallback(platform->downCallback()) : nullptr;
}

void Stepper::setDownCallback(const Callback& callback)
{
  if (pui::Stepper* platform = stepper())
    platform->setDownCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
