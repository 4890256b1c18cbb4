// Layers and the current document, through the plug-in running in the simulated host.
#include <memory>
#include <string>
#include <vector>

#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "artworkFixture.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreArtboard.h"
#include "core/qorcoreCurrentDocument.h"
#include "core/qorcoreDocumentView.h"
#include "core/qorcoreLayer.h"
#include "document/Containers.h"
#include "document/Document.h"
#include "document/Workspace.h"
#include "support/operationSlot.h"

namespace layersDocumentTest {
using artworktest::Artwork;
using qor::core::Art;
using qor::core::CurrentDocument;
using qor::core::Layer;

// Three layer groups. data-name sets the title, data-locked locks Mid, and display='none' hides
// Top. The last group in the text becomes the topmost layer, so the walk reads Top, Mid, Back.
const char* kLayers = "<g id='back' data-name='Back'><path id='b1' d='M0 0 L1 1'/></g>"
                      "<g id='mid' data-name='Mid' data-locked='true'><path id='m1' d='M0 0 L2 2'/></g>"
                      "<g id='top' data-name='Top' display='none'><path id='t1' d='M0 0 L3 3'/></g>";

// Walks from the given layer to the end of its level. Each it.layer() returns a new Layer that the
// caller deletes, here through unique_ptr.
std::vector<std::string> titles(const Layer& first)
{
  std::vector<std::string> out;
  for (Layer::Iterator it = first.begin(); !it.atEnd(); it.next()) {
    std::unique_ptr<Layer> l(it.layer());
    out.push_back(l->title());
  }
  return out;
}

TEST_F(Artwork, LayersWalkInOrderWithTheirStates)
{
  open(kLayers);
  CurrentDocument doc;
  EXPECT_EQ(doc.layerCount(), 3);
  std::unique_ptr<Layer> first(doc.firstLayer());
  ASSERT_TRUE(first);
  EXPECT_EQ(titles(*first), (std::vector<std::string>{"Top", "Mid", "Back"}));
  std::unique_ptr<Layer> last(doc.layerAt(2));
  EXPECT_EQ(titles(*last), (std::vector<std::string>{"Back"})) << "a walk from the last layer yields one";
  // Indexes 3 and -1 fall outside the three layers and give no layer.
  EXPECT_FALSE(owned(doc.layerAt(3)));
  EXPECT_FALSE(owned(doc.layerAt(-1)));

  // Top came from display='none'.
  EXPECT_FALSE(first->visible());
  std::unique_ptr<Layer> mid(doc.layerAt(1));
  EXPECT_TRUE(mid->locked());
  EXPECT_FALSE(mid->editable());
  EXPECT_TRUE(last->editable());
  // A layer whose group art is locked is not editable even when the host calls the layer editable.
  std::unique_ptr<Art> group(last->firstArt());
  // Locking Back's group art through the plug-in is enough to make the layer read as locked and
  // uneditable.
  group->setLocked(true);
  EXPECT_FALSE(last->editable());
  EXPECT_TRUE(last->locked());

  // Handles made apart share one record; a title set through one is seen through the other.
  std::unique_ptr<Layer> again(doc.layerAt(0));
  EXPECT_TRUE(again->equals(*first));
  EXPECT_EQ(qor::core::implPointer(*again), qor::core::implPointer(*first));
  again->setTitle("Renamed");
  EXPECT_EQ(first->title(), "Renamed");
  first->setVisible(true);
  EXPECT_TRUE(again->visible());
}

TEST_F(Artwork, LayerColoursTravelAsSixteenBitChannels)
{
  hostsim::Document* model = open(kLayers);
  CurrentDocument doc;
  std::unique_ptr<Layer> top(doc.firstLayer());
  ASSERT_TRUE(top);
  qor::core::Color color;
  // Each channel is scaled by 65535 and rounded: 0.5 gives 32767.5, which rounds to 32768; 0.25
  // gives 16383.75, which rounds to 16384; 1.0 gives 65535. Alpha is not sent.
  color.r = 0.5;
  color.g = 0.25;
  color.b = 1.0;
  color.a = 0.3;
  top->setColor(color);
  // The model lists layers topmost first, so front() is Top, the layer that doc.firstLayer()
  // wrapped.
  const uint16_t* channels = model->layers.front()->color;
  EXPECT_EQ(channels[0], 32768) << "halves round away from zero";
  EXPECT_EQ(channels[1], 16384);
  EXPECT_EQ(channels[2], 65535);
  qor::core::Color back = owned(doc.layerAt(0))->color();
  // 32768 / 65535 is about 0.500008, not exactly the 0.5 that was set.
  EXPECT_DOUBLE_EQ(back.r, 32768 / 65535.0);
  EXPECT_DOUBLE_EQ(back.b, 1.0);
  EXPECT_DOUBLE_EQ(back.a, 1.0) << "the host keeps no alpha";

  qor::aip::Layer* nothing = nullptr;
  // A layer with a null implementation ignores setColor and reads opaque black.
  Layer empty = Layer::LayerFromImpl(nothing);
  empty.setColor(color);
  qor::core::Color black = empty.color();
  EXPECT_EQ(black.r + black.g + black.b, 0.0);
  EXPECT_EQ(black.a, 1.0);

  // The colour sits between the current-layer test and the comparison in the layer's operations.
  EXPECT_EQ(qortest::operationSlot(&Layer::isCurrent), 31);
  EXPECT_EQ(qortest::operationSlot(&Layer::color), 32);
  EXPECT_EQ(qortest::operationSlot(&Layer::setColor), 33);
  EXPECT_EQ(qortest::operationSlot(&Layer::equals), 34);
  EXPECT_EQ(qortest::operationSlot(&Layer::valid), 36);
}

TEST_F(Artwork, SelectionQueriesAndDeselectAll)
{
  hostsim::Document* model = open(kLayers);
  // The model lists Back third.
  hostsim::Layer* back = model->layers[2];
  hostsim::Layer* sub = model->addSublayer(back, true);
  // A one-segment path placed in a sublayer of Back.
  hostsim::Art* deep = model->newPath({{{5, 5}, {5, 5}, {5, 5}, true}}, false);
  sub->group->insertFirst(deep);
  CurrentDocument doc;
  EXPECT_FALSE(doc.anyLayerHasSelectedArt());
  Art(handleOf(deep)).select();
  EXPECT_TRUE(doc.anyLayerHasSelectedArt()) << "the host counts selection in sublayers";
  Art(handleOf(model->findById("m1"))).select();
  doc.deselectAll();
  EXPECT_FALSE(doc.anyLayerHasSelectedArt());
  // Checks the host attribute directly: the deselect reached art nested in a sublayer.
  EXPECT_FALSE(deep->attrs & hostsim::Art::kSelected);
}

TEST_F(Artwork, ADocumentWithoutLayersAnswersAtOnce)
{
  hostsim::Document* model = open("");
  // Deletes layers until none are left.
  while (!model->layers.empty())
    model->deleteLayer(model->layers.front());
  CurrentDocument doc;
  EXPECT_EQ(doc.layerCount(), 0);
  // A count of 0 asks no layer; an unsigned "count - 1" would walk four billion indexes.
  EXPECT_FALSE(doc.anyLayerHasSelectedArt());
  EXPECT_FALSE(owned(doc.firstLayer()));
  // With no layers, deselectAll must simply return.
  doc.deselectAll();
}

TEST_F(Artwork, WithoutADocumentEverythingIsEmpty)
{
  // No document was opened in this test.
  CurrentDocument doc;
  EXPECT_EQ(doc.layerCount(), 0);
  EXPECT_FALSE(doc.anyLayerHasSelectedArt());
  EXPECT_FALSE(owned(doc.firstLayer()));
  EXPECT_FALSE(owned(doc.layerAt(0)));
  doc.deselectAll();
  qor::aip::Layer* nothing = nullptr;
  Layer none = Layer::LayerFromImpl(nothing);
  // An iterator over an empty layer is at its end from the start.
  Layer::Iterator it(none);
  EXPECT_TRUE(it.atEnd());
}

TEST_F(Artwork, AnEmptyViewHandleAnswersItsDefaults)
{
  open("<path id='a' d='M0 0 L1 1'/>");
  qor::core::DocumentView view = qor::core::DocumentView::DocumentViewEmpty();
  EXPECT_TRUE(view.isEmpty());
  EXPECT_EQ(view.hostHandle(), nullptr);
  // The empty view ignores setZoom, so zoom still reads 0.
  view.setZoom(4);
  EXPECT_EQ(view.zoom(), 0.0);
  EXPECT_EQ(view.viewMode(), 0);
  EXPECT_TRUE(view.bounds() == qor::core::ArtboardRect());
  EXPECT_TRUE(view.center() == qor::core::ArtboardPoint());
  EXPECT_TRUE(view.artworkRectToViewRect(qor::core::ArtboardRect()) == qor::core::Rect());
}

TEST_F(Artwork, SwitchingDocumentsRebuildsTheWrapper)
{
  hostsim::Document* one = open("<path id='a' d='M0 0 L1 1'/>");
  qor::aip::Illustrator* app = qor::aip::Illustrator::instance();
  ASSERT_TRUE(app);
  qor::aip::Document* first = app->currentDocument();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->scaleFactor(), 1.0);
  DocumentHandle firstHandle = first->handle();
  // Opening a second document makes it current; the wrapper then reports the new document's
  // handle.
  hostsim::Document* two = open("");
  qor::aip::Document* second = app->currentDocument();
  ASSERT_TRUE(second);
  EXPECT_NE(second->handle(), firstHandle);
  hostsim::Workspace::instance().close(two);
  hostsim::Workspace::instance().close(one);
  // Once both documents are closed there is no current document, and currentDocument returns null.
  EXPECT_EQ(app->currentDocument(), nullptr);
}

TEST_F(Artwork, ClosedDocumentsAreFreedOnceNothingMayStillHoldTheirObjects)
{
  hostsim::Workspace& workspace = hostsim::Workspace::instance();
  const hostsim::Handles& handles = hostsim::Handles::instance();
  hostsim::Document* one = open("<path id='a' d='M0 0 L1 1'/>");
  hostsim::Document* two = open("");
  const void* first = one->handle();
  const void* second = two->handle();
  workspace.close(one);
  // The first document's handle still resolves while the second document is open.
  EXPECT_NE(handles.findAny(first), nullptr) << "kept while another document is open";
  workspace.close(two);
  // Closing the last open document frees the handles of both.
  EXPECT_EQ(handles.findAny(first), nullptr);
  EXPECT_EQ(handles.findAny(second), nullptr);

  // An entry made while no document was open holds a reference to a later document's unique id.
  hostsim::Document* scratch = workspace.scratch();
  hostsim::Document* three = open("<path id='b' d='M0 0 L1 1'/>");
  const void* third = three->handle();
  // A unique id for path b, with a UIDRef to it stored in an entry owned by the scratch document.
  auto* uid = three->make<hostsim::UID>(three, three->findById("b"), "b");
  auto* entry = scratch->make<hostsim::Entry>(scratch, hostsim::Entry::kUIDRef);
  entry->uidref = three->make<hostsim::UIDRef>(three, uid);
  workspace.close(three);
  // Because the scratch entry holds a reference into three, three is kept after being closed.
  EXPECT_NE(handles.findAny(third), nullptr) << "kept: the scratch entry still holds its reference";
  // Releasing the entry's only reference ends it.
  entry->release();
  EXPECT_TRUE(entry->dead());
}

TEST_F(Artwork, LayerDissolveAndDelete)
{
  hostsim::Document* model = open(kLayers);
  // A sublayer under Top, the model's first layer.
  hostsim::Layer* sub = model->addSublayer(model->layers[0], false);
  CurrentDocument doc;
  std::unique_ptr<Layer> top(doc.firstLayer());
  EXPECT_FALSE(top->dissolveSublayer()) << "a top-level layer does not dissolve";
  std::unique_ptr<Layer> child(top->firstSublayer());
  ASSERT_TRUE(child);
  // copy shares child's record, so the dissolve below empties both.
  Layer copy(*child);
  ASSERT_TRUE(child->dissolveSublayer());
  EXPECT_TRUE(child->isEmpty());
  EXPECT_TRUE(copy.isEmpty()) << "every handle of the layer becomes empty";
  EXPECT_TRUE(sub->dead());

  std::unique_ptr<Layer> back(doc.layerAt(2));
  // Back is deleted, so the count drops from three to two. A second delete is refused.
  EXPECT_TRUE(back->deleteLayer());
  EXPECT_FALSE(back->deleteLayer()) << "deleted once, refused after";
  EXPECT_EQ(doc.layerCount(), 2);
}

// Layer handles kept past their plug-in's shutdown and let go, or dissolved, while the plug-in runs again:
// the running plug-in's records stay registered.
TEST_F(Artwork, LayersKeptPastTheirPluginLeaveTheRunningRecordsRegistered)
{
  hostsim::Document* model = open(kLayers);
  model->addSublayer(model->layers[0], false);
  std::unique_ptr<Layer> kept, keptSub;
  {
    CurrentDocument doc;
    kept.reset(doc.firstLayer());
    keptSub.reset(kept->firstSublayer());
  }
  ASSERT_TRUE(kept && keptSub);
  const LayerHandle top = kept->hostHandle(), sub = keptSub->hostHandle();
  // Restarting the plug-in builds new globals, but kept and keptSub still hold records from the
  // run before.
  app.shutdown();
  app.startup();
  CoreGlobals* globals = qor::core::handleGlobals();
  ASSERT_NE(globals, nullptr);
  CurrentDocument doc;
  std::unique_ptr<Layer> running(doc.firstLayer());
  std::unique_ptr<Layer> runningSub(running->firstSublayer());
  // The layers fetched after the restart wrap the same host layers as the kept handles.
  ASSERT_EQ(running->hostHandle(), top);
  ASSERT_EQ(runningSub->hostHandle(), sub);

  // Dropping the old handle must not remove the running record registered under the same host
  // handle.
  kept.reset();
  qor::core::__IntLayerData* found = nullptr;
  EXPECT_TRUE(globals->layerRegistry.get(top, found) && found == qor::core::implPointer(*running));
  // A new fetch of the top layer reuses the running record.
  std::unique_ptr<Layer> later(doc.firstLayer());
  EXPECT_EQ(qor::core::implPointer(*later), qor::core::implPointer(*running)) << "one record per layer";

  // Dissolving through the old handle leaves the running record for the same sublayer in the
  // registry.
  ASSERT_TRUE(keptSub->dissolveSublayer());
  EXPECT_TRUE(globals->layerRegistry.get(sub, found) && found == qor::core::implPointer(*runningSub))
      << "the kept handle's dissolve leaves the running record registered";
  keptSub.reset();
}

TEST_F(Artwork, ArtboardsReportTheirExistenceAndTakeTheirSetters)
{
  open("<rect width='10' height='10'/>");
  qor::aip::Artboard board(0);
  // Artboard 0 exists and is the active one.
  EXPECT_FALSE(board.properties().isNull());
  EXPECT_TRUE(board.isActive());
  // An index past the list still gets a properties object, one the host has not filled: it reads
  // as zero and writes reach no artboard.
  qor::aip::Artboard missing(5);
  EXPECT_FALSE(missing.properties().isNull());
  EXPECT_EQ(missing.bounds().size.width, 0);
  EXPECT_EQ(missing.name(), "");
  const std::string firstName = board.name();
  // Writing a name through the missing index leaves artboard 0 unchanged.
  missing.setName("Ghost");
  EXPECT_EQ(board.name(), firstName) << "the name written through a missing index reached no artboard";

  // Origin (10, 20) and size 300 by 400, read back unchanged.
  board.setBounds(qor::aip::ArtboardRect(10, 20, 300, 400));
  qor::aip::ArtboardRect r = board.bounds();
  EXPECT_EQ(r.origin.x, 10);
  EXPECT_EQ(r.origin.y, 20);
  EXPECT_EQ(r.size.height, 400);
  board.setRulerOrigin(qor::aip::ArtboardPoint(3, 4));
  EXPECT_EQ(board.rulerOrigin().y, 4) << "the ruler origin travels without a sign change";
  board.setName("Main");
  EXPECT_EQ(board.name(), "Main");
  EXPECT_TRUE(board.equals(&board));
  // The document's only artboard cannot be deleted.
  EXPECT_FALSE(board.deleteArtboard()) << "the host keeps its last artboard";
}

TEST_F(Artwork, ArtboardHandlesShareARecordPerIndex)
{
  open("<rect width='10' height='10'/>");
  // Two wrappers made for index 0 resolve to one record, so a setter used on one shows up in the
  // other.
  qor::core::Artboard first = qor::core::wrapArtboard(new qor::aip::Artboard(0));
  qor::core::Artboard second = qor::core::wrapArtboard(new qor::aip::Artboard(0));
  EXPECT_EQ(qor::core::implPointer(first), qor::core::implPointer(second));
  EXPECT_TRUE(first.equals(second));
  EXPECT_TRUE(first.valid());
  // There is no artboard at index 1, yet the wrapper still reads as valid.
  EXPECT_TRUE(qor::core::wrapArtboard(new qor::aip::Artboard(1)).valid())
      << "valid tells only that the host initialised a properties object, whatever stands at the index";
  first.setBounds(qor::core::ArtboardRect(qor::aip::ArtboardRect(0, 0, 50, 60)));
  EXPECT_EQ(second.bounds().bottom(), 60) << "the setter reached the artboard";
  second.setName("Cover");
  EXPECT_EQ(first.name(), "Cover");
  EXPECT_TRUE(first.isActive());
}

TEST_F(Artwork, LayerIteratorsComeByValueAndFromTheHostFacingLayer)
{
  open(kLayers);
  CurrentDocument doc;
  std::unique_ptr<Layer> mid(doc.layerAt(1));
  std::vector<std::string> seen;
  // A walk begun at Mid yields Mid and then the layers below it, not those above.
  for (Layer::Iterator it = mid->begin(); !it.atEnd(); it.next())
    seen.push_back(std::unique_ptr<Layer>(it.layer())->title());
  EXPECT_EQ(seen, (std::vector<std::string>{"Mid", "Back"}));

  // The host-facing walk is built in the caller's storage, starts at the layer it is asked of and
  // leaves that layer to its owner.
  std::unique_ptr<qor::aip::Layer> top(qor::aip::Illustrator::instance()->currentDocument()->firstLayer());
  ASSERT_TRUE(top);
  // layerIterator builds the walk inside this raw aligned buffer and returns a pointer into it.
  // Because the buffer is not a heap object, the walk's destructor is called by hand below.
  alignas(qor::aip::LayerIterator) unsigned char storage[sizeof(qor::aip::LayerIterator)];
  qor::aip::LayerIterator* walk = top->layerIterator(storage);
  EXPECT_EQ(static_cast<void*>(walk), static_cast<void*>(storage));
  seen.clear();
  for (; !walk->atEnd(); walk->next())
    seen.push_back(walk->current()->title());
  EXPECT_EQ(seen, (std::vector<std::string>{"Top", "Mid", "Back"}));
  walk->~LayerIterator();
  // Destroying the walk left top usable.
  EXPECT_EQ(top->title(), "Top");

  qor::aip::Layer* nothing = nullptr;
  Layer::Iterator none = Layer::LayerFromImpl(nothing).begin();
  EXPECT_TRUE(none.atEnd()) << "an empty layer's walk is over at once";
}

// The walk starts at a copy of the layer's implementation, so it goes on after the last handle of the
// layer (and with it the record's implementation) is gone.
TEST_F(Artwork, ALayerWalkOutlivesTheLayersLastHandle)
{
  open(kLayers);
  CurrentDocument doc;
  std::unique_ptr<Layer> mid(doc.layerAt(1));
  ASSERT_TRUE(mid);
  // The iterator keeps its own copy of mid's implementation.
  Layer::Iterator it(*mid);
  // Dropping the last handle removes the record, which the registry size of 0 confirms; the walk
  // that follows still works.
  mid.reset();
  EXPECT_EQ(qor::core::handleGlobals()->layerRegistry.size(), 0u) << "the record left with its last handle";
  std::vector<std::string> seen;
  for (; !it.atEnd(); it.next())
    seen.push_back(std::unique_ptr<Layer>(it.layer())->title());
  EXPECT_EQ(seen, (std::vector<std::string>{"Mid", "Back"}));
}

// An implementation that no record can take (no host handle) stays with the caller; one whose host
// layer already has a record is deleted and the caller's pointer nulled.
TEST_F(Artwork, AnImplementationNoRecordTakesStaysWithTheCaller)
{
  open(kLayers);
  // An implementation with no host handle.
  auto* orphan = new qor::aip::Layer(nullptr);
  {
    Layer empty = Layer::LayerFromImpl(orphan);
    EXPECT_TRUE(empty.isEmpty());
    // No record took the orphan, so the pointer is still set and the test deletes it.
    ASSERT_NE(orphan, nullptr);
  }
  delete orphan;

  CurrentDocument doc;
  // layerAt(2) is Back, despite the variable name.
  std::unique_ptr<Layer> top(doc.layerAt(2));
  ASSERT_TRUE(top);
  auto* again = new qor::aip::Layer(top->hostHandle());
  Layer joined = Layer::LayerFromImpl(again);
  // A record already existed for this host layer, so the new implementation was deleted and the
  // pointer nulled.
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(qor::core::implPointer(joined), qor::core::implPointer(*top));
  // The record is now shared by two handles, top and joined.
  EXPECT_EQ(qor::core::implPointer(*top)->count, 2);
}

TEST_F(Artwork, AnArtboardListsTheArtThatOverlapsIt)
{
  // Only in and gin lie near the origin; far, gfar and aw lie thousands of units away.
  hostsim::Document* doc = open("<path id='in' d='M10 10 L20 20'/>"
                                "<path id='far' d='M5000 5000 L5010 5010'/>"
                                "<g id='mixed'><path id='gin' d='M30 30 L40 40'/><path id='gfar' d='M6000 6000 L6010 6010'/></g>"
                                "<g id='away'><path id='aw' d='M7000 7000 L7010 7010'/></g>");
  qor::core::Artboard board = qor::core::wrapArtboard(new qor::aip::Artboard(0));
  std::vector<ArtHandle> found;
  // Each Art from art() belongs to the caller and is deleted in the loop.
  for (Art* art : board.art()) {
    found.push_back(art->hostHandle());
    delete art;
  }
  // Topmost first, and inside a group before what lies under it; groups themselves are never listed.
  EXPECT_EQ(found, (std::vector<ArtHandle>{handleOf(doc->findById("gin")), handleOf(doc->findById("in"))}));

  qor::core::Artboard beyond = qor::core::wrapArtboard(new qor::aip::Artboard(3));
  // Index 3 has no artboard, so nothing overlaps it.
  EXPECT_TRUE(beyond.art().empty()) << "an index without an artboard has empty bounds";
}

TEST_F(Artwork, ViewsZoomAndConvert)
{
  open("");
  qor::aip::Document* doc = qor::aip::Illustrator::instance()->currentDocument();
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->viewCount(), 1);
  qor::aip::DocumentView* view = doc->currentView();
  ASSERT_TRUE(view);
  // setZoom returns 0 on success.
  EXPECT_EQ(view->setZoom(2), 0);
  EXPECT_EQ(view->zoom(), 2);
  EXPECT_NE(view->setZoom(0), 0) << "a zoom of 0 is refused";
  EXPECT_EQ(view->zoom(), 2);
  qor::aip::ArtboardPoint p(10, 20);
  // A round trip through view space comes back within half a unit, because view points are whole.
  qor::aip::ArtboardPoint back = view->viewPointToArtworkPoint(view->artworkPointToViewPoint(p));
  EXPECT_NEAR(back.x, 10, 0.5);
  EXPECT_NEAR(back.y, 20, 0.5);
  // A view point with fractions goes to the host as the nearest whole point, halves away from zero.
  const struct
  {
    double x, y;
    double wholeX, wholeY;
  } cases[] = {{10.2, -20.2, 10, -20}, {10.5, -20.5, 11, -21}, {10.49, 20.7, 10, 21}, {-0.5, 0.4, -1, 0}};
  for (const auto& c : cases) {
    const qor::aip::ArtboardPoint fractional = view->viewPointToArtworkPoint(qor::aip::Point(c.x, c.y));
    const qor::aip::ArtboardPoint whole = view->viewPointToArtworkPoint(qor::aip::Point(c.wholeX, c.wholeY));
    EXPECT_EQ(fractional.x, whole.x) << c.x;
    EXPECT_EQ(fractional.y, whole.y) << c.y;
  }
  // The document has one view, so index 1 gives none.
  EXPECT_FALSE(doc->viewAt(1));
}

}  // namespace layersDocumentTest
