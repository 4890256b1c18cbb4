// Art and paint handles made, copied and dropped while the plug-in's globals do not exist: empty,
// unregistered, and the last handle of a record frees it (the sanitizer's leak check sees a record or an
// implementation that nobody freed).
#include "core/qorcoreArt.h"
#include "core/qorcoreArtStyle.h"
#include "core/qorcoreGradient.h"
#include "core/qorcoreHandleGlobals.h"
#include "core/qorcoreSymbol.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace withoutGlobalsTest {

TEST(PaintHandlesWithoutGlobals, AreEmptyAndLeakNothing)
{
  ASSERT_EQ(qor::core::handleGlobals(), nullptr);
  void* someHost = reinterpret_cast<void*>(0x100);
  {
    qor::core::ArtStyle style(new qor::aip::ArtStyle(static_cast<ArtStyleHandle>(someHost)));
    qor::core::ArtStyle styleCopy(style);
    EXPECT_EQ(style.paintFieldCount(), -1);
    EXPECT_TRUE(style.hostQuery());
    EXPECT_EQ(style.name(), "");
    EXPECT_EQ(std::unique_ptr<qor::core::ArtStyle::PaintField>(style.paintFieldAt(0)), nullptr);
    EXPECT_EQ(std::unique_ptr<qor::core::ArtStyle::BlendField>(style.blendField()), nullptr);

    qor::core::Gradient gradient =
        qor::core::wrapGradient(new qor::aip::Gradient(static_cast<GradientHandle>(someHost)));
    qor::core::Gradient gradientCopy(gradient);
    EXPECT_TRUE(gradient.isEmpty());
    EXPECT_EQ(gradient.stopCount(), 0);
    EXPECT_EQ(gradient.stopAt(0), nullptr);

    qor::core::Pattern pattern = qor::core::wrapPattern(new qor::aip::Pattern(someHost));
    qor::core::Pattern patternCopy(pattern);
    qor::core::Pattern emptyPattern = qor::core::Pattern::PatternEmpty();
    qor::core::Symbol symbol =
        qor::core::wrapSymbol(new qor::aip::Symbol(static_cast<SymbolHandle>(someHost)));
    qor::core::Symbol symbolCopy(symbol);
    EXPECT_TRUE(pattern.isEmpty());
    EXPECT_TRUE(symbol.isEmpty());
    EXPECT_EQ(symbol.art(), nullptr);
    EXPECT_EQ(symbol.placeInstance(qor::core::ArtboardPoint(0, 0), 100, nullptr), nullptr);

    qor::core::Art art(static_cast<ArtHandle>(someHost));
    qor::core::Art artCopy(art);
    qor::core::Art empty = qor::core::Art::ArtEmpty(); // with its facets and text part
    qor::core::Art emptyCopy(empty);
    EXPECT_TRUE(art.isEmpty());
    EXPECT_EQ(art.hostHandle(), nullptr);
    qor::aip::Art* artImpl = new qor::aip::Art(static_cast<ArtHandle>(someHost));
    qor::core::Art fromImpl = qor::core::Art::ArtFromImpl(artImpl);
    EXPECT_NE(artImpl, nullptr) << "the implementation stays with the caller";
    delete artImpl;

    // With the globals gone, a handle that took an implementation keeps it: the caller's pointer stays.
    qor::aip::Gradient* kept = new qor::aip::Gradient(static_cast<GradientHandle>(someHost));
    {
      qor::core::Gradient direct(kept);
      EXPECT_NE(kept, nullptr);
    }
    delete kept;
  }
#ifdef __SANITIZE_ADDRESS__
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a handle's record outlived its last handle";
#endif
}

} // namespace withoutGlobalsTest
