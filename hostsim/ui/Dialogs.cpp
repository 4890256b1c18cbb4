/*
 * Stands in for the user at the plug-in's modal dialogs. The constructor installs a hook that
 * calls answer with each dialog entering a modal loop, and the destructor removes it. answer runs
 * the watchers, then answerOnce reads the dialog's visible child windows, splits them by position
 * into a bottom row of buttons and the texts above, records a Shown, and acts on the due Choice by
 * clicking a button or posting IDOK or IDCANCEL. The answers from setAnswer and addAnswer form
 * choices_, walked by next_, whose last entry is reused once reached.
 */
#include "ui/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "app/Encoding.h"
#include "win/WinTest.h"
#include "win/WinUser.h"
#include "win/qorwinPrintedName.h"

namespace hostsimDialogs_detail {

struct Child
{
  HWND window;
  RECT rect; // screen
  std::string text;
};

std::string windowText(HWND window)
{
  // Sized to the reported length plus one for the terminator, then cut back to what GetWindowTextW
  // copied; a negative count becomes an empty string.
  std::u16string text(size_t(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(size_t(std::max(0, GetWindowTextW(window, &text[0], int(text.size())))));
  return hostsim::utf16ToUtf8(text);
}

BOOL CALLBACK collect(HWND window, LPARAM param)
{
  auto* children = reinterpret_cast<std::vector<Child>*>(param);
  // Hidden windows and windows without text are skipped, so they take no place in the bottom row
  // or among the texts.
  if (!IsWindowVisible(window))
    return TRUE;
  Child child{window, {}, windowText(window)};
  GetWindowRect(window, &child.rect);
  if (!child.text.empty())
    children->push_back(child);
  return TRUE;
}

BOOL CALLBACK collectAll(HWND window, LPARAM param)
{
  // Unlike collect, windows without text are kept, because the alert's image label has none.
  if (IsWindowVisible(window)) {
    Child child{window, {}, windowText(window)};
    GetWindowRect(window, &child.rect);
    reinterpret_cast<std::vector<Child>*>(param)->push_back(child);
  }
  return TRUE;
}

// Whether the dialog is one of the framework's alerts, told by the windows every alert is made of: in
// its client area an image label of 30 x 30 units at (16, 16) and, beside it, the message label at
// (68, 14), 408 units wide, in units of the dialog's scale (which the image label gives). A dialog made
// otherwise shows no such pair, whatever its title.
bool isAlert(HWND dialog)
{
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  std::vector<Child> all;
  EnumChildWindows(dialog, &collectAll, reinterpret_cast<LPARAM>(&all));
  // Two units of slack either way absorb rounding of the scaled positions.
  auto near = [](double value, double wanted) { return std::abs(value - wanted) <= 2.0; };
  for (const Child& icon : all) {
    const double left = icon.rect.left - origin.x, top = icon.rect.top - origin.y;
    const double width = icon.rect.right - icon.rect.left, height = icon.rect.bottom - icon.rect.top;
    if (!icon.text.empty() || width < 30 || !near(height, width))
      continue;
    // The icon's width fixes the scale: a 45-wide icon gives 1.5, so it must sit near (24, 24) in
    // the client area, and the message near (102, 21) with a width near 612.
    const double scale = width / 30;
    if (!near(left, 16 * scale) || !near(top, 16 * scale))
      continue;
    for (const Child& message : all)
      if (!message.text.empty() && near(message.rect.left - origin.x, 68 * scale) &&
          near(message.rect.top - origin.y, 14 * scale) &&
          near(message.rect.right - message.rect.left, 408 * scale))
        return true;
  }
  return false;
}

void install(hostsim::HostApp& app)
{
  app.area<hostsim::Dialogs>();
}

const hostsim::AreaInstaller installer(860, &install);

} // namespace hostsimDialogs_detail

namespace hostsim {

Dialogs::Dialogs(HostApp&)
{
  qorwin::setModalHook([this](HWND dialog) { answer(dialog); });
}

Dialogs::~Dialogs()
{
  qorwin::setModalHook(nullptr);
}

void Dialogs::setAnswer(Answer answer, int button, std::string text)
{
  Choice choice;
  choice.answer = answer;
  choice.button = button;
  // For a Text answer asked holds the button text to look for; otherwise it holds the number,
  // which is what unmetAnswers reports.
  choice.asked = answer == Answer::Text ? std::move(text) : std::to_string(button);
  choices_.assign(1, choice);
  next_ = 0;
}

bool Dialogs::parseAnswer(const std::string& text, Answer& answer, int& button)
{
  button = 0;
  if (text.empty())
    return false;
  if (text == "default") {
    answer = Answer::Default;
  } else if (text == "cancel") {
    answer = Answer::Cancel;
  } else if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // More than four digits is refused without calling strtol, so "12345" and "0" fail and 1000 is
    // the largest button; any text with a non-digit, such as "OK" or "2a", becomes a Text answer.
    const long n = text.size() > 4 ? 0 : std::strtol(text.c_str(), nullptr, 10);
    if (n < 1 || n > 1000)
      return false;
    answer = Answer::Button;
    button = int(n);
  } else {
    answer = Answer::Text;
  }
  return true;
}

bool Dialogs::parseChoice(const std::string& text, Choice& choice)
{
  // asked keeps the text as given even when parsing fails; the callers then drop the Choice.
  choice.asked = text;
  return parseAnswer(text, choice.answer, choice.button);
}

bool Dialogs::setAnswer(const std::string& text)
{
  Choice choice;
  if (!parseChoice(text, choice))
    return false;
  // Replacing the list and rewinding next_ also discards the given flags of earlier answers.
  choices_.assign(1, choice);
  next_ = 0;
  return true;
}

bool Dialogs::addAnswer(const std::string& text)
{
  Choice choice;
  if (!parseChoice(text, choice))
    return false;
  choices_.push_back(choice);
  return true;
}

std::vector<std::string> Dialogs::unmetAnswers() const
{
  std::vector<std::string> unmet;
  for (const Choice& choice : choices_)
    if ((choice.answer == Answer::Button || choice.answer == Answer::Text) && !choice.given)
      unmet.push_back(choice.asked);
  return unmet;
}

void Dialogs::answer(HWND dialog)
{
  for (const auto& watcher : watchers_)
    watcher(dialog);
  // A dialog that a click leaves open (a button that shows an alert) takes the next answer, if any.
  while (answerOnce(dialog) && IsWindowVisible(dialog) && !choices_.empty() &&
         !choices_[std::min(next_, choices_.size() - 1)].given) {
  }
}

bool Dialogs::answerOnce(HWND dialog)
{
  using hostsimDialogs_detail::Child;
  Shown shown;
  shown.title = hostsimDialogs_detail::windowText(dialog);
  std::vector<Child> children;
  EnumChildWindows(dialog, &hostsimDialogs_detail::collect, reinterpret_cast<LPARAM>(&children));
  // The bottom row holds the buttons; everything above it is the dialog's text.
  LONG bottomRow = 0;
  // The greatest top edge marks the bottom row; with a single child there is no row, so a lone
  // text is never taken for a button.
  for (const Child& child : children)
    bottomRow = std::max(bottomRow, child.rect.top);
  std::vector<Child> buttons, texts;
  for (const Child& child : children)
    (children.size() > 1 && child.rect.top == bottomRow ? buttons : texts).push_back(child);
  // Sorting on descending left edge puts the rightmost button first, so button 1 is the rightmost.
  std::sort(buttons.begin(), buttons.end(), [](const Child& a, const Child& b) { return a.rect.left > b.rect.left; });
  std::stable_sort(texts.begin(), texts.end(), [](const Child& a, const Child& b) { return a.rect.top < b.rect.top; });
  for (const Child& child : buttons)
    shown.buttons.push_back(child.text);
  for (const Child& child : texts)
    shown.texts.push_back(child.text);

  shown.alert = !shown.texts.empty() && hostsimDialogs_detail::isAlert(dialog);

  // The answer due: the next one not taken yet, or the last one.
  Choice none;
  // With no answers set, a local Default Choice is used: the dialog gets Enter and nothing in
  // choices_ is marked given.
  Choice& choice = choices_.empty() ? none : choices_[std::min(next_, choices_.size() - 1)];
  // The texts on one line, each cut short after a few words (between two characters), then escaped.
  auto quoted = [](const std::vector<Child>& list) {
    std::string all;
    for (const Child& child : list) {
      std::string text;
      for (char c : child.text)
        if (!(std::isspace(static_cast<unsigned char>(c)) && (text.empty() || text.back() == ' ')))
          text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
      // Texts longer than 40 characters are cut through printedCut with 37 and end with "..."
      // inside the closing quote.
      const bool cut = text.size() > 40;
      if (cut)
        text.resize(qorwin::printedCut(text, 37));
      all += (all.empty() ? "\"" : ", \"") + qorwin::printedName(text) + (cut ? "...\"" : "\"");
    }
    return all;
  };
  const Child* pressed = nullptr;
  if (choice.answer == Answer::Button) {
    // A parsed button number is at least 1, and button N is buttons[N-1], counted from the right;
    // asking for 3 on a two-button dialog records the problem and closes it with Esc.
    if (choice.button <= int(buttons.size()))
      pressed = &buttons[size_t(choice.button - 1)];
    else
      shown.problem = "has " + std::to_string(buttons.size()) + " button" + (buttons.size() == 1 ? "" : "s") +
                      " in its bottom row" + (buttons.empty() ? "" : " (" + quoted(buttons) + ")") + ", not " +
                      std::to_string(choice.button);
  } else if (choice.answer == Answer::Text) {
    for (const Child& child : children)
      if (child.text == choice.asked && IsWindowEnabled(child.window) && (!pressed || child.rect.top == bottomRow))
        pressed = &child;
    if (!pressed) {
      std::vector<Child> all = buttons;
      all.insert(all.end(), texts.begin(), texts.end());
      shown.problem = "has no enabled button \"" + qorwin::printedName(choice.asked) + "\"" +
                      (all.empty() ? "" : " (it shows " + quoted(all) + ")");
    }
  }
  if (!shown.problem.empty()) {
    shown.problem += "; it was closed with Esc";
  } else {
    choice.given = true;
    // next_ stops at the last answer, so that answer keeps being used by every later dialog.
    if (next_ + 1 < choices_.size())
      ++next_;
  }
  if (pressed) {
    shown.answer = pressed->text;
    shown_.push_back(shown);
    // The mouse is the new dialog's: a capture still held by the button whose click opened it would
    // take the click instead.
    if (GetCapture())
      ReleaseCapture();
    // The click is placed at offsets of half the button's width and height, the button's middle.
    qorwin::click(pressed->window, (pressed->rect.right - pressed->rect.left) / 2,
                  (pressed->rect.bottom - pressed->rect.top) / 2);
    return true;
  }
  // Only a Default answer without a problem sends Enter; Cancel and any answer that met a problem
  // send Esc, and returning false ends the answering loop for this dialog.
  const bool enter = choice.answer == Answer::Default && shown.problem.empty();
  shown.answer = enter ? "Enter" : "Esc";
  shown_.push_back(shown);
  // What the dialog's keyboard handling makes of Enter or Esc when no push button has the focus.
  PostMessageW(dialog, WM_COMMAND, enter ? IDOK : IDCANCEL, 0);
  return false;
}

std::vector<std::string> Dialogs::alerts(size_t from) const
{
  std::vector<std::string> messages;
  for (size_t i = from; i < shown_.size(); ++i)
    if (shown_[i].alert)
      messages.push_back(shown_[i].texts.front());
  return messages;
}

void Dialogs::report(std::ostream& out) const
{
  if (shown_.empty())
    return;
  out << "Dialogs: " << shown_.size() << "\n";
  for (const Shown& shown : shown_) {
    out << "  \"" << qorwin::printedName(shown.title) << "\"\n";
    for (const std::string& text : shown.texts)
      out << "    text: " << qorwin::printedName(text) << "\n";
    out << "    buttons:";
    for (const std::string& button : shown.buttons)
      out << " [" << qorwin::printedName(button) << "]";
    out << "\n    answered: " << qorwin::printedName(shown.answer) << "\n";
    if (!shown.problem.empty())
      out << "    problem: " << shown.problem << "\n";
  }
}

} // namespace hostsim
