// Font objects shared per host font key, the client font and typeface handles over them, and what
// the host's font suite tells about a font.
#include "core/qorcoreFont.h"
#include "core/qorcoreTypeface.h"
#include "fontsTestSupport.h"

#include <gtest/gtest.h>

namespace test_font_objects {

using fontstest::countOf;
using fontstest::Held;
using qor::aip::Font;

// Adds nothing to StartedPlugin, so every test below runs against a started plug-in. The NoPlugin
// test further down shows that without one, getOrCreate makes no Font object at all.
class FontObjects : public fontstest::StartedPlugin
{
};

TEST_F(FontObjects, OneObjectPerKeyFreedWhenTheLastCountGoes)
{
  FontKey key = keyOf("DejaVu Sans");
  ASSERT_NE(key, nullptr) << "DejaVu fonts are installed by scripts/setup";
  // Both calls use one key, so they return one object counted twice rather than two objects.
  Font* first = Font::getOrCreate(key);
  Font* second = Font::getOrCreate(key);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(countOf(first), 2);
  EXPECT_EQ(registered(key), first);
  // After the first release the count is 1 and the key still maps to the object. Only the second
  // release clears the registry entry, so neither first nor second may be touched after that.
  first->release();
  EXPECT_EQ(registered(key), first);
  second->release();
  EXPECT_EQ(registered(key), nullptr);

  // The same key now makes a fresh object whose count starts at 1. Held adds no count of its own:
  // the 1 is the one getOrCreate handed out.
  Held third(Font::getOrCreate(key));
  EXPECT_EQ(countOf(third.font), 1);
  EXPECT_EQ(registered(key), third.font);

  // A null key makes no object, and resetRef on a null pointer leaves it null without calling
  // through it.
  EXPECT_EQ(Font::getOrCreate(nullptr), nullptr);
  Font* none = nullptr;
  Font::resetRef(none);
  EXPECT_EQ(none, nullptr);
}

TEST_F(FontObjects, ClientHandlesShareTheRegisteredObject)
{
  FontKey key = keyOf("DejaVu Sans Mono");
  ASSERT_NE(key, nullptr);
  Held impl(Font::getOrCreate(key));
  {
    // Building a handle from the object and wrapping it each add one count, so the object goes
    // from Held's 1 to 3.
    qor::core::Font a(impl.font);
    qor::core::Font b = qor::core::wrapFont(impl.font);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(qor::core::implPointer(a), impl.font);
    EXPECT_EQ(countOf(impl.font), 3);
    // A default-built handle is empty: it differs from any handle over an object and equals any
    // other empty handle.
    qor::core::Font empty;
    EXPECT_TRUE(empty != a);
    EXPECT_TRUE(empty == qor::core::Font());
    empty = a;
    EXPECT_EQ(countOf(impl.font), 4);
    // Self-assignment must not release before retaining, or the count would drop and the object
    // could go; it stays at 4.
    empty = empty;
    EXPECT_EQ(countOf(impl.font), 4);
    qor::core::Font copy(empty);
    EXPECT_EQ(copy.key(), key);
    EXPECT_EQ(countOf(impl.font), 5);
    // Assigning an empty handle gives back empty's count (5 to 4); the object stays registered.
    empty = qor::core::Font();
    EXPECT_EQ(countOf(impl.font), 4);
  }
  // Leaving the scope releases a, b and copy (empty is empty again and holds nothing), so 4 falls
  // back to Held's 1.
  EXPECT_EQ(countOf(impl.font), 1);
}

TEST_F(FontObjects, DefaultFontAndNamesOfARealFont)
{
  // defaultFont returns a counted object, which Held takes over like any other.
  Held fallback(Font::defaultFont());
  ASSERT_NE(fallback.font, nullptr);
  EXPECT_EQ(fallback->fullName(), "Tahoma");

  Held real(Font::getOrCreate(keyOf("DejaVu Sans Bold")));
  ASSERT_NE(real.font, nullptr);
  qor::core::Font handle(real.font);
  EXPECT_EQ(handle.fullName(), "DejaVu Sans Bold");
  EXPECT_EQ(handle.faceName(), "DejaVu Sans");
  EXPECT_EQ(handle.position50(), "DejaVuSans-Bold");

  // An empty handle answers each question with its empty value instead of asking the host.
  qor::core::Font empty;
  EXPECT_EQ(empty.fullName(), "");
  EXPECT_EQ(empty.faceName(), "");
  EXPECT_EQ(empty.key(), nullptr);
  EXPECT_FALSE(empty.position28());
}

TEST_F(FontObjects, ANameFillingTheWholeBufferComesBackTerminated)
{
  const std::string longName(5000, 'x');
  Held font(Font::getOrCreate(fonts().add("Long", "Regular", longName)));
  // Only 4095 of the 5000 characters come back, so fullName takes at most 4095 characters and
  // keeps the last buffer slot for the terminator.
  EXPECT_EQ(font->fullName(), std::string(4095, 'x'));
}

TEST_F(FontObjects, InfoConvertsTheHostsWords)
{
  FontKey key = keyOf("DejaVu Serif");
  ASSERT_NE(key, nullptr);
  Held impl(Font::getOrCreate(key));
  qor::core::Font font(impl.font);
  // One row per conversion: which record word to set, the value it gets, the Info field to read
  // through a pointer to member, and the value that field must hold.
  struct Case
  {
    int word;
    int32_t value;
    int32_t qor::core::Font::Info::*field;
    int32_t expected;
  } cases[] = {
      {1, 0, &qor::core::Font::Info::kind1, 10},   {1, 1, &qor::core::Font::Info::kind1, 20},
      {1, 2, &qor::core::Font::Info::kind1, 0},    {2, 2, &qor::core::Font::Info::kind2, 30},
      {3, -2, &qor::core::Font::Info::kind3, 10},  {3, 25, &qor::core::Font::Info::kind3, 50},
      {3, 3, &qor::core::Font::Info::kind3, 60},   {3, 32, &qor::core::Font::Info::kind3, 140},
      {3, 85, &qor::core::Font::Info::kind3, 130}, {3, 8, &qor::core::Font::Info::kind3, 0},
      {9, 3, &qor::core::Font::Info::kind9, 40},   {9, 4, &qor::core::Font::Info::kind9, 0},
  };
  // Each case starts from a zeroed record, so no word set by an earlier case leaks in. For
  // example, {1, 2} gives word 1 the value 2, which reads back as kind1 0.
  for (const Case& c : cases) {
    FontInfoRecord record{};
    record.words[3] = 99; // not in the table, so kind3 stays 0 unless a case sets it
    record.words[c.word] = c.value;
    // The host's record is edited directly. font.info() is called again after each edit, and the
    // loop relies on it reading the host each time.
    fonts().edit(key)->info = record;
    EXPECT_EQ(font.info().*(c.field), c.expected) << "word " << c.word << " = " << c.value;
  }

  FontInfoRecord flags{};
  // Any nonzero word, even -5, reads as a set flag; every word left at zero must read as clear.
  for (int word : {4, 7, 10, 14})
    flags.words[word] = -5;
  flags.words[6] = 1; // unused
  fonts().edit(key)->info = flags;
  qor::core::Font::Info info = font.info();
  EXPECT_TRUE(info.flag4 && info.flag7 && info.flag10 && info.flag14);
  EXPECT_FALSE(info.flag5 || info.flag8 || info.flag11 || info.flag12 || info.flag13);
  // Word 1 was left at 0, which converts to 10, the same as the first table row.
  EXPECT_EQ(info.kind1, 10) << "word 1 is 0";

  // An empty handle's Info has kind1 0, not the 10 a zeroed host record gives, so an empty handle
  // never reaches the conversion.
  qor::core::Font::Info none = qor::core::Font().info();
  EXPECT_EQ(none.kind1, 0);
  EXPECT_FALSE(none.flag4);

  // Any nonzero query28 makes position28 true, and 0 makes it false.
  fonts().edit(key)->query28 = 7;
  EXPECT_TRUE(font.position28());
  fonts().edit(key)->query28 = 0;
  EXPECT_FALSE(font.position28());
}

TEST_F(FontObjects, TypefaceRoundTrip)
{
  Held impl(Font::getOrCreate(keyOf("DejaVu Sans Bold")));
  qor::core::Font font(impl.font);
  // A typeface built from null is empty and has nothing to ask the host about.
  qor::core::Typeface family(nullptr);
  EXPECT_TRUE(family.isEmpty());
  // The style starts at -9, so a successful call is seen to overwrite it.
  int32_t style = -9;
  ASSERT_TRUE(font.typeface(family, style));
  EXPECT_FALSE(family.isEmpty());
  EXPECT_EQ(family.name(), "DejaVu Sans");
  EXPECT_GE(family.styleCount(), 2);
  // font(style) returns a new, owned handle over the same registered object, so it compares equal
  // to the original.
  std::unique_ptr<qor::core::Font> again = family.font(style);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(*again == font);
  // styleCount is one past the last valid index, so the host refuses it and font returns null.
  EXPECT_EQ(family.font(family.styleCount()), nullptr) << "a style the host rejects";

  qor::core::Typeface copy(nullptr);
  // The copy compares equal and carries the same key, yet still differs from an empty typeface.
  copy = family;
  EXPECT_TRUE(copy == family);
  EXPECT_EQ(copy.key(), family.key());
  EXPECT_TRUE(copy != qor::core::Typeface(nullptr));

  // A 16-bit style of -1 widens with its sign.
  fonts().edit(font.key())->styleIndex = -1;
  // Without sign extension, -1 would come back as 65535.
  ASSERT_TRUE(font.typeface(family, style));
  EXPECT_EQ(style, -1);

  // A font the host does not know leaves the caller's typeface and style alone.
  Held unknown(Font::getOrCreate(reinterpret_cast<FontKey>(std::uintptr_t(0x10))));
  qor::core::Font stranger(unknown.font);
  EXPECT_FALSE(stranger.typeface(family, style));
  EXPECT_EQ(family.name(), "DejaVu Sans");
  EXPECT_EQ(style, -1);
  // A host error on the name query leaves the zeroed buffer, so the result is an empty string.
  EXPECT_EQ(stranger.fullName(), "") << "a host error leaves the zeroed buffer";
  EXPECT_EQ(stranger.faceName(), "");

  qor::core::Typeface none(nullptr);
  // A null typeface answers -1 for its style count, an empty name and no font.
  EXPECT_EQ(none.styleCount(), -1);
  EXPECT_EQ(none.name(), "");
  EXPECT_EQ(none.font(0), nullptr);
}

TEST_F(FontObjects, TextEngineFontRoundTrip)
{
  Held font(Font::getOrCreate(keyOf("DejaVu Serif")));
  AteFontRef ateFont = font->toATEFont();
  ASSERT_NE(ateFont, nullptr);
  // fromATEFont finds the registered object rather than making a new one, and it counts it, so two
  // Held values now make the count 2.
  Held back(Font::fromATEFont(ateFont));
  EXPECT_EQ(back.font, font.font);
  EXPECT_EQ(countOf(font.font), 2);
  // The reference toATEFont handed out must be released back to the host. A true result shows the
  // host had counted it.
  EXPECT_TRUE(fonts().releaseAteFont(ateFont)) << "the reference handed out is counted";
  EXPECT_EQ(Font::fromATEFont(nullptr), nullptr);
}

// Without the font suite every question has its empty answer and nothing calls through a null table.
TEST(RefusedFontSuite, FontsGiveEmptyAnswers)
{
  hostsim::HostApp app;
  // The font suite is refused before the plug-in connects, so the plug-in starts without the font
  // table.
  app.refuseSuite(kFontSuiteName, kFontSuiteVersion);
  app.connect(&PluginMain, QOR_PLUGIN_MODULE);
  app.startup();
  app.applicationStarted();
  ASSERT_NE(qor::aip::BasePlugin::instance(), nullptr);
  EXPECT_EQ(Font::defaultFont(), nullptr);
  EXPECT_EQ(Font::fromATEFont(reinterpret_cast<AteFontRef>(std::uintptr_t(0x10))), nullptr);
  {
    // An object is still made for a key without the suite; only the questions asked of the host
    // fall back to empty answers.
    Held font(Font::getOrCreate(app.area<hostsim::Fonts>().defaultFont()));
    ASSERT_NE(font.font, nullptr);
    qor::core::Font handle(font.font);
    EXPECT_EQ(handle.fullName(), "");
    // The record stays zero-filled, and a zero word has a value of its own.
    EXPECT_EQ(handle.info().kind1, 10);
    EXPECT_EQ(handle.info().kind3, 20);
    EXPECT_EQ(font->toATEFont(), nullptr);
    qor::core::Typeface family(nullptr);
    int32_t style = 3;
    // With no suite the typeface query fails and leaves the caller's style at its preset 3.
    EXPECT_FALSE(handle.typeface(family, style));
    EXPECT_EQ(style, 3);
  }
  // Held's release at the end of the scope removed the only entry, so the wrapper map is empty
  // before shutdown.
  EXPECT_TRUE(qor::aip::BasePlugin::instance()->globals()->fontWrappers.isEmpty());
  app.applicationShutdown();
  app.shutdown();
}

TEST(NoPlugin, NoFontObjectsAreMade)
{
  hostsim::HostApp app;
  // The app never connects a plug-in, so even a valid host key yields no object, and an empty
  // handle makes no platform font.
  EXPECT_EQ(Font::getOrCreate(app.area<hostsim::Fonts>().defaultFont()), nullptr);
  EXPECT_EQ(Font::defaultFont(), nullptr);
  EXPECT_EQ(qor::core::Font().createPlatformFont(12), nullptr);
}

// Once the plug-in's globals are gone a handle made over a font object is empty: it answers without the
// host, and the object it was made from, released then, is freed without a map.
TEST(FontsAfterShutdown, NewHandlesAreEmpty)
{
  hostsim::HostApp app;
  app.connect(&PluginMain, QOR_PLUGIN_MODULE);
  app.startup();
  app.applicationStarted();
  // kept holds a raw count with no Held, so the object outlives shutdown and must be released by
  // hand at the end.
  Font* kept = Font::getOrCreate(app.area<hostsim::Fonts>().findByFullName("DejaVu Serif")->key);
  ASSERT_NE(kept, nullptr);
  // A handle made while the globals exist holds a real count on the object.
  qor::core::Font live(kept);
  app.applicationShutdown();
  app.shutdown();
  ASSERT_EQ(qor::aip::BasePlugin::instance(), nullptr);

  // Made after shutdown, the handle does not attach to kept: implPointer is null, and every
  // question below gets its empty answer.
  qor::core::Font empty(kept);
  EXPECT_EQ(qor::core::implPointer(empty), nullptr);
  EXPECT_EQ(empty.key(), nullptr);
  EXPECT_EQ(empty.fullName(), "");
  EXPECT_EQ(empty.faceName(), "");
  EXPECT_EQ(empty.position50(), "");
  EXPECT_FALSE(empty.position28());
  qor::core::Font::Info none = empty.info();
  EXPECT_EQ(none.kind1, 0);
  EXPECT_FALSE(none.flag4);
  qor::core::Typeface family(nullptr);
  int32_t style = 7;
  EXPECT_FALSE(empty.typeface(family, style));
  EXPECT_EQ(style, 7);
  EXPECT_EQ(empty.createPlatformFont(12), nullptr);
  // Two handles made after shutdown are both empty and compare equal, while the live one differs.
  EXPECT_TRUE(empty == qor::core::Font(kept));
  EXPECT_TRUE(empty != live);

  // Assigning the empty handle makes live give back its count, leaving only kept's raw one.
  live = empty;
  EXPECT_EQ(countOf(kept), 1) << "the live handle gave its count back";
  // resetRef drops that last count, so the object is freed without a registry to remove it from.
  Font::resetRef(kept);
}

} // namespace test_font_objects
