// The host application's cache of fonts by lower-cased full name, and finding a font by name with
// and without it.
#include "aip/qoraipIllustrator.h"
#include "core/qorcoreIllustrator.h"
#include "fontsTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace test_font_cache {

using fontstest::Held;

class FontCache : public fontstest::StartedPlugin
{
protected:
  qor::aip::Illustrator* host() { return qor::aip::Illustrator::instance(); }
};

TEST_F(FontCache, FindsByNameWithAndWithoutTheCacheFirstOfANameWinning)
{
  FontKey first = fonts().add("Case Font", "Regular", "Case Font");
  fonts().add("Case Font", "Upper", "CASE FONT");
  for (bool cached : {false, true}) {
    if (cached)
      qor::core::Illustrator::instance()->refreshFontCache();
    {
      Held found(host()->fontByName("case FONT"));
      ASSERT_NE(found.font, nullptr) << cached;
      EXPECT_EQ(found->key(), first);
      Held real(host()->fontByName("dejavu sans mono"));
      ASSERT_NE(real.font, nullptr);
      EXPECT_EQ(real->fullName(), "DejaVu Sans Mono");
    }
    EXPECT_EQ(host()->fontByName("No Such Font"), nullptr);
    // Without the cache no object is left behind; with it, one per distinct name.
    size_t left = pluginGlobals()->fontWrappers.size();
    if (!cached)
      EXPECT_EQ(left, 0u);
    else
      EXPECT_EQ(left, fonts().fonts().size() - 1);
  }
  qor::core::Illustrator::instance()->refreshFontCache();
  EXPECT_EQ(pluginGlobals()->fontWrappers.size(), fonts().fonts().size() - 1) << "refilling takes no extra counts";
  qor::core::Illustrator::instance()->clearFontCache();
  EXPECT_TRUE(pluginGlobals()->fontWrappers.isEmpty());
}

// Deleting the host application object leaves the fonts of its cache alone: only clearing the cache
// releases them.
TEST_F(FontCache, DeletingTheHostApplicationObjectLeavesItsCachedFontsAlone)
{
  qor::core::Illustrator::instance()->refreshFontCache();
  const size_t cached = pluginGlobals()->fontWrappers.size();
  ASSERT_GT(cached, 0u);
  delete qor::aip::Illustrator::instance();
  pluginGlobals()->illustrator = nullptr;
  EXPECT_EQ(pluginGlobals()->fontWrappers.size(), cached);
  // Each still holds the cache's one count, which is the test's to drop now.
  std::vector<qor::aip::Font*> fonts;
  for (const auto& entry : pluginGlobals()->fontWrappers)
    fonts.push_back(entry.second);
  for (qor::aip::Font* font : fonts)
    font->release();
  EXPECT_TRUE(pluginGlobals()->fontWrappers.isEmpty());
}

} // namespace test_font_cache
