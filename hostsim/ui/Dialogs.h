// The user in front of the plug-in's modal dialogs and alerts: each dialog that runs a modal loop is
// recorded (title, texts, buttons, whether it is one of the framework's alerts) and answered. By default
// the default button is pressed (Enter); an answer can be Esc, a click on the Nth button of the dialog's
// bottom row counted from the right (1 is an alert's default button, 2 its cancel button, 3 its third
// button), or a click on the button with a given text anywhere in the dialog. Several answers are used in
// order, each by the next dialog that can take it, and the last one by every dialog after; a dialog that
// cannot take the answer due (it has no such button) is closed with Esc and the reason kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "win/WinTypes.h"

namespace hostsim {

class Dialogs : public Area
{
public:
  enum class Answer
  {
    Default, // Enter
    Cancel,  // Esc
    Button,  // click the Nth button from the right
    Text,    // click the button with this text
  };

  struct Shown
  {
    std::string title;
    // Texts of the dialog other than the bottom row's buttons, top to bottom.
    std::vector<std::string> texts;
    // The bottom row's buttons from the right.
    std::vector<std::string> buttons;
    // What was done: "Enter", "Esc" or the clicked button's text.
    std::string answer;
    // One of the framework's alerts, told by its icon and message labels; its message is texts.front().
    bool alert = false;
    // Why the answer asked for could not be given (the dialog was closed with Esc instead); empty when it
    // was given.
    std::string problem;
  };

  explicit Dialogs(HostApp& app);
  ~Dialogs() override;

  // The answer of every dialog from now on.
  void setAnswer(Answer answer, int button = 0, std::string text = std::string());
  // "default", "cancel", a button number (1 to 1000) or a button's text; false (nothing changed) for
  // anything else.
  bool setAnswer(const std::string& text);
  // One more answer, used after the ones before it.
  bool addAnswer(const std::string& text);
  static bool parseAnswer(const std::string& text, Answer& answer, int& button);
  // The answers naming a button (by number or text) that no dialog took, as they were given.
  std::vector<std::string> unmetAnswers() const;
  const std::vector<Shown>& shown() const { return shown_; }
  // The messages of the framework's alerts among the dialogs shown from the index from on, in order.
  std::vector<std::string> alerts(size_t from = 0) const;
  // Runs with each dialog that shows, before it is answered.
  void watch(std::function<void(HWND dialog)> watcher) { watchers_.push_back(std::move(watcher)); }

  int reportOrder() const override { return 850; }
  void report(std::ostream& out) const override;

private:
  struct Choice
  {
    Answer answer = Answer::Default;
    int button = 0;
    std::string asked; // as given
    bool given = false;
  };
  static bool parseChoice(const std::string& text, Choice& choice);
  void answer(HWND dialog);
  // Answers the dialog once; true when a button was clicked.
  bool answerOnce(HWND dialog);

  // The answers in order (none: Enter); the one due next.
  std::vector<Choice> choices_;
  size_t next_ = 0;
  std::vector<Shown> shown_;
  std::vector<std::function<void(HWND)>> watchers_;
};

} // namespace hostsim
