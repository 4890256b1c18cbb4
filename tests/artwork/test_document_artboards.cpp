// The document wrapper's artboards: by index, with both ends of the index range, and the current one.
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLayer.h"
#include "aip/qoraipSuitePointers.h"
#include "artwork/artworkFixture.h"
#include "document/Document.h"

#include <memory>

namespace artworktest_documentArtboards {

using artworktest::Artwork;

// The host gives the list back but reports a failure, counting its calls.
const ArtboardSuite* hostArtboards = nullptr;
int releases = 0;
HostErr refuseRelease(ArtboardListHolder* list)
{
  ++releases;
  hostArtboards->releaseArtboardList(list);
  return 1;
}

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

TEST_F(Artwork, TheCurrentArtboardNeedsTheListGivenBack)
{
  ASSERT_TRUE(open(""));
  qor::aip::Document* document = qor::aip::Illustrator::instance()->currentDocument();
  ASSERT_TRUE(document);
  ASSERT_TRUE(document->currentArtboard());
  hostArtboards = qor::aip::artboardSuite;
  ArtboardSuite refusing = *hostArtboards;
  refusing.releaseArtboardList = &refuseRelease;
  qor::aip::artboardSuite = &refusing;
  releases = 0;
  qor::aip::Artboard* current = document->currentArtboard();
  qor::aip::artboardSuite = hostArtboards;
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(releases, 1) << "the list is given back once, also when the host refuses it";
  EXPECT_TRUE(document->currentArtboard());
}

// A host that reports a negative count of layers or views.
HostErr negativeCount(int32_t* out)
{
  *out = -1;
  return 0;
}

TEST_F(Artwork, ANegativeLayerOrViewCountCountsAsNone)
{
  ASSERT_TRUE(open("<path id='p' d='M0 0 L1 1'/>"));
  qor::aip::Document* document = qor::aip::Illustrator::instance()->currentDocument();
  ASSERT_TRUE(document);
  const LayerSuite* hostLayers = qor::aip::layerSuite;
  const DocumentViewSuite* hostViews = qor::aip::documentViewSuite;
  LayerSuite layers = *hostLayers;
  DocumentViewSuite views = *hostViews;
  layers.countLayers = &negativeCount;
  views.countViews = &negativeCount;
  qor::aip::layerSuite = &layers;
  qor::aip::documentViewSuite = &views;
  uint32_t layerCount = document->layerCount();
  std::unique_ptr<qor::aip::Layer> layer(document->layerAt(0));
  std::unique_ptr<qor::aip::DocumentView> view(document->viewAt(0));
  qor::aip::layerSuite = hostLayers;
  qor::aip::documentViewSuite = hostViews;
  // Read as unsigned, -1 would be four billion layers to walk.
  EXPECT_EQ(layerCount, 0u);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(view, nullptr);
}

}  // namespace artworktest_documentArtboards
