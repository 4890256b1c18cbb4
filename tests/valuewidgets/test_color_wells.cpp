// Colour wells: the colour texts they drag and take, the host's picker driven by a click (confirm,
// cancel, neutral colours kept as gray, the modal parent in dialogs), what they paint, drags between
// wells, and the client handle.
#include <cmath>
#include <memory>

#include "core/qorcoreColorWell.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiModalDialog.h"
#include "document/Document.h"
#include "document/Paint.h"
#include "document/Workspace.h"
#include "ui/ColorPicker.h"
#include "valuewidgetsFixture.h"

namespace valuewidgetstest {

using qor::aip::ArtColor;
using qor::aip::Rect;
using qor::pui::ColorWell;

// A blue RGB well at (10, 10, 30, 20) in a fresh test window; its value-changed callback logs
// "changed", so logText() shows only the changes the well itself reports.
class ColorWells : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    well = std::make_unique<ColorWell>(Rect(10, 10, 30, 20), ArtColor::ArtColorRGB(0, 0, 1));
    well->setValueChangedCallback(logs("changed"));
    place->window->addWidget(well.get());
  }
  // The well goes before the window it was added to.
  void TearDown() override
  {
    well.reset();
    place.reset();
    Started::TearDown();
  }
  HWND hwnd() const { return well->control()->m_hWnd; }
  // The host simulation's colour picker, which a click on the well opens and which answers from a
  // queue.
  hostsim::ColorPicker& picker() { return app.area<hostsim::ColorPicker>(); }
  // A scripted answer must parse; ASSERT_TRUE in a helper returns only from the helper, so the
  // test then runs on with no answer queued.
  void answer(const std::string& text)
  {
    hostsim::ColorPicker::Answer a;
    ASSERT_TRUE(hostsim::ColorPicker::parseAnswer(text, a)) << text;
    picker().queueAnswer(a);
  }

  std::unique_ptr<TestWindow> place;
  std::unique_ptr<ColorWell> well;
};

// The HSB hue is given in radians, so 2π/3 is written as 120.
TEST_F(ColorWells, ColourTextsBothWays)
{
  const std::pair<ArtColor, const char*> written[] = {
      {ArtColor::ArtColorRGB(1, 0, 0), "RGB(255,0,0)"},
      {ArtColor::ArtColorCMYK(0, 0.5, 1, 0), "CMYK(0%,50%,100%,0%)"},
      {ArtColor::ArtColorGray(0.25), "Gray(25%)"},
      {ArtColor::ArtColorHSB(2 * M_PI / 3, 1, 1), "HSB(120\xC2\xB0,100%,100%)"},
      {ArtColor::ArtColorLab(50, -20, 30), "Lab(50,108,158)"},
      {ArtColor::none(), "None"},
  };
  // Each text is also read back into a gray starting colour and must then write the same text
  // again.
  for (const auto& [color, text] : written) {
    EXPECT_EQ(qor::pui::colorWellText(color), text);
    ArtColor read = ArtColor::ArtColorGray(0.5);
    ASSERT_TRUE(qor::pui::parseColorWellText(text, read)) << text;
    EXPECT_EQ(qor::pui::colorWellText(read), text) << "read back";
  }
  // Cut short, lower case, spaces, a missing sign: nothing is read.
  for (const char* bad : {"RGB(", "rgb(1,2,3)", "RGB(1, 2, 3)", "Gray(50)", "CMYK(1%,2%,3%)", "HSB(120,1%,1%)",
                          "Hello", ""}) {
    ArtColor untouched = ArtColor::ArtColorGray(0.5);
    EXPECT_FALSE(qor::pui::parseColorWellText(bad, untouched)) << bad;
  }
  // Only the start has to match: text after the colour is no error.
  ArtColor trailing;
  EXPECT_TRUE(qor::pui::parseColorWellText("RGB(1,2,3) and more", trailing)) << "anything may follow";
}

TEST_F(ColorWells, DroppedNumbersAreTakenAsTheyAre)
{
  // Numbers outside their model's range are not cut to it: the colour writes the same text again.
  for (const char* dropped : {"RGB(999,0,0)", "Gray(250%)", "CMYK(0%,0%,0%,400%)", "HSB(400\xC2\xB0,150%,100%)"}) {
    ArtColor read;
    ASSERT_TRUE(qor::pui::parseColorWellText(dropped, read)) << dropped;
    EXPECT_EQ(qor::pui::colorWellText(read), dropped);
  }
  ArtColor red;
  // 999 is stored as 999 / 255, about 3.92, rather than being cut down to 1.
  ASSERT_TRUE(qor::pui::parseColorWellText("RGB(999,0,0)", red));
  double r = 0, g = 0, b = 0;
  red.rgbComponents(r, g, b);
  EXPECT_NEAR(r, 999.0 / 255.0, 1e-6);
  // A run of digits too long for the colour record stops growing at 100000.
  ArtColor huge;
  ASSERT_TRUE(qor::pui::parseColorWellText("Gray(" + std::string(400, '9') + "%)", huge));
  EXPECT_EQ(qor::pui::colorWellText(huge), "Gray(100000%)");
  // A drop takes such a text as it is, too.
  well->fireDrop("RGB(999,0,0)", qor::aip::Point());
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "RGB(999,0,0)");
}

TEST_F(ColorWells, AClickConfirmsAPickedColourAndReportsIt)
{
  // Queued before the click, because the click opens the picker, which takes the next queued
  // answer.
  answer("rgb:255,128,0");
  qorwin::click(hwnd(), 5, 5);
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "RGB(255,128,0)");
  EXPECT_EQ(logText(), "changed");
  // Each opening of the picker records two events, "picker" and then "clear".
  EXPECT_EQ(picker().eventNames(), "picker clear") << "no modal parent outside dialogs";
  // A well holding an RGB colour offers the picker a kThreeColor colour.
  EXPECT_EQ(picker().events()[0].offered.kind, kThreeColor);
  EXPECT_TRUE(near(qorwin::pixel(hwnd(), 10, 10), RGB(255, 128, 0), 2));
}

TEST_F(ColorWells, NeutralColoursAreKeptAsGray)
{
  answer("rgb:128,128,128");
  qorwin::click(hwnd(), 5, 5);
  // An RGB answer with equal components comes back as a gray kind rather than RGB.
  EXPECT_EQ(well->color().kindFlags(), ArtColor::KindGray);
  // A gray well opens the picker on its RGB form.
  answer("default");
  qorwin::click(hwnd(), 5, 5);
  // Two clicks give two events each, so index 2 is the second opening.
  ASSERT_EQ(picker().events().size(), 4u);
  EXPECT_EQ(picker().events()[2].offered.kind, kThreeColor);
  EXPECT_EQ(logText(), "changed changed") << "confirming the very same colour reports it too";
}

TEST_F(ColorWells, APickedLabSpotColourIsKeptAsGrayOnlyWhenNeutral)
{
  // The picker answers with spot colours defined in Lab; a and b both at 0 or both at -1 count as
  // neutral, anything else (the far end of the range too) stays a Lab colour.
  const struct
  {
    // kept: the kind the well must hold after the spot colour is picked.
    double a, b;
    int32_t kept;
  } rows[] = {
      {0, 0, ArtColor::KindGray},           {-1, -1, ArtColor::KindGray},
      {-1.00005, -0.99995, ArtColor::KindGray}, {-128, -128, ArtColor::KindLab},
      {-1, 0, ArtColor::KindLab},           {0.5, 0, ArtColor::KindLab},
      {-1.01, -1, ArtColor::KindLab},
  };
  ASSERT_TRUE(hostsim::Workspace::instance().newDocument("spots")) << "spot colours live in a document";
  int made = 0;
  // The third row lies 0.00005 from -1 on each axis and still counts as neutral, while the last
  // row, 0.01 off on a, does not.
  for (const auto& row : rows) {
    ArtColor spot = ArtColor::ArtColorLab(50, row.a, row.b);
    // ++made gives each spot a name of its own, Spot 1 to Spot 7.
    ASSERT_TRUE(spot.setCustom("Spot " + std::to_string(++made), 0, 0));
    ASSERT_EQ(spot.kindFlags(), ArtColor::KindCustomLab);
    hostsim::ColorPicker::Answer pick;
    pick.kind = hostsim::ColorPicker::Answer::Pick;
    pick.color = spot.hostColor();
    picker().queueAnswer(pick);
    qorwin::click(hwnd(), 5, 5);
    EXPECT_EQ(well->color().kindFlags(), row.kept) << row.a << ", " << row.b;
  }
}

TEST_F(ColorWells, ACancelledPickChangesNothing)
{
  answer("cancel");
  qorwin::click(hwnd(), 5, 5);
  // The fixture's RGB(0, 0, 1) is still there, written with 255 as full.
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "RGB(0,0,255)");
  EXPECT_EQ(logText(), "");
  EXPECT_EQ(picker().eventNames(), "picker clear");
  // The final true makes this a right-button click; the count stays at the first click's two
  // events.
  qorwin::click(hwnd(), 5, 5, true);
  EXPECT_EQ(picker().events().size(), 2u) << "the right button opens nothing";
}

TEST_F(ColorWells, InAModalDialogThePickerGetsTheDialogsParent)
{
  qor::pui::ModalDialog dialog("Colour", qor::aip::Size(200, 80));
  ColorWell inDialog(Rect(20, 20, 30, 20), ArtColor::ArtColorRGB(1, 0, 0));
  dialog.addWidget(&inDialog);
  answer("gray:50");
  HWND expectedParent = nullptr;
  // show() runs the dialog modally, and the hook runs while it is up, so the parent is read and
  // the well is clicked inside the modal loop; the posted cancel then ends that loop so that
  // show() returns.
  qorwin::setModalHook([&](HWND shown) {
    expectedParent = GetParent(inDialog.window()->nativeWindow()->m_hWnd);
    qorwin::click(inDialog.control()->m_hWnd, 5, 5);
    PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.show();
  // In a dialog, a "parent" event comes before the usual two and carries the parent of the well's
  // window's native window.
  EXPECT_EQ(picker().eventNames(), "parent picker clear");
  EXPECT_EQ(picker().events()[0].parent, expectedParent);
  EXPECT_EQ(qor::pui::colorWellText(inDialog.color()), "Gray(50%)");
}

TEST_F(ColorWells, WhatAWellPaints)
{
  well->setColor(ArtColor::none());
  // A one-pixel black border; white with a red slash from the top right to the bottom left.
  EXPECT_EQ(qorwin::pixel(hwnd(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(qorwin::pixel(hwnd(), 2, 2), RGB(255, 255, 255));
  EXPECT_EQ(qorwin::pixel(hwnd(), 28, 1), COLORREF(0x1100FF));
  EXPECT_EQ(qorwin::pixel(hwnd(), 1, 18), COLORREF(0x1100FF));
  well->setEnabled(false);
  EXPECT_EQ(qorwin::pixel(hwnd(), 0, 0), COLORREF(0x808080));
  EXPECT_EQ(qorwin::pixel(hwnd(), 28, 1), COLORREF(0x8E7FFF));
  well->setEnabled(true);
  well->setColor(ArtColor::ArtColorRGB(0, 0, 1));
  // Focus changes the border pixel, while the interior shows the well's colour.
  well->focus();
  EXPECT_EQ(qorwin::pixel(hwnd(), 0, 0), role(10, 70));
  EXPECT_EQ(qorwin::pixel(hwnd(), 10, 10), RGB(0, 0, 255));
}

TEST_F(ColorWells, ADraggedWellColoursAnotherWithoutAnEvent)
{
  ColorWell target(Rect(100, 10, 30, 20), ArtColor::ArtColorGray(0.5));
  target.setAcceptsDrops(true);
  place->window->addWidget(&target);
  well->setColor(ArtColor::ArtColorRGB(1, 0, 0));
  well->setDraggable(true);
  HWND to = target.control()->m_hWnd;
  // Scripts two moves over the target, with the left button held, for the drag to run through.
  qorwin::scriptDrag({{to, 5, 5, MK_LBUTTON}, {to, 6, 6, MK_LBUTTON}});
  qorwin::setKeyDown(VK_LBUTTON, true);
  qorwin::mouseMove(hwnd(), 5, 5);
  qorwin::mouseDown(hwnd(), 5, 5);
  // From the press at (5, 5), (6, 9) is 1 across and 4 down, so no drag starts yet; (8, 9) is 3
  // and 4 away, which starts it.
  qorwin::mouseMove(hwnd(), 6, 9);
  EXPECT_TRUE(qorwin::dragPending()) << "not yet 2 away on both axes";
  qorwin::mouseMove(hwnd(), 8, 9);
  qorwin::setKeyDown(VK_LBUTTON, false);
  EXPECT_FALSE(qorwin::dragPending());
  EXPECT_EQ(qor::pui::colorWellText(target.color()), "RGB(255,0,0)");
  // The target takes the colour without the source's value-changed callback logging anything.
  EXPECT_EQ(logText(), "");
  EXPECT_EQ(picker().events().size(), 0u) << "a drag opens no picker";

  // A disabled well takes nothing.
  target.setEnabled(false);
  target.fireDrop("Gray(10%)", qor::aip::Point());
  EXPECT_EQ(qor::pui::colorWellText(target.color()), "RGB(255,0,0)");
}

TEST_F(ColorWells, TheClientHandle)
{
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(well.get()));
  auto* handle = dynamic_cast<qor::core::ColorWell*>(wrapped.get());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->type(), qor::core::ColorWellWidgetType);
  log.clear();
  // A core colour made from a number reads as a gray of that fraction: 0.25 gives Gray(25%).
  handle->setColor(qor::core::ArtColor(0.25));
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "Gray(25%)");
  EXPECT_EQ(logText(), "") << "a colour set by code runs no callback";
  // A default core colour reaches the well as None.
  handle->setColor(qor::core::ArtColor());
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "None") << "no colour is a colour a well takes";
  handle->setValueChangedCallback(clientLogs("client"));
  handle->fireValueChanged();
  EXPECT_EQ(logText(), "client");

  // duplicate() keeps the handle's colour; clone() makes a separate well, as the check below
  // shows.
  std::unique_ptr<qor::core::Widget> same(handle->duplicate());
  std::unique_ptr<qor::core::Widget> copy(handle->clone());
  auto* copied = dynamic_cast<qor::core::ColorWell*>(copy.get());
  ASSERT_NE(copied, nullptr);
  copied->setColor(qor::core::ArtColor(1.0));
  EXPECT_EQ(qor::pui::colorWellText(well->color()), "None") << "a clone changes independently";
  EXPECT_TRUE(dynamic_cast<qor::core::ColorWell*>(same.get())->color() == handle->color());

  // A default-made handle has an unknown type, reports gray100 as its colour and holds no
  // callback.
  qor::core::ColorWell empty;
  EXPECT_EQ(empty.type(), qor::core::UnknownWidgetType);
  EXPECT_TRUE(empty.color() == qor::core::ArtColor::gray100());
  EXPECT_EQ(empty.valueChangedCallback(), nullptr);
}

TEST_F(ColorWells, TheClientHandleTakesAGradientsFirstColourAndNoPattern)
{
  hostsim::Document* doc = hostsim::Workspace::instance().newDocument("wells");
  ASSERT_TRUE(doc);
  // Red at 0 %, blue at 100 %; and a gradient without stops.
  hostsim::Gradient* ramp = doc->make<hostsim::Gradient>(doc);
  hostsim::GradientStop first, last;
  first.position1 = 0;
  first.color.kind = kThreeColor;
  first.color.values[0] = 1;
  last.position1 = 100;
  last.color.kind = kThreeColor;
  last.color.values[2] = 1;
  ramp->stops = {first, last};
  hostsim::Gradient* empty = doc->make<hostsim::Gradient>(doc);
  // Builds a core colour from a zeroed record of the given kind; only the gradient kind gets the
  // object as its gradient handle.
  auto colourOf = [](ColorKind kind, void* object) {
    ColorRecord r{};
    r.kind = kind;
    if (kind == kGradientColor)
      r.gradient.gradient = static_cast<GradientHandle>(object);
    return qor::core::ArtColor(ArtColor(r));
  };

  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(well.get()));
  auto* handle = dynamic_cast<qor::core::ColorWell*>(wrapped.get());
  ASSERT_NE(handle, nullptr);
  log.clear();
  struct Case
  {
    const char* what;
    qor::core::ArtColor colour;
    const char* shown; // the well's colour afterwards
  };
  // The cases run in order: the first three leave the fixture's blue in place, so only the last
  // one changes it.
  const Case cases[] = {
      {"a pattern changes nothing", colourOf(kPatternColor, nullptr), "RGB(0,0,255)"},
      {"a gradient without a gradient changes nothing", colourOf(kGradientColor, nullptr), "RGB(0,0,255)"},
      {"a gradient without a colour at 0 changes nothing", colourOf(kGradientColor, empty->handle()), "RGB(0,0,255)"},
      {"a gradient shows its colour at 0", colourOf(kGradientColor, ramp->handle()), "RGB(255,0,0)"},
  };
  for (const Case& c : cases) {
    handle->setColor(c.colour);
    EXPECT_EQ(qor::pui::colorWellText(well->color()), c.shown) << c.what;
  }
  EXPECT_EQ(qorwin::pixel(hwnd(), 10, 10), RGB(255, 0, 0)) << "the well shows it";
  EXPECT_EQ(logText(), "") << "no value-changed callback";
}

// Picker answer texts are "default", "cancel", gray with one number, rgb with three numbers up to
// 255, and cmyk with four; anything else fails, 256 and missing numbers included.
TEST(ColorPickerAnswers, AreReadFromTheirText)
{
  const std::pair<const char*, bool> cases[] = {{"default", true},  {"cancel", true},    {"gray:50", true},
                                                {"rgb:255,0,10", true}, {"cmyk:0,50,100,0", true},
                                                {"rgb:256,0,0", false}, {"rgb:1,2", false}, {"red", false},
                                                {"gray:", false}};
  for (const auto& [text, ok] : cases) {
    hostsim::ColorPicker::Answer answer;
    EXPECT_EQ(hostsim::ColorPicker::parseAnswer(text, answer), ok) << text;
  }
  hostsim::ColorPicker::Answer red;
  ASSERT_TRUE(hostsim::ColorPicker::parseAnswer("rgb:255,0,0", red));
  EXPECT_EQ(red.kind, hostsim::ColorPicker::Answer::Pick);
  // 255 in an rgb answer maps to 1.0.
  EXPECT_DOUBLE_EQ(red.color.rgb.red, 1.0);
}

}  // namespace valuewidgetstest
