// The platform widgets that carry the widget base as their first plain base: the base part starts the
// object, so a widget pointer converts back to the class without a virtual-base lookup, and the class's
// own operations take the places right after the base's last one in the one operation table. The text
// widgets carry it as a virtual base: their operations follow the text widget's six and the entry its
// font rule takes as an override of the virtual base's updateFont.
#include "pui/qorpuiBox.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiWebView.h"
#include "support/operationSlot.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <utility>
#include <vector>

namespace test_widget_layouts {

using namespace qor::pui;

// A static_cast from a base to the class is well-formed only when the base is not virtual.
template <class W, class = void> struct HasPlainWidgetBase : std::false_type
{
};
template <class W>
struct HasPlainWidgetBase<W, std::void_t<decltype(static_cast<W*>(std::declval<Widget*>()))>> : std::true_type
{
};

template <class F> long placeOf(F operation)
{
  return qortest::operationSlot(operation);
}

// The operations take the places after the widget base's last operation, in the order given.
void expectAfterTheWidgetBase(const char* widget, const std::vector<long>& places)
{
  const long last = placeOf(&Widget::uiScale);
  ASSERT_GT(last, 0);
  for (size_t i = 0; i < places.size(); ++i)
    EXPECT_EQ(places[i], last + 1 + static_cast<long>(i)) << widget << " operation " << i + 1;
}

TEST(WidgetLayouts, TheWidgetBaseIsAPlainFirstBase)
{
  EXPECT_TRUE(HasPlainWidgetBase<Button>::value);
  EXPECT_TRUE(HasPlainWidgetBase<Checkbox>::value);
  EXPECT_TRUE(HasPlainWidgetBase<Box>::value);
  EXPECT_TRUE(HasPlainWidgetBase<Slider>::value);
  EXPECT_TRUE(HasPlainWidgetBase<Stepper>::value);
  EXPECT_TRUE(HasPlainWidgetBase<ColorWell>::value);
  EXPECT_TRUE(HasPlainWidgetBase<RadioButton>::value);
  EXPECT_TRUE(HasPlainWidgetBase<CustomWidget>::value);
  EXPECT_TRUE(HasPlainWidgetBase<WebView>::value);
}

TEST(WidgetLayouts, OwnOperationsFollowTheWidgetBasesInTheirOrder)
{
  expectAfterTheWidgetBase("Button", {placeOf(&Button::style), placeOf(&Button::setStyle)});
  expectAfterTheWidgetBase(
      "Checkbox", {placeOf(&Checkbox::state), placeOf(&Checkbox::setState), placeOf(&Checkbox::setOn)});
  expectAfterTheWidgetBase(
      "Box", {placeOf(&Box::isDivider), placeOf(&Box::isHorizontal), placeOf(&Box::isVertical)});
  expectAfterTheWidgetBase("Slider", {placeOf(&Slider::value), placeOf(&Slider::setValue)});
  expectAfterTheWidgetBase("Stepper", {placeOf(&Stepper::upCallback), placeOf(&Stepper::setUpCallback),
                                       placeOf(&Stepper::downCallback), placeOf(&Stepper::setDownCallback)});
  expectAfterTheWidgetBase("ColorWell", {placeOf(&ColorWell::color), placeOf(&ColorWell::setColor)});
  expectAfterTheWidgetBase("RadioButton", {placeOf(&RadioButton::state), placeOf(&RadioButton::setState),
                                           placeOf(&RadioButton::setOn), placeOf(&RadioButton::group),
                                           placeOf(&RadioButton::auxiliaryFlag)});
  // The custom widget's first and last own operations; the run between is its drawing interface.
  EXPECT_EQ(placeOf(&CustomWidget::refresh), placeOf(&Widget::uiScale) + 1);
  EXPECT_EQ(placeOf(&CustomWidget::fireMouseLeave), placeOf(&Widget::uiScale) + 33);
  expectAfterTheWidgetBase(
      "WebView", {placeOf(&WebView::loadURL), placeOf(&WebView::url), placeOf(&WebView::stop),
                  placeOf(&WebView::refresh), placeOf(&WebView::goBack), placeOf(&WebView::goForward),
                  placeOf(&WebView::isBusy), placeOf(&WebView::callJavaScriptFunction),
                  placeOf(&WebView::lastJavaScriptResult), placeOf(&WebView::lastJavaScriptError)});
}

TEST(WidgetLayouts, TextWidgetsAddTheirOperationsAfterTheTextWidgetsSix)
{
  auto expectFrom = [](const char* widget, long first, const std::vector<long>& places) {
    for (size_t i = 0; i < places.size(); ++i)
      EXPECT_EQ(places[i], first + static_cast<long>(i)) << widget << " operation " << i + 1;
  };
  expectFrom("TextWidget", 1,
             {placeOf(&TextWidget::bold), placeOf(&TextWidget::setBold), placeOf(&TextWidget::italic),
              placeOf(&TextWidget::setItalic), placeOf(&TextWidget::justification),
              placeOf(&TextWidget::setJustification), placeOf(&TextWidget::updateFont)});
  expectFrom("TextField", 8,
             {placeOf(&TextField::lastTypedText), placeOf(&TextField::lastKeyModifiers),
              placeOf(&TextField::attachedLabel), placeOf(&TextField::setAttachedLabel),
              placeOf(&TextField::selection), placeOf(&TextField::setSelection)});
  expectFrom("TextView", 8,
             {placeOf(&TextView::editable), placeOf(&TextView::lastTypedText),
              placeOf(&TextView::attachedLabel), placeOf(&TextView::setAttachedLabel),
              placeOf(&TextView::selection), placeOf(&TextView::setSelection)});
  expectFrom("Label", 8,
             {placeOf(&Label::backgroundShape), placeOf(&Label::setBackgroundShape),
              placeOf(&Label::shapeColors), placeOf(&Label::setShapeColors), placeOf(&Label::textColors),
              placeOf(&Label::setTextColors), placeOf(&Label::attachedTextField),
              placeOf(&Label::setAttachedTextField), placeOf(&Label::attachedTextView),
              placeOf(&Label::setAttachedTextView), placeOf(&Label::attachedPanel),
              placeOf(&Label::setAttachedPanel)});
}

} // namespace test_widget_layouts
