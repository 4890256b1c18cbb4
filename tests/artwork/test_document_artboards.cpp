// The document wrapper's artboards: by index, with both ends of the index range, and the current one.
#include <memory>

#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipIllustrator.h"
#include "artwork/artworkFixture.h"
#include "document/Document.h"

namespace artworktest_documentArtboards {

using artworktest::Artwork;

TEST_F(Artwork, ArtboardsByIndexAndTheCurrentOne)
{
  hostsim::Document* doc = open("");
  ASSERT_TRUE(doc);
  doc->artboards.push_back({doc->nextArtboardSerial(), {100, 0, 300, 50}, "Second", {0, 0}});
  doc->activeArtboard = 1;
  qor::aip::Document* document = qor::aip::Illustrator::instance()->currentDocument();
  ASSERT_TRUE(document);
  ASSERT_EQ(document->artboardCount(), 2);

  // Below 0 and at the count there is no artboard; the last index is the last artboard.
  for (int32_t index : {-1, 2, 3})
    EXPECT_EQ(std::unique_ptr<qor::aip::Artboard>(document->artboardAt(index)), nullptr) << index;
  std::unique_ptr<qor::aip::Artboard> last(document->artboardAt(1));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->index(), 1);
  EXPECT_EQ(last->name(), "Second");
  EXPECT_EQ(last->bounds().size.width, 200);

  // The document keeps the current artboard and replaces it on the next call.
  qor::aip::Artboard* current = document->currentArtboard();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->index(), 1);
  doc->activeArtboard = 0;
  current = document->currentArtboard();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->index(), 0);
  EXPECT_EQ(current->name(), "Artboard 1");
}

}  // namespace artworktest_documentArtboards
