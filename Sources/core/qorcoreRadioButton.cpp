/*
 * Radio button handles reach the platform pui::RadioButton through the widget's shared container
 * and answer "", 0 or false when there is none. State values are reduced to -1, 0 or 1 both when
 * read and when written. Image, SVG and hover settings go through the shared image part, and
 * clicks go through the click part.
 */
#include "core/qorcoreRadioButton.h"

#include "aip/qoraipPoint.h"
#include "core/qorcoreImagePart.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiImageWidget.h"
#include "pui/qorpuiRadioButton.h"

namespace qor {
namespace core {

namespace qorcoreRadioButton_detail {
// Keeps -1 and 1 and maps every other value to 0: both 2 and 0 give 0.
int32_t clientState(int32_t state)
{
  return state == -1 || state == 1 ? state : 0;
}
}  // namespace qorcoreRadioButton_detail

RadioButton::RadioButton() = default;

RadioButton::RadioButton(const Point& origin, const std::string& title, double width)
{
  // The new button starts with state 0, off.
  adoptNew([&] { return new pui::RadioButton(aip::Point(origin.x, origin.y), width, title, 0, nullptr); });
}

RadioButton::RadioButton(const RadioButton& other) : Widget(other) {}

// Only the last handle of the container (count 1 or less) deletes the recorded radio-group object,
// and it clears the pointer so that object is not deleted twice.
RadioButton::~RadioButton()
{
  __IntWidgetContainer* shared = container();
  if (shared && shared->refCount <= 1 && shared->data) {
    delete static_cast<__IntRadioGroup*>(shared->data->entries);
    shared->data->entries = nullptr;
  }
}

pui::RadioButton* RadioButton::radio() const
{
  return platformAs<pui::RadioButton>();
}

// A new handle made by the copy constructor, which goes through Widget's copy.
Widget* RadioButton::duplicate() const
{
  return new RadioButton(*this);
}

// A new handle adopting the platform button's own clone; null for an empty handle.
Widget* RadioButton::clone() const
{
  pui::RadioButton* source = radio();
  if (!source)
    return nullptr;
  auto* copy = new RadioButton();
  copy->adopt(source->clone());
  return copy;
}

std::string RadioButton::text() const
{
  pui::RadioButton* platform = radio();
  return platform ? platform->text() : std::string();
}

void RadioButton::setText(const std::string& text)
{
  if (pui::RadioButton* platform = radio())
    platform->setText(text);
}

// Makes this handle use other's container rather than a copy of its button.
RadioButton& RadioButton::assignShared(const RadioButton& other)
{
  shareContainer(other);
  return *this;
}

int32_t RadioButton::state() const
{
  pui::RadioButton* platform = radio();
  return platform ? qorcoreRadioButton_detail::clientState(platform->state()) : 0;
}

void RadioButton::setState(int32_t state)
{
  if (pui::RadioButton* platform = radio())
    platform->setState(qorcoreRadioButton_detail::clientState(state));
}

void RadioButton::setOn(bool on)
{
  if (pui::RadioButton* platform = radio())
    platform->setOn(on);
}

bool RadioButton::auxiliaryFlag() const
{
  pui::RadioButton* platform = radio();
  return platform && platform->auxiliaryFlag();
}

__IntRadioGroup* RadioButton::radioGroup() const
{
  __IntWidgetContainer* shared = container();
  // Null when there is no container, no widget data, or nothing recorded in entries.
  return shared && shared->data ? static_cast<__IntRadioGroup*>(shared->data->entries) : nullptr;
}

void RadioButton::fireClick()
{
  __IntClickPart::fireClick(radio());
}

Callback* RadioButton::clickCallback() const
{
  return __IntClickPart::clickCallback(radio());
}

void RadioButton::setClickCallback(const Callback& callback)
{
  __IntClickPart::setClickCallback(radio(), callback);
}

ImageWithRolloverIDs RadioButton::imageIDs() const
{
  return __IntImagePart::imageIDs(platformAs<pui::ImageWidget>());
}

void RadioButton::setImageIDs(const ImageWithRolloverIDs& ids)
{
  __IntImagePart::setImageIDs(platformAs<pui::ImageWidget>(), ids);
}

SVGWithRolloverIDs RadioButton::svgIDs() const
{
  return __IntImagePart::svgIDs(platformAs<pui::ImageWidget>());
}

void RadioButton::setSVGIDs(const SVGWithRolloverIDs& ids)
{
  __IntImagePart::setSVGIDs(platformAs<pui::ImageWidget>(), ids);
}

bool RadioButton::hoverHighlight() const
{
  return __IntImagePart::hoverHighlight(platformAs<pui::ImageWidget>());
}

void RadioButton::setHoverHighlight(bool highlight)
{
  __IntImagePart::setHoverHighlight(platformAs<pui::ImageWidget>(), highlight);
}

}  // namespace core
}  // namespace qor
