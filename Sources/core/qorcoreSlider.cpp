/*
 * Wraps a platform slider in a client widget handle. Each accessor looks up the platform object
 * through slider() and does nothing, or returns 0.0 or null, when the handle holds none. clone()
 * builds a separate handle around the platform slider's own clone.
 */
#include "core/qorcoreSlider.h"

#include "aip/qoraipPoint.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiSlider.h"

namespace qor {
namespace core {

Slider::Slider() = default;

Slider::Slider(const Point& origin, double width, double value)
{
  // The origin is converted to the platform point type, and the slider built by the lambda is
  // handed to adoptNew.
  adoptNew([&] { return new pui::Slider(aip::Point(origin.x, origin.y), width, value); });
}

Slider::Slider(const Slider& other) : Widget(other) {}

Slider::~Slider() = default;

pui::Slider* Slider::slider() const
{
  return platformAs<pui::Slider>();
}

Widget* Slider::duplicate() const
{
  return new Slider(*this);
}

Widget* Slider::clone() const
{
  pui::Slider* source = slider();
  if (!source)
    return nullptr;
  auto* copy = new Slider();
  // The copy adopts a clone of the platform slider rather than being copied from this handle, as
  // duplicate() is.
  copy->adopt(source->clone());
  return copy;
}

Slider& Slider::assignShared(const Slider& other)
{
  shareContainer(other);
  return *this;
}

double Slider::value() const
{
  pui::Slider* platform = slider();
  return platform ? platform->value() : 0.0;
}

void Slider::setValue(double value)
{
  if (pui::Slider* platform = slider())
    platform->setValue(value);
}

void Slider::fireValueChanging()
{
  if (pui::Slider* platform = slider())
    platform->fireValueChanging();
}

Callback* Slider::valueChangingCallback() const
{
  pui::Slider* platform = slider();
  return platform ? clientCallback(platform->valueChangingCallback()) : nullptr;
}

void Slider::setValueChangingCallback(const Callback& callback)
{
  // The client callback is converted by platformCallback before the platform slider stores it;
  // valueChangingCallback() maps it back with clientCallback.
  if (pui::Slider* platform = slider())
    platform->setValueChangingCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
