// Tool messages as the core layer reads them: the private copy of a tool message and the mouse-drag
// filter measured in screen units.
#include <cstring>

#include "MessagesFixture.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipToolMessageData.h"
#include "app/Blocks.h"
#include "core/qorcorePlugin.h"
#include "document/Workspace.h"

namespace messagesTest_tools {

using messagesTest::PluginFixture;
using messagesTest::Probe;

// Adds nothing to PluginFixture; it only groups these tests under that fixture's plug-in set-up.
class Tools : public PluginFixture
{
};

TEST_F(Tools, PrivateCopyDuplicatesTheExtraEntriesIntoAHostBlock)
{
  ToolExtraEntry entries[2];
  // Each entry gets its own fill byte, 0x40 for the first and 0x41 for the second. The memcmp
  // below can then tell the entries apart and confirm that the copy kept their order.
  for (int i = 0; i < 2; ++i)
    std::memset(entries[i].bytes, 0x40 + i, sizeof entries[i].bytes);
  ::ToolMessage record{};
  // The vertical 34 is read back as -34 below, because the copy reports the cursor in artboard
  // orientation with the vertical axis flipped.
  record.cursor = {12, 34};
  record.pressure = 99;
  record.extraCount = 2;
  record.extraEntries = entries;
  hostsim::Blocks& blocks = app->area<hostsim::Blocks>();
  size_t before = blocks.liveCount();
  {
    // Constructing the copy allocates exactly one host block for the extra entries, which raises
    // liveCount by one. Leaving this scope must free that block, without a bad free.
    qor::aip::ToolMessageData copy(record);
    EXPECT_EQ(copy.cursor(), qor::aip::ArtboardPoint(12, -34));
    EXPECT_EQ(copy.message().pressure, 99);
    ASSERT_NE(copy.message().extraEntries, nullptr);
    EXPECT_NE(copy.message().extraEntries, entries);
    EXPECT_EQ(std::memcmp(copy.message().extraEntries, entries, sizeof entries), 0);
    EXPECT_EQ(blocks.liveCount(), before + 1);
    // The source array is changed after the copy was made, so the copy's first byte keeps its
    // original 0x40 only if the copy owns separate storage.
    entries[0].bytes[0] = 0;
    EXPECT_EQ(copy.message().extraEntries[0].bytes[0], 0x40) << "a copy, not a view";
  }
  EXPECT_EQ(blocks.liveCount(), before);
  EXPECT_EQ(blocks.badFrees(), 0);

  // A zero, negative or INT32_MAX count gives no array and allocates no block, so these counts are
  // refused before any allocation is tried.
  for (int32_t count : {0, -1, INT32_MAX}) {
    record.extraCount = count;
    qor::aip::ToolMessageData none(record);
    EXPECT_EQ(none.message().extraEntries, nullptr) << count;
    EXPECT_EQ(blocks.liveCount(), before);
  }
  // A count without an array copies nothing and reports no entries.
  record.extraCount = 2;
  record.extraEntries = nullptr;
  // With no source array, the copy also resets extraCount to 0, so readers of the copy never see a
  // count that has no entries behind it.
  qor::aip::ToolMessageData noArray(record);
  EXPECT_EQ(noArray.message().extraEntries, nullptr);
  EXPECT_EQ(noArray.message().extraCount, 0);
  EXPECT_EQ(blocks.liveCount(), before);
}

TEST_F(Tools, DragsWithinTwoScreenUnitsOfTheMouseDownAreDropped)
{
  Probe dragged;
  // The probe counts how many times the after-drag callback runs; every assertion below reads
  // dragged.runs.
  qor::core::Plugin::instance()->setAfterMouseDragCallback(dragged.callback());
  // Each send builds a fresh zeroed record, so the cursor is the only thing that differs between
  // messages.
  auto send = [this](const char* selector, double h, double v) {
    ::ToolMessage record{};
    record.cursor = {h, v};
    app->callPlugin("AI Tool", selector, &record);
  };
  // This pair is twenty units apart, yet the drag is dropped, because no document is open yet and
  // there is no view to convert the distance with.
  send("AI Mouse Down", 10, 10);
  send("AI Mouse Drag", 30, 30);
  EXPECT_EQ(dragged.runs, 0) << "no document view to measure with";

  std::string error;
  ASSERT_TRUE(hostsim::Workspace::instance().openSvgText("<svg xmlns='http://www.w3.org/2000/svg'/>", "d", error));
  // From here on, one document unit spans four screen units.
  qor::aip::Illustrator::instance()->currentDocument()->currentView()->setZoom(4);
  // At zoom 4 two screen units are 0.5 document units.
  send("AI Mouse Down", 10, 10);
  // Each axis moves 0.49 units, which is 1.96 screen units. The drag is dropped even though the
  // straight-line distance is about 0.69 units (2.77 screen units), so the filter measures each
  // axis on its own, not the diagonal.
  send("AI Mouse Drag", 10.49, 9.51);
  EXPECT_EQ(dragged.runs, 0);
  // A horizontal move of 0.5 units is 0.5 × 4 = 2 screen units, which shows the limit is
  // inclusive.
  send("AI Mouse Drag", 10.5, 10);
  EXPECT_EQ(dragged.runs, 1) << "exactly two screen units pass";
  // A vertical offset of 0.5 units in the negative direction passes as well, so the sign of the
  // movement does not matter.
  send("AI Mouse Drag", 10, 9.5);
  EXPECT_EQ(dragged.runs, 2);
}

} // namespace messagesTest_tools
