// The hostsim program's panel actions: the user in front of the plug-in's floating panel, through its
// real widgets.
//
//   --panel TITLE        the panel the next actions use, shown from the window menu when hidden
//   --type FIELD=TEXT    clicks into the field, selects its text, types TEXT and commits it with Enter
//   --type-tab FIELD=TEXT  the same, committed by leaving the field with Tab
//   --click BUTTON       clicks the panel's button with this text
//   --window-menu TITLE  shows or hides the panel with this title, as its item in the window menu does
//
// A field is named by its place in the panel in reading order (1 is the top left one) or, in the
// "Junctate" options panel, by the option it holds: Distance, Angle, Smooth or Straight. What the
// plug-in's filters and commits make of the typed text stays in the field; when it differs from the
// typed text, the action says so on stderr. Without --panel the actions use the plug-in's only panel.
#include "cli/PanelActions.h"

#include "app/App.h"
#include "app/Encoding.h"
#include "cli/CommandOutcome.h"
#include "cli/Runner.h"
#include "document/Workspace.h"
#include "ui/Panels.h"
#include "ui/User.h"
#include "win/WinTest.h"
#include "win/WinUser.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace hostsim {

namespace hostsimPanelActions_detail {

// The options panel's fields by option name, in reading order, and what each takes.
const char* const kJunctateFields[] = {"distance", "angle", "smooth", "straight"};
const char* const kJunctateNames[] = {"Distance", "Angle", "Smooth", "Straight"};
const char* const kJunctateRanges[] = {"of 0 or more", "from 0 to 180, at most 3 characters",
                                       "from 0 to 180, at most 5 characters",
                                       "from 0 to 1, at most 7 characters"};

// Digits with at most one point among them: the only text the options fields keep as typed and the host
// reads as the number written.
bool plainNumber(const std::string& text)
{
  bool digit = false, point = false;
  for (char c : text) {
    if (c == '.' && !point)
      point = true;
    else if (c >= '0' && c <= '9')
      digit = true;
    else
      return false;
  }
  return digit;
}

// The decimals a plain number needs, its trailing zeros left out.
size_t keptDecimals(const std::string& text)
{
  const size_t point = text.find('.');
  if (point == std::string::npos)
    return 0;
  const size_t last = text.find_last_not_of('0');
  return last == std::string::npos || last <= point ? 0 : last - point;
}

std::string lower(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string windowText(HWND window)
{
  std::u16string text(size_t(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(size_t(std::max(0, GetWindowTextW(window, &text[0], int(text.size())))));
  return utf16ToUtf8(text);
}

std::u16string className(HWND window)
{
  char16_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

BOOL CALLBACK collect(HWND window, LPARAM param)
{
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
  return TRUE;
}

// The visible controls of a class in the panel, top to bottom and left to right; in a hidden panel, the
// ones that show when it is shown.
std::vector<HWND> controls(const Panels::Panel& panel, const std::u16string& kind)
{
  std::vector<HWND> all, found;
  EnumChildWindows(panel.content, &collect, reinterpret_cast<LPARAM>(&all));
  const bool panelShown = IsWindowVisible(panel.content);
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](HWND window) {
                             return panelShown ? !IsWindowVisible(window)
                                               : !(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE);
                           }),
            all.end());
  for (HWND window : all)
    if (lower(utf16ToUtf8(className(window))) == lower(utf16ToUtf8(kind)))
      found.push_back(window);
  std::stable_sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  return found;
}

// The panel the actions use, and the user's choice of it.
class PanelActions : public Area
{
public:
  explicit PanelActions(HostApp&) {}
  std::string title;
};

// Why the panel's widgets are disabled: they take input once a drawing is open. A value typed for a
// drawing named bare goes to that drawing wherever it stands; with --open, it goes after the open.
std::string disabledReason(const char* action)
{
  if (Workspace::instance().current())
    return std::string();
  return std::string(" (no drawing is open: name the drawing bare, as in ./run DRAWING.svg --") + action +
         " ..., or give --" + action + " after --open FILE.svg)";
}

// The panel named by --panel, or the only one; shown when hidden.
Panels::Panel* currentPanel(HostApp& app, const char* action, std::ostream& err)
{
  Panels& panels = app.area<Panels>();
  const std::string& title = app.area<PanelActions>().title;
  Panels::Panel* panel = nullptr;
  if (!title.empty()) {
    panel = panels.findByTitle(title);
  } else {
    std::vector<Panels::Panel*> all = panels.panels();
    if (all.size() == 1)
      panel = all.front();
    else if (all.size() > 1) {
      err << "hostsim: --" << action << ": the plug-in has several panels; name one with --panel TITLE\n";
      return nullptr;
    }
  }
  if (!panel) {
    err << "hostsim: --" << action << ": no panel"
        << (title.empty() ? "" : " \"" + qorwin::printedName(title) + "\"") << "\n";
    return nullptr;
  }
  if (!panel->shown) {
    panels.chooseWindowMenuItem(panel->title);
    app.pump();
  }
  return panel;
}

bool panelAction(HostApp& app, const std::string& title, std::ostream& err)
{
  if (!app.area<Panels>().findByTitle(title)) {
    err << "hostsim: --panel: no panel \"" << qorwin::printedName(title) << "\"\n";
    return false;
  }
  app.area<PanelActions>().title = title;
  return currentPanel(app, "panel", err) != nullptr;
}

HWND findField(const Panels::Panel& panel, const std::string& name, std::ostream& err)
{
  std::vector<HWND> fields = controls(panel, u"Edit");
  size_t index = 0;
  const std::string wanted = lower(name);
  if (!wanted.empty() &&
      std::all_of(wanted.begin(), wanted.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      wanted.size() < 4)
    index = size_t(std::stoi(wanted));
  if (panel.title == "Junctate")
    for (size_t i = 0; i < std::size(kJunctateFields); ++i)
      if (wanted == kJunctateFields[i])
        index = i + 1;
  if (index >= 1 && index <= fields.size())
    return fields[index - 1];
  err << "hostsim: --type: no field \"" << qorwin::printedName(name) << "\" in the panel \""
      << qorwin::printedName(panel.title) << "\"; its fields are 1";
  if (fields.size() > 1)
    err << " to " << fields.size();
  if (panel.title == "Junctate")
    err << " (Distance, Angle, Smooth, Straight)";
  err << "\n";
  return nullptr;
}

bool typeInto(HostApp& app, const std::string& argument, bool tab, std::ostream& err)
{
  const char* action = tab ? "type-tab" : "type";
  const size_t equals = argument.find('=');
  if (equals == std::string::npos) {
    err << "hostsim: --" << action << ": expected FIELD=TEXT, got \"" << qorwin::printedName(argument)
        << "\"\n";
    return false;
  }
  const std::string name = argument.substr(0, equals), text = argument.substr(equals + 1);
  Panels::Panel* panel = currentPanel(app, action, err);
  if (!panel)
    return false;
  HWND field = findField(*panel, name, err);
  if (!field)
    return false;
  if (!IsWindowEnabled(field)) {
    err << "hostsim: --" << action << ": the field \"" << qorwin::printedName(name) << "\" is disabled"
        << disabledReason(action) << "\n";
    return false;
  }
  // As a person would: click into the field, select what it holds, type over it and commit.
  qorwin::click(field, 2, 2);
  SendMessageW(field, EM_SETSEL, 0, -1);
  app.pump();
  // An empty text clears the field, as Backspace over the selection does.
  qorwin::postText(text.empty() ? std::u16string(u"\b") : utf8ToUtf16(text));
  app.pump();
  if (tab)
    qorwin::postKey(VK_TAB);
  else
    qorwin::postText(u"\r");
  app.pump();
  const std::string shown = IsWindow(field) ? windowText(field) : std::string();
  // In the options panel a value is used as the number typed, or the run stops before it is used or stored.
  const std::vector<HWND> fields = controls(*panel, u"Edit");
  const size_t option = size_t(std::find(fields.begin(), fields.end(), field) - fields.begin());
  if (panel->title == "Junctate" && option < std::size(kJunctateFields)) {
    double read = 0;
    User::parseNumber(utf8ToUtf16(shown), read);
    std::string problem;
    if (shown != text)
      problem = "the field shows \"" + qorwin::printedName(shown) + "\", not what was typed";
    else if (!plainNumber(text) || read != std::strtod(text.c_str(), nullptr)) {
      char number[32];
      std::snprintf(number, sizeof number, "%.10g", read);
      problem = std::string("the field shows it, but the host reads it as ") + number;
    } else if (const size_t kept = keptDecimals(text); kept > 4) {
      // The panel shows a stored value with four decimals, and the next command reads the panel: a longer
      // value would be used once, stored, and changed at the next run.
      char number[48];
      std::snprintf(number, sizeof number, "%.4f", read);
      problem =
          std::string("the field keeps four decimals, so the runs after this one would read it as ") + number;
    }
    if (!problem.empty()) {
      err << "hostsim: --" << action << " " << qorwin::printedName(argument) << ": " << problem
          << "; nothing was joined or stored. " << kJunctateNames[option]
          << " takes a number written with digits and a point, not a comma (0.3, not 0,3), "
          << kJunctateRanges[option] << "\n";
      refuseCommandLine();
      return false;
    }
  } else if (shown != text) {
    err << "hostsim: --" << action << ": the field \"" << qorwin::printedName(name) << "\" shows \""
        << qorwin::printedName(shown) << "\", not \"" << qorwin::printedName(text) << "\"\n";
  }
  return true;
}

bool typeAction(HostApp& app, const std::string& argument, std::ostream& err)
{
  return typeInto(app, argument, false, err);
}

bool typeTabAction(HostApp& app, const std::string& argument, std::ostream& err)
{
  return typeInto(app, argument, true, err);
}

bool clickAction(HostApp& app, const std::string& text, std::ostream& err)
{
  Panels::Panel* panel = currentPanel(app, "click", err);
  if (!panel)
    return false;
  for (HWND button : controls(*panel, u"Button")) {
    if (windowText(button) != text)
      continue;
    if (!IsWindowEnabled(button)) {
      err << "hostsim: --click: \"" << qorwin::printedName(text) << "\" is disabled"
          << disabledReason("click") << "\n";
      return false;
    }
    CommandOutcome outcome(app);
    RECT r;
    GetClientRect(button, &r);
    qorwin::click(button, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    app.pump();
    return outcome.finish("click", text, err);
  }
  err << "hostsim: --click: no button \"" << qorwin::printedName(text) << "\" in the panel \""
      << qorwin::printedName(panel->title) << "\"\n";
  return false;
}

} // namespace hostsimPanelActions_detail

std::string typedFieldProblem(const std::string& argument, bool panelNamed)
{
  using namespace hostsimPanelActions_detail;
  const size_t equals = argument.find('=');
  if (equals == std::string::npos)
    return "expected FIELD=TEXT";
  const std::string name = lower(argument.substr(0, equals));
  if (std::find(std::begin(kJunctateFields), std::end(kJunctateFields), name) != std::end(kJunctateFields))
    return std::string();
  const bool number = !name.empty() && name.size() < 4 &&
                      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number && (panelNamed || (std::stoi(name) >= 1 && std::stoi(name) <= int(std::size(kJunctateFields)))))
    return std::string();
  return "the options panel has no field \"" + qorwin::printedName(argument.substr(0, equals)) +
         "\"; its fields are Distance, Angle, Smooth and Straight (or 1 to 4)";
}

std::string windowMenuProblem(HostApp& app, const std::string& title)
{
  const std::vector<Panels::WindowMenuEntry> entries = app.area<Panels>().windowMenu();
  if (std::any_of(entries.begin(), entries.end(),
                  [&](const Panels::WindowMenuEntry& e) { return e.title == title; }))
    return std::string();
  std::string problem = "the window menu has no panel \"" + qorwin::printedName(title) + "\"";
  for (size_t i = 0; i < entries.size(); ++i)
    problem += (i ? ", \"" : "; its panels are \"") + qorwin::printedName(entries[i].title) + "\"";
  return problem + (entries.empty() ? "; the plug-in has no panels" : "");
}

namespace hostsimPanelActions_detail {

const CommandAction panelCommand("panel", "TITLE",
                                 "use the plug-in's panel with this title (shown when hidden)", &panelAction);
const CommandAction
    typeCommand("type", "FIELD=TEXT",
                "type TEXT over a panel field (Distance, Angle, Smooth, Straight or 1..n), then Enter",
                &typeAction);
const CommandAction typeTabCommand("type-tab", "FIELD=TEXT", "the same, committed by Tab", &typeTabAction);
const CommandAction clickCommand("click", "BUTTON", "click the panel's button with this text", &clickAction);

// "--window-menu TITLE": the user chooses the panel's item in the host's window menu.
bool windowMenuAction(HostApp& app, const std::string& title, std::ostream& err)
{
  if (app.area<Panels>().chooseWindowMenuItem(title)) {
    app.pump();
    return true;
  }
  err << "hostsim: --window-menu: " << windowMenuProblem(app, title) << "\n";
  return false;
}

const CommandAction windowMenuCommand("window-menu", "TITLE", "show or hide the panel with this title",
                                      &windowMenuAction, CommandAction::AfterStart, CommandAction::Once);

} // namespace hostsimPanelActions_detail

std::string joinOptionsInPanel(HostApp& app)
{
  using namespace hostsimPanelActions_detail;
  const Panels::Panel* panel = app.area<Panels>().findByTitle("Junctate");
  if (!panel)
    return std::string();
  const std::vector<HWND> fields = controls(*panel, u"Edit");
  if (fields.size() != std::size(kJunctateFields))
    return std::string();
  std::string options;
  for (size_t i = 0; i < fields.size(); ++i) {
    // A text the host cannot read as a number reaches the plug-in as 0.
    double value = 0;
    User::parseNumber(utf8ToUtf16(windowText(fields[i])), value);
    char number[32];
    std::snprintf(number, sizeof number, "%.10g", value);
    options += std::string(i ? ", " : "") + kJunctateFields[i] + " " + number;
  }
  return options;
}

} // namespace hostsim
