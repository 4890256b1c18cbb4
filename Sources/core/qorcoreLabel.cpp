/*
 * Wraps a pui::Label behind the Widget handle; each accessor here fetches the platform label
 * through label() and, when there is none, returns a neutral value (empty string, false, 0, null)
 * or does nothing. Justification codes are translated between the platform's 1 to 3 and the
 * client's 10, 20 and 30, and shape codes are filtered to 10, 20, 30 or 0. Colours cross the
 * boundary through wrapColor and colorImpl, and tied widgets through wrapWidget and wrapPanel.
 * Click, image, drag and drop properties are handed to the shared part helpers together with the
 * platform label.
 */
#include "core/qorcoreLabel.h"

#include "aip/qoraipColor.h"
#include "core/qorcoreDragDropPart.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreTextField.h"
#include "core/qorcoreTextView.h"
#include "core/qorcoreImagePart.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"

namespace qor {
namespace core {

Label::Label() = default;

Label::Label(const Point& origin, const std::string& text, double width)
{
  // adoptNew takes a factory rather than a built object; note that the platform constructor takes
  // the width before the text.
  adoptNew([&] { return new pui::Label(aip::Point(origin.x, origin.y), width, text); });
}

// The copy is left wholly to Widget's copy constructor; clone() is the path that copies the
// platform label itself.
Label::Label(const Label& other) : Widget(other) {}

Label::~Label() = default;

Label LabelWithImage(const Rect& frame, const ImageWithRolloverIDs& ids)
{
  pui::ImageIds platform;
  // The client image ids are converted to platform ids before the label is built, so the platform
  // constructor sees only pui types.
  __IntImagePart::toPlatform(ids, platform);
  Label label;
  // The label starts as an empty handle and then adopts a platform image label built on the
  // frame's origin and size.
  label.adoptNew([&] {
    return new pui::Label(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height),
                          platform);
  });
  return label;
}

pui::Label* Label::label() const
{
  return platformAs<pui::Label>();
}

Widget* Label::duplicate() const
{
  // Unlike clone(), this goes through the copy constructor and makes no copy of the platform
  // label; the caller owns the new handle.
  return new Label(*this);
}

Widget* Label::clone() const
{
  pui::Label* source = label();
  // An empty handle has nothing to copy, so no new handle is made.
  if (!source)
    return nullptr;
  auto* copy = new Label();
  // The new handle takes the platform copy, so it is independent of this label from then on.
  copy->adopt(source->clone());
  return copy;
}

std::string Label::text() const
{
  pui::Label* platform = label();
  return platform ? platform->text() : std::string();
}

void Label::setText(const std::string& text)
{
  if (pui::Label* platform = label())
    platform->setText(text);
}

Label& Label::assignShared(const Label& other)
{
  shareContainer(other);
  return *this;
}

int32_t Label::justification() const
{
  pui::Label* platform = label();
  const int32_t justification = platform ? platform->justification() : 0;
  // The platform's 1, 2, 3 become 10, 20, 30; anything else, including 0 from a missing label,
  // reads as 0 (for example 4 gives 0).
  return justification >= 1 && justification <= 3 ? justification * 10 : 0;
}

void Label::setJustification(int32_t justification)
{
  if (pui::Label* platform = label())
    platform->setJustification(justification == 20 ? 2 : justification == 30 ? 3 : 1);
}

bool Label::bold() const
{
  pui::Label* platform = label();
  return platform && platform->bold();
}

void Label::setBold(bool bold)
{
  if (pui::Label* platform = label())
    platform->setBold(bold);
}

bool Label::italic() const
{
  pui::Label* platform = label();
  return platform && platform->italic();
}

void Label::setItalic(bool italic)
{
  if (pui::Label* platform = label())
    platform->setItalic(italic);
}

int32_t Label::backgroundShape() const
{
  pui::Label* platform = label();
  const int32_t shape = platform ? platform->backgroundShape() : 0;
  // A platform value outside 10, 20 and 30 is reported as 0, the same as no shape.
  return shape == 10 || shape == 20 || shape == 30 ? shape : 0;
}

void Label::setBackgroundShape(int32_t shape)
{
  if (pui::Label* platform = label())
    platform->setBackgroundShape(shape == 10 || shape == 20 || shape == 30 ? shape : 0);
}

void Label::shapeColors(Color& light, Color& dark) const
{
  pui::Label* platform = label();
  // Without a platform label the outputs are left as the caller passed them.
  if (!platform)
    return;
  aip::Color lightImpl, darkImpl;
  platform->shapeColors(lightImpl, darkImpl);
  // The platform colours are wrapped into client colours only after the platform has filled both.
  light = wrapColor(lightImpl);
  dark = wrapColor(darkImpl);
}

void Label::setShapeColors(const Color& light, const Color& dark)
{
  if (pui::Label* platform = label())
    platform->setShapeColors(*colorImpl(light), *colorImpl(dark));
}

bool Label::textColors(Color& light, Color& dark) const
{
  pui::Label* platform = label();
  aip::Color lightImpl, darkImpl;
  // Fails both without a label and when the platform reports no custom colours; the outputs are
  // untouched in either case.
  if (!platform || !platform->textColors(lightImpl, darkImpl))
    return false;
  light = wrapColor(lightImpl);
  dark = wrapColor(darkImpl);
  return true;
}

void Label::setTextColors(const Color& light, const Color& dark)
{
  if (pui::Label* platform = label())
    platform->setTextColors(*colorImpl(light), *colorImpl(dark));
}

TextField* Label::attachedTextField() const
{
  pui::Label* platform = label();
  if (!platform || !platform->attachedTextField())
    return nullptr;
  // The platform text field is wrapped into a client widget; the result is null if that widget is
  // not a TextField.
  return dynamic_cast<TextField*>(wrapWidget(platform->attachedTextField()));
}

void Label::setAttachedTextField(const TextField& field)
{
  pui::Label* platform = label();
  // A field whose platform object is not a pui::TextField casts to null, which unties the label
  // just as clearAttachedTextField() does.
  if (platform)
    platform->setAttachedTextField(dynamic_cast<pui::TextField*>(field.platform()));
}

void Label::clearAttachedTextField()
{
  if (pui::Label* platform = label())
    platform->setAttachedTextField(nullptr);
}

TextView* Label::attachedTextView() const
{
  pui::Label* platform = label();
  if (!platform || !platform->attachedTextView())
    return nullptr;
  return dynamic_cast<TextView*>(wrapWidget(platform->attachedTextView()));
}

void Label::setAttachedTextView(const TextView& view)
{
  // As with text fields, a view whose platform object is not a pui::TextView unties the label.
  if (pui::Label* platform = label())
    platform->setAttachedTextView(dynamic_cast<pui::TextView*>(view.platform()));
}

void Label::clearAttachedTextView()
{
  if (pui::Label* platform = label())
    platform->setAttachedTextView(nullptr);
}

Panel* Label::attachedPanel() const
{
  pui::Label* platform = label();
  if (!platform || !platform->attachedPanel())
    return nullptr;
  // A new Panel handle is built over the wrapped platform panel each time this is called.
  return new Panel(wrapPanel(platform->attachedPanel()));
}

void Label::setAttachedPanel(const Window& panel)
{
  if (pui::Label* platform = label())
    platform->setAttachedPanel(panelImpl(panel));
}

void Label::clearAttachedPanel()
{
  if (pui::Label* platform = label())
    platform->setAttachedPanel(nullptr);
}

void Label::fireClick()
{
  // The click part receives the platform label, which is null for an empty handle.
  __IntClickPart::fireClick(label());
}

Callback* Label::clickCallback() const
{
  return __IntClickPart::clickCallback(label());
}

void Label::setClickCallback(const Callback& callback)
{
  __IntClickPart::setClickCallback(label(), callback);
}

void Label::fireDoubleClick()
{
  __IntClickPart::fireDoubleClick(label());
}

Callback* Label::doubleClickCallback() const
{
  return __IntClickPart::doubleClickCallback(label());
}

void Label::setDoubleClickCallback(const Callback& callback)
{
  __IntClickPart::setDoubleClickCallback(label(), callback);
}

ImageWithRolloverIDs Label::imageIDs() const
{
  // Image ids are read back through the image part, which converts them from the platform form.
  return __IntImagePart::imageIDs(label());
}

void Label::setImageIDs(const ImageWithRolloverIDs& ids)
{
  __IntImagePart::setImageIDs(label(), ids);
}

SVGWithRolloverIDs Label::svgIDs() const
{
  return __IntImagePart::svgIDs(label());
}

void Label::setSVGIDs(const SVGWithRolloverIDs& ids)
{
  __IntImagePart::setSVGIDs(label(), ids);
}

bool Label::hoverHighlight() const
{
  return __IntImagePart::hoverHighlight(label());
}

void Label::setHoverHighlight(bool highlight)
{
  __IntImagePart::setHoverHighlight(label(), highlight);
}

bool Label::isDraggable() const
{
  // Drag and drop state lives on the platform label; these methods only forward to the drag and
  // drop parts.
  return __IntDragPart::isDraggable(label());
}

void Label::setDraggable(bool draggable)
{
  __IntDragPart::setDraggable(label(), draggable);
}

std::string Label::dragText() const
{
  return __IntDragPart::dragText(label());
}

void Label::setDragText(const std::string& text)
{
  __IntDragPart::setDragText(label(), text);
}

bool Label::acceptsDrops() const
{
  return __IntDropPart::acceptsDrops(label());
}

void Label::setAcceptsDrops(bool accepts)
{
  __IntDropPart::setAcceptsDrops(label(), accepts);
}

Callback* Label::dropCallback() const
{
  return __IntDropPart::dropCallback(label());
}

void Label::setDropCallback(const Callback& callback)
{
  __IntDropPart::setDropCallback(label(), callback);
}

std::string Label::dropText() const
{
  // Only meaningful while a drop callback is running; see the header.
  return __IntDropPart::dropText(label());
}

Point Label::dropPoint() const
{
  return __IntDropPart::dropPoint(label());
}

}  // namespace core
}  // namespace qor
