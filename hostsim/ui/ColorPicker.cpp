/*
 * Puts the colour picker area behind the host's modal-parent and paint-style suites. The free
 * functions in the detail namespace fetch the one ColorPicker from the running HostApp and forward
 * each suite call to it. Each call becomes an Event appended in call order. run takes its answer
 * from the queue first and falls back to the standing answer; text answers such as "rgb:255,128,0"
 * are parsed into fractions of 1, and report prints only the picker runs.
 */
#include "ui/ColorPicker.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "hostapi/ModalParentSuite.h"
#include "hostapi/PaintStyleSuite.h"

namespace hostsimColorPicker_detail {

hostsim::ColorPicker& picker()
{
  return hostsim::HostApp::instance().area<hostsim::ColorPicker>();
}

HostErr setModalParent(PlatformWindow* parent)
{
  return picker().setModalParent(parent);
}

HostErr clearModalParent()
{
  return picker().clearModalParent();
}

int32_t runColorPicker(ColorRecord* color)
{
  return picker().run(color);
}

void install(hostsim::HostApp& app)
{
  app.area<hostsim::ColorPicker>();
  auto& parents = app.publishSuite<ModalParentSuite>(kModalParentSuiteName, kModalParentSuiteVersion);
  parents.setModalParent = &setModalParent;
  parents.clearModalParent = &clearModalParent;
  auto& paint = app.publishSuite<PaintStyleSuite>(kPaintStyleSuiteName, kPaintStyleSuiteVersion);
  paint.runColorPicker = &runColorPicker;
}

const hostsim::AreaInstaller installer(330, &install);

// Numbers separated by commas, exactly `count` of them, each within 0..limit.
bool numbers(const std::string& text, size_t count, double limit, double* out)
{
  // Reads each number with strtod and steps past exactly one comma between numbers: "12.5,0,255"
  // with count 3 and limit 255 gives 12.5, 0, 255, while "12.5,0" fails at the missing comma and
  // "1,2,3," fails the final end-of-text check.
  const char* at = text.c_str();
  for (size_t i = 0; i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtod(at, &end);
    if (end == at || out[i] < 0 || out[i] > limit)
      return false;
    at = end;
    if (i + 1 < count) {
      if (*at != ',')
        return false;
      ++at;
    }
  }
  return *at == '\0';
}

std::string describe(const ColorRecord& color)
{
  char text[96];
  // Each value prints with four significant digits, so an rgb of 1, 0.50196, 0 reads "rgb
  // 1,0.502,0"; an unknown kind prints its number.
  switch (color.kind) {
  case kGrayColor:
    std::snprintf(text, sizeof text, "gray %.4g", color.gray.gray);
    break;
  case kThreeColor:
    std::snprintf(text, sizeof text, "rgb %.4g,%.4g,%.4g", color.rgb.red, color.rgb.green, color.rgb.blue);
    break;
  case kFourColor:
    std::snprintf(text, sizeof text, "cmyk %.4g,%.4g,%.4g,%.4g", color.cmyk.cyan, color.cmyk.magenta,
                  color.cmyk.yellow, color.cmyk.black);
    break;
  default:
    std::snprintf(text, sizeof text, "kind %d", int(color.kind));
    break;
  }
  return text;
}

} // namespace hostsimColorPicker_detail

namespace hostsim {

ColorPicker::ColorPicker(HostApp&) {}

bool ColorPicker::parseAnswer(const std::string& text, Answer& answer)
{
  using hostsimColorPicker_detail::numbers;
  Answer parsed;
  double v[4] = {};
  // The prefix is tested with rfind at position 0 and the numbers after it are scaled to 0..1:
  // "gray:50" gives 0.5, "rgb:255,128,0" gives 1, 0.502, 0 and "cmyk:0,100,100,0" gives 0, 1, 1,
  // 0.
  if (text == "default") {
    parsed.kind = Answer::Confirm;
  } else if (text == "cancel") {
    parsed.kind = Answer::Cancel;
  } else if (text.rfind("gray:", 0) == 0 && numbers(text.substr(5), 1, 100, v)) {
    parsed.kind = Answer::Pick;
    parsed.color.kind = kGrayColor;
    parsed.color.gray.gray = v[0] / 100.0;
  } else if (text.rfind("rgb:", 0) == 0 && numbers(text.substr(4), 3, 255, v)) {
    parsed.kind = Answer::Pick;
    parsed.color.kind = kThreeColor;
    parsed.color.rgb.red = v[0] / 255.0;
    parsed.color.rgb.green = v[1] / 255.0;
    parsed.color.rgb.blue = v[2] / 255.0;
  } else if (text.rfind("cmyk:", 0) == 0 && numbers(text.substr(5), 4, 100, v)) {
    parsed.kind = Answer::Pick;
    parsed.color.kind = kFourColor;
    parsed.color.cmyk.cyan = v[0] / 100.0;
    parsed.color.cmyk.magenta = v[1] / 100.0;
    parsed.color.cmyk.yellow = v[2] / 100.0;
    parsed.color.cmyk.black = v[3] / 100.0;
  } else {
    return false;
  }
  // answer is written only on success, so a rejected text leaves the caller's Answer untouched.
  answer = parsed;
  return true;
}

std::string ColorPicker::eventNames() const
{
  std::string names;
  for (const Event& event : events_)
    names += (names.empty() ? "" : " ") + event.what;
  return names;
}

HostErr ColorPicker::setModalParent(PlatformWindow* parent)
{
  // A null window is refused before any Event is recorded.
  if (!parent)
    return kHostErrBadParameter;
  Event event;
  event.what = "parent";
  event.parent = reinterpret_cast<HWND>(*parent);
  events_.push_back(event);
  return kHostNoErr;
}

HostErr ColorPicker::clearModalParent()
{
  Event event;
  event.what = "clear";
  events_.push_back(event);
  return kHostNoErr;
}

int32_t ColorPicker::run(ColorRecord* color)
{
  // A null record returns 0 without recording an Event or using up a queued answer.
  if (!color)
    return 0;
  // Queued answers are used once each, in order; once the queue is empty every run gets the
  // standing answer, which is Confirm until setAnswer changes it.
  Answer answer = standing_;
  if (!queued_.empty()) {
    answer = queued_.front();
    queued_.pop_front();
  }
  Event event;
  event.what = "picker";
  event.offered = *color;
  // Confirm and Pick both count as confirmed, but only Pick replaces the colour, so Confirm and
  // Cancel both hand back the colour offered.
  event.confirmed = answer.kind != Answer::Cancel;
  if (answer.kind == Answer::Pick)
    *color = answer.color;
  event.answered = *color;
  events_.push_back(event);
  return event.confirmed ? 1 : 0;
}

void ColorPicker::report(std::ostream& out) const
{
  using hostsimColorPicker_detail::describe;
  int runs = 0;
  for (const Event& event : events_)
    runs += event.what == "picker";
  if (!runs)
    return;
  out << "colour picker: " << runs << (runs == 1 ? " run\n" : " runs\n");
  for (const Event& event : events_)
    if (event.what == "picker")
      out << "  offered " << describe(event.offered) << ": "
          << (event.confirmed ? "confirmed " + describe(event.answered) : std::string("cancelled")) << "\n";
}

} // namespace hostsim
