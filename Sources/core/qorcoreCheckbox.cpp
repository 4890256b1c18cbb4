/*
 * Implements the Checkbox widget over a platform pui::Checkbox held by the Widget base. Tri-state
 * values pass through platformState when the box is built and whenever the state is read or
 * written. Other calls go to the platform checkbox when one is attached, and click handling goes
 * through __IntClickPart.
 */
#include "core/qorcoreCheckbox.h"

#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiCheckbox.h"

namespace qorcoreCheckbox_detail {

int32_t platformState(int32_t state)
{
  // Keeps -1 and 1 and turns every other value into 0. For example, 2 becomes 0 and -1 stays -1.
  return state == -1 || state == 1 ? state : 0;
}

}  // namespace qorcoreCheckbox_detail

namespace qor {
namespace core {

Checkbox::Checkbox() = default;

Checkbox::Checkbox(const Point& origin, const std::string& text, double width, int32_t state)
{
  adoptNew([&] {
    return new pui::Checkbox(aip::Point(origin.x, origin.y), width, text,
                             qorcoreCheckbox_detail::platformState(state));
  });
}

Checkbox::Checkbox(const Checkbox& other) : Widget(other) {}

Checkbox::~Checkbox() = default;

pui::Checkbox* Checkbox::box() const
{
  return platformAs<pui::Checkbox>();
}

Widget* Checkbox::duplicate() const
{
  return new Checkbox(*this);
}

Widget* Checkbox::clone() const
{
  pui::Checkbox* source = box();
  if (!source)
    return nullptr;
  auto* copy = new Checkbox();
  copy->adopt(source->clone());
  return copy;
}

Checkbox& Checkbox::assignShared(const Checkbox& other)
{
  shareContainer(other);
  return *this;
}

int32_t Checkbox::state() const
{
  pui::Checkbox* platform = box();
  // The platform's value is normalised too, so anything outside -1, 0 and 1 reads as 0. With no
  // platform checkbox the state is 0.
  return platform ? qorcoreCheckbox_detail::platformState(platform->state()) : 0;
}

void Checkbox::setState(int32_t state)
{
  if (pui::Checkbox* platform = box())
    platform->setState(qorcoreCheckbox_detail::platformState(state));
}

void Checkbox::setOn(bool on)
{
  // setOn passes the flag straight to the platform and does not go through platformState.
  if (pui::Checkbox* platform = box())
    platform->setOn(on);
}

void Checkbox::fireClick()
{
  __IntClickPart::fireClick(box());
}

Callback* Checkbox::clickCallback() const
{
  return __IntClickPart::clickCallback(box());
}

void Checkbox::setClickCallback(const Callback& callback)
{
  __IntClickPart::setClickCallback(box(), callback);
}

}  // namespace core
}  // namespace qor
