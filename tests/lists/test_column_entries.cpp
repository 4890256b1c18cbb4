// Column and tree-column entries: cells of text, image ids and SVG ids go into the record's three
// per-column lists and come back as the same values, as the record's lists allow.
#include "listsFixture.h"

#include "core/qorcoreColumnEntry.h"
#include "pui/qorpuiColumnEntryData.h"
#include "support/idSets.h"

#include <memory>

namespace test_column_entries {

using qor::core::ColumnEntry;
using qor::core::EntryValue;
using qor::core::EntryValues;
using qor::core::ImageIDs;
using qor::core::SVGIDs;

// Each test here starts the plug-in after the base set-up, leaving the host at its default scale
// and dpi.
class ColumnEntries : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
  }
};

TEST_F(ColumnEntries, CellValuesComeBackAsTheRecordsListsAllow)
{
  const ImageIDs image(200, 0, 0, 0, 0, 0);
  // Each case gives values to the constructor, then lists what values() reads back at once and
  // what it reads back after setValues is handed the same values again.
  struct Case
  {
    const char* what;
    EntryValues given;
    EntryValues kept;
    EntryValues afterSetValues;
  } cases[] = {
      {"text and image", {EntryValue("a"), EntryValue(image)}, {EntryValue("a"), EntryValue(image)},
       {EntryValue("a"), EntryValue(image)}},
      // With an SVG cell the record keeps SVG ids only; setValues keeps all three lists.
      {"image and SVG", {EntryValue(image), EntryValue(SVGIDs(300, 301))}, {EntryValue(""), EntryValue(SVGIDs(300, 301))},
       {EntryValue(image), EntryValue(SVGIDs(300, 301))}},
  };
  // In the second case the image cell reads back as empty text after construction but as the image
  // after setValues, so only there do the two checks differ.
  for (const Case& c : cases) {
    ColumnEntry entry("row", c.given);
    EXPECT_EQ(qortest::describe(entry.values()), qortest::describe(c.kept)) << c.what;
    entry.setValues(c.given);
    EXPECT_EQ(qortest::describe(entry.values()), qortest::describe(c.afterSetValues)) << c.what;
  }
}

TEST_F(ColumnEntries, RecordsCopyTheirListsButNotTheChildren)
{
  qor::pui::TreeColumnEntryData parent("p", {"P"}, qor::pui::ColumnImageIds{}, {nullptr}, true, true);
  parent.children()->pushBack(new qor::pui::TreeColumnEntryData("c", {"C"}, qor::pui::ColumnSvgIds{{1, 2}}, {}, true, false));
  // The parent link is set by hand so that the clone is seen to drop a link that really exists,
  // along with the child.
  parent.children()->at(0)->setParent(&parent);
  std::unique_ptr<qor::pui::BaseTreeColumnEntryData> copy(parent.clone());
  EXPECT_TRUE(copy->children()->isEmpty());
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->texts(), (qor::pui::ColumnTexts{"P"}));
  EXPECT_TRUE(copy->expanded());
  // A row given only SVG ids has no image ids and one SVG entry for its one column.
  qor::pui::ColumnEntryData svgRow("r", {"x"}, qor::pui::ColumnSvgIds{{3, 4}}, {}, true);
  EXPECT_TRUE(svgRow.imageIds().empty());
  EXPECT_EQ(svgRow.svgIds().size(), 1u);
}

TEST_F(ColumnEntries, TreeColumnChildrenAreHeldByTheEntry)
{
  qor::core::TreeColumnEntry parent("p", {EntryValue("P")}), a("a", {EntryValue("A")}), b("b", {EntryValue("B")});
  parent.pushChild(a);
  parent.pushChild(b);
  qor::core::TreeColumnEntry popped("", {});
  // popChild hands back the last child pushed, b, and the count falls from 2 to 1.
  ASSERT_TRUE(parent.popChild(popped));
  EXPECT_TRUE(popped == b);
  EXPECT_EQ(parent.childCount(), 1);
  // An entry with an empty id counts as empty and reads no values, even though it was given one.
  ColumnEntry empty("", {EntryValue("x")});
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty.values().empty());
}

}  // namespace test_column_entries
