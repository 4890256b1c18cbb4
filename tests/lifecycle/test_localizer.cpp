/*
 * These tests cover the locale-keyed text store. The platform Localizer sets, replaces and removes
 * texts and falls back on its default locale. The plug-in Localizer maps host language codes to
 * locales and answers `hostLocale` without a host. The standard button texts are registered per
 * language. `buttonsFor` turns a host code into a locale and reads the five standard button keys
 * in a fixed order, so every expected vector lists Yes, No, OK, Cancel and Don't-show-again in
 * that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "aip/qoraipLocalizer.h"
#include "aip/qoraipStandardButtonTexts.h"
#include "core/qorcoreConstants.h"

namespace {

using qor::plat::Locale;

TEST(Localizer, NewestTextWinsAndDefaultStandsIn)
{
  // The constructor's locale, 210, is the default that lookups fall back on.
  qor::plat::Localizer localizer(Locale(210));
  localizer.set("Key", Locale(150), "A");
  // A second `set` for the same key and locale replaces the first, so `get` returns "B".
  localizer.set("Key", Locale(150), "B");
  EXPECT_EQ(localizer.get("Key", Locale(150)), "B");
  // Locale 300 has no text and the default locale 210 has none yet, so the result is the empty
  // string.
  EXPECT_EQ(localizer.get("Key", Locale(300)), "");
  localizer.set("Key", Locale(210), "default");
  // Once 210 has a text, a locale with no text of its own, such as 300, gets the default's text.
  EXPECT_EQ(localizer.get("Key", Locale(300)), "default");
  localizer.set("Key", Locale(300), "japanese");
  localizer.remove("Key", Locale(210));
  // After 210's text is removed, 400 gets nothing even though 300 has a text, because only the
  // default locale is consulted.
  EXPECT_EQ(localizer.get("Key", Locale(400)), "");
  localizer.setDefaultLocale(Locale(300));
  // Making 300 the default turns its "japanese" text into the answer for 400.
  EXPECT_EQ(localizer.get("Key", Locale(400)), "japanese");
  EXPECT_EQ(localizer.get("Never", Locale(210)), "");
  // The key is still found even though its text for 210 was removed.
  EXPECT_NE(localizer.findKey("Key"), nullptr);
}

TEST(Localizer, HostLanguageCodesMapToLocales)
{
  // Codes 3, 42, 0 and -1 all map to 210, the locale the other tests use as the default, so
  // unknown and out-of-range codes land there.
  struct Case
  {
    int32_t host;
    int32_t locale;
  } cases[] = {{4, 190}, {8, 300}, {9, 470}, {10, 480}, {12, 100}, {34, 110},
               {41, 260}, {3, 210}, {42, 210}, {0, 210}, {-1, 210}};
  // Streaming `c.host` names the failing code in the failure message.
  for (const Case& c : cases)
    EXPECT_EQ(qor::aip::Localizer::localeForHostLanguage(c.host), c.locale) << c.host;
}

// Without a plug-in there is no host to ask for its language: the default locale's text answers.
TEST(Localizer, WithoutAHostTheDefaultLocaleAnswers)
{
  qor::aip::Localizer localizer;
  localizer.set("Key", Locale(210), "default");
  localizer.set("Key", Locale(300), "japanese");
  // With no host to ask, the lookup uses locale 210, and a key with no texts gives the empty
  // string.
  EXPECT_EQ(localizer.hostLocale("Key"), "default");
  EXPECT_EQ(localizer.hostLocale("Never"), "");
}

// The button texts as a user sees them for a host language code.
std::vector<std::string> buttonsFor(const qor::plat::Localizer& localizer, int32_t hostLanguage)
{
  Locale locale = qor::aip::Localizer::localeForHostLanguage(hostLanguage);
  std::vector<std::string> texts;
  // The order of these keys sets the order of the returned vector.
  for (const std::string* key : {&qor::core::yesButtonTextKey, &qor::core::noButtonTextKey, &qor::core::okButtonTextKey,
                                  &qor::core::cancelButtonTextKey, &qor::core::dontShowAgainButtonTextKey})
    texts.push_back(localizer.get(*key, locale));
  return texts;
}

TEST(StandardButtonTexts, TextsPerHostLanguage)
{
  qor::aip::Localizer localizer;
  qor::aip::registerStandardButtonTexts(localizer);
  const std::vector<std::string> english = {"Yes", "No", "OK", "Cancel", "Don't show again"};
  // For code 8 the third text is the plain "OK" and the other four are translations.
  EXPECT_EQ(buttonsFor(localizer, 8), (std::vector<std::string>{u8"\u306F\u3044", u8"\u306A\u3057", "OK",
                                                                u8"\u30AD\u30E3\u30F3\u30BB\u30EB",
                                                                u8"\u6B21\u304B\u3089\u975E\u8868\u793A"}));
  EXPECT_EQ(buttonsFor(localizer, 9), (std::vector<std::string>{u8"\u662F", u8"\u5426", u8"\u786E\u5B9A",
                                                                u8"\u53D6\u6D88", u8"\u4E0D\u518D\u663E\u793A"}));
  // For code 10, "OK" and "Don't show again" are the English texts, so each key falls back on its
  // own when its locale has no translation.
  EXPECT_EQ(buttonsFor(localizer, 10),
            (std::vector<std::string>{u8"\u662F", u8"\u5426", "OK", u8"\u53D6\u6D88", "Don't show again"}));
  // These codes include 41, 12, 3 and 42, which map to locales 260, 100 and 210; all of them get
  // the English texts.
  for (int32_t host : {39, 40, 41, 3, 42, 12, 5})
    EXPECT_EQ(buttonsFor(localizer, host), english) << host;
  // `size()` counts bytes, so this check fails if the fourth text was stored in an encoding other
  // than UTF-8.
  EXPECT_EQ(buttonsFor(localizer, 8)[3].size(), 15u);
}

}  // namespace
