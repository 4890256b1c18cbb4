// The update dialog's settings: the days typed into its field and the automatic-check box, as "Not
// Now" stores them, and the field's keystroke filter.
#include "plugwinFixture.h"
#include "win/WinTest.h"

namespace plugwintest {

namespace {

const char dialogTitle[] = "Update Junctate";
const char recommendText[] = "Update checks to this version of Junctate are recommended at least every 30 days.";
const char disableText[] =
    "Are you sure you want to disable this? Update checks to this version of Junctate are recommended at least "
    "every 30 days.";

// Returns the first child whose window class is exactly "Edit", taken as the days field, or
// nullptr when the dialog has none; the callers assert on that nullptr before using the field.
HWND frequencyField(HWND dialog)
{
  for (HWND window : children(dialog)) {
    // The zeroed buffer holds at most 15 characters and the terminator, enough to compare against
    // "Edit"; a failed call leaves it empty, so that window never matches.
    char16_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::u16string(name) == u"Edit")
      return window;
  }
  return nullptr;
}

// The click gives the field the focus and the full selection makes the typed text replace the old
// value rather than add to it; the pump lets the field and its keystroke filter handle the posted
// characters before the caller reads the text.
void typeDays(HWND field, const std::u16string& text)
{
  qorwin::click(field, 2, 2);
  SendMessageW(field, EM_SETSEL, 0, -1);
  qorwin::postText(text);
  qorwin::pump();
}

}  // namespace

// One typing case: the text typed, the vCheckFreq value "Not Now" must store, and whether the
// recommendation alert for more than 30 days appears.
struct Days
{
  const char* name;
  std::u16string typed;
  std::string stored;
  bool advised;
};

void PrintTo(const Days& d, std::ostream* out)
{
  *out << d.name;
}

class NotNow : public PlugWin, public ::testing::WithParamInterface<Days>
{
};

// For example, "500" is stored as "180" and advised, while "0" becomes "1" and is not advised,
// since only values above 30 bring the alert.
TEST_P(NotNow, StoresTheDaysTypedClampedAndAdvisesBeyond30)
{
  const Days& d = GetParam();
  server.on("/check/currentversion.php", {200, "17", {}, qortest::HttpServer::Mode::Answer});
  startWithSite();
  answer(dialogTitle, [&](HWND dialog) {
    HWND field = frequencyField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(windowText(field), "30");
    EXPECT_EQ(GetFocus(), field) << "the field has the focus while checks are on";
    typeDays(field, d.typed);
    press("Not Now")(dialog);
  });
  ASSERT_TRUE(check(false));
  EXPECT_EQ(prefValue("vCheckFreq"), d.stored);
  EXPECT_EQ(showedText(recommendText), d.advised);
  // The due date moves by the stored days, not the typed ones; "500" gives dayText(180).
  EXPECT_EQ(prefValue("vCheckDue"), dayText(std::stoi(d.stored)));
}

INSTANTIATE_TEST_SUITE_P(Dialog, NotNow,
                         ::testing::Values(Days{"Fortyfive", u"45", "45", true}, Days{"FiveHundred", u"500", "180", true},
                                           Days{"Zero", u"0", "1", false}, Days{"Seven", u"7", "7", false},
                                           Days{"Huge", u"99999999999", "180", true}),
                         [](const ::testing::TestParamInfo<Days>& info) { return std::string(info.param.name); });

// The first click turns checks off and disables the field, the second turns them on and puts the
// focus back on it, and the third turns them off again before "Not Now" stores false.
TEST_F(PlugWin, TheCheckBoxSwitchesTheFieldAndAsksBeforeTurningChecksOff)
{
  server.on("/check/currentversion.php", {200, "17", {}, qortest::HttpServer::Mode::Answer});
  startWithSite();
  bool disabledWhenOff = false, focusedWhenOn = false;
  answer(dialogTitle, [&](HWND dialog) {
    HWND box = child(dialog, "Check for updates every");
    ASSERT_NE(box, nullptr);
    clickCentre(box);
    qorwin::pump();
    disabledWhenOff = !IsWindowEnabled(frequencyField(dialog));
    clickCentre(box);
    qorwin::pump();
    focusedWhenOn = IsWindowEnabled(frequencyField(dialog)) && GetFocus() == frequencyField(dialog);
    clickCentre(box);
    qorwin::pump();
    press("Not Now")(dialog);
  });
  ASSERT_TRUE(check(false));
  EXPECT_TRUE(disabledWhenOff);
  EXPECT_TRUE(focusedWhenOn);
  EXPECT_TRUE(showedText(disableText));
  EXPECT_EQ(prefValue("autoVCheck"), "false");
}

// Each step reads the text after pumping: "12x" loses its letter, a Delete then removes the
// leading "1", and a Backspace over the whole text is undone.
TEST_F(PlugWin, TheDaysFieldUndoesLettersAndBackspaceAndTakesDeletions)
{
  server.on("/check/currentversion.php", {200, "17", {}, qortest::HttpServer::Mode::Answer});
  startWithSite();
  std::string afterLetter, afterDelete, afterBackspace, afterClearing;
  answer(dialogTitle, [&](HWND dialog) {
    HWND field = frequencyField(dialog);
    typeDays(field, u"12x");
    afterLetter = windowText(field);
    // Selects only the first character of "12", so the Delete leaves "2".
    SendMessageW(field, EM_SETSEL, 0, 1);
    qorwin::postKey(VK_DELETE);
    qorwin::pump();
    afterDelete = windowText(field);
    // The edit control reports Backspace as the character it types.
    SendMessageW(field, EM_SETSEL, 0, -1);
    qorwin::postText(u"\b");
    qorwin::pump();
    afterBackspace = windowText(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
    qorwin::postKey(VK_DELETE);
    qorwin::pump();
    afterClearing = windowText(field);
    press("Not Now")(dialog);
  });
  ASSERT_TRUE(check(false));
  EXPECT_EQ(afterLetter, "12");
  EXPECT_EQ(afterDelete, "2");
  EXPECT_EQ(afterBackspace, "2") << "Backspace is undone like a letter";
  EXPECT_EQ(afterClearing, "");
  EXPECT_EQ(prefValue("vCheckFreq"), "1") << "an empty field reads 0 days, which the clamp makes 1";
}

}  // namespace plugwintest
