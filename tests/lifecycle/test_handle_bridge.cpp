// Client handles made from bare host handles share the record registered for the host object.
#include "aip/qoraipMsgEnv.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreHandleBridge.h"
#include "document/Workspace.h"
#include "lifecycleTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace test_handle_bridge {

using namespace qor::core;

// Callback target: runs counts executions, so a test can tell which callback a wrapped handle
// actually reaches.
struct Counter
{
  int runs = 0;
  void bump() { ++runs; }
};

// Adds nothing of its own; each test runs on lifecycletest::StartedPlugin as it stands.
class HandleBridge : public lifecycletest::StartedPlugin
{
};

TEST_F(HandleBridge, AWrappedMenuItemSharesTheRegisteredItemAndOutlivesNothing)
{
  Counter counter;
  MenuItem item(AboutBuiltinMenuGroup, "Bridge Test", __Callback<Counter>(&counter, &Counter::bump));
  ASSERT_FALSE(item.isEmpty());
  {
    // Wrapping the host handle of a registered item gives a handle equal to the item with the very
    // same callback pointer, so the callback is shared and not copied per wrapper.
    MenuItem wrapped = wrapMenuItem(item.hostHandle());
    EXPECT_TRUE(wrapped == item);
    EXPECT_EQ(wrapped.callback(), item.callback());
    auto onHeap = std::make_unique<MenuItem>(wrapMenuItem(item.hostHandle()));
    EXPECT_TRUE(*onHeap == item);
    // Executing through the heap wrapper runs Counter::bump on the original counter, taking runs
    // from 0 to 1.
    onHeap->callback()->execute();
    EXPECT_EQ(counter.runs, 1);
  }
  // The wrapped handles are gone; the item and its callback stay.
  ASSERT_NE(item.callback(), nullptr);
  // Both wrappers are destroyed by now, yet the item's callback still runs (runs becomes 2) and
  // its text is intact.
  item.callback()->execute();
  EXPECT_EQ(counter.runs, 2);
  EXPECT_EQ(item.text(), "Bridge Test");
}

TEST_F(HandleBridge, AnUnregisteredMenuItemIsRegisteredOnceWithoutCallback)
{
  // A host handle value that no item was registered under; only its identity is used.
  auto host = reinterpret_cast<::MenuItemHandle>(std::uintptr_t(0x7001));
  const size_t before = coreGlobals()->menuItemRegistry.size();
  // The first wrap of an unknown handle adds one record without a callback and the second finds
  // that record, so the registry grows by exactly one.
  MenuItem first = wrapMenuItem(host);
  MenuItem second = wrapMenuItem(host);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(first.callback(), nullptr);
  EXPECT_EQ(coreGlobals()->menuItemRegistry.size(), before + 1);
}

TEST_F(HandleBridge, AWrappedMenuGroupSharesTheGroupsRecord)
{
  MenuGroup group(AboutBuiltinMenuGroup, "Bridge Group", false, true, false, false);
  ASSERT_FALSE(group.isEmpty());
  // A group is wrapped from its host handle together with its header item, and the result compares
  // equal to the group.
  MenuGroup wrapped = wrapMenuGroup(group.hostHandle(), group.headerItem());
  EXPECT_TRUE(wrapped == group);
  EXPECT_EQ(wrapped.text(), group.text());
}

TEST_F(HandleBridge, AToolNobodyRegisteredWrapsEmpty)
{
  // Unlike menu items, a tool handle nobody registered is not registered on wrapping; the result
  // is empty.
  Tool tool = wrapTool(reinterpret_cast<::ToolHandle>(std::uintptr_t(0x7002)));
  EXPECT_TRUE(tool.isEmpty());
}

// Views wrapped from one host view share one record, which leaves the registry with the last handle;
// the handle maps the host's view modes and converts rectangles both ways.
TEST_F(HandleBridge, WrappedViewsOfOneHostViewShareOneRecord)
{
  hostsim::Workspace::instance().newDocument("views");
  const DocumentViewSuite* suite = qor::aip::msgDocumentViewSuite();
  ASSERT_NE(suite, nullptr);
  ::DocViewHandle host = nullptr;
  ASSERT_EQ(suite->getNthView(0, &host), 0);
  ASSERT_NE(host, nullptr);
  auto& registry = coreGlobals()->docViewRegistry;
  const size_t before = registry.size();
  {
    // Both wraps share one record whose count is 2, and the registry gains a single entry for the
    // host view.
    DocumentView first = wrapDocumentView(host);
    DocumentView second = wrapDocumentView(host);
    ASSERT_NE(implPointer(first), nullptr);
    EXPECT_EQ(implPointer(first), implPointer(second));
    EXPECT_EQ(implPointer(first)->count, 2);
    EXPECT_EQ(registry.size(), before + 1);
    EXPECT_EQ(second.hostHandle(), host);
    first.setZoom(3);
    EXPECT_EQ(second.zoom(), 3);

    // Each row: the mode set on the client handle, the value the host then holds, and what the
    // other handle reads back. 10 to 40 map to host 0 to 3; 0 and 7 are off the table and reach
    // the host as 1, reading back as 20.
    const struct
    {
      int32_t client, host, readBack;
    } modes[] = {{10, 0, 10}, {20, 1, 20}, {30, 2, 30}, {40, 3, 40}, {0, 1, 20}, {7, 1, 20}};
    for (const auto& mode : modes) {
      first.setViewMode(mode.client);
      int32_t sent = -1;
      suite->getViewMode(host, &sent);
      EXPECT_EQ(sent, mode.host) << mode.client;
      EXPECT_EQ(second.viewMode(), mode.readBack) << mode.client;
    }

    first.setZoom(1);
    // With zoom 1 the rectangle with edges 10, 20, 210, 120 goes to view space and back, and must
    // match within one unit.
    ArtboardRect artwork = wrapArtboardRect(qor::aip::ArtboardRect::fromEdges(10, 20, 210, 120));
    ArtboardRect back = first.viewRectToArtworkRect(first.artworkRectToViewRect(artwork));
    EXPECT_TRUE(back.equalsWithin(artwork, 1))
        << back.left() << " " << back.top() << " " << back.right() << " " << back.bottom();
  }
  // When both handles leave scope the shared record leaves the registry, so its size is back to
  // before.
  EXPECT_EQ(registry.size(), before);

  // Wrapping null registers nothing and gives an empty handle that answers zoom 0 and mode 0.
  DocumentView none = wrapDocumentView(nullptr);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.zoom(), 0.0);
  EXPECT_EQ(none.viewMode(), 0);
  EXPECT_EQ(registry.size(), before);
}

// Every shared handle hands out the record it shares, the same for all handles of one host object.
TEST_F(HandleBridge, ImplPointerIsTheSharedRecord)
{
  // The callback has a null target and is never executed here; only its registration matters.
  MenuItem item(AboutBuiltinMenuGroup, "Bridge Record", __Callback<Counter>(nullptr, &Counter::bump));
  MenuItem wrapped = wrapMenuItem(item.hostHandle());
  ASSERT_NE(implPointer(item), nullptr);
  EXPECT_EQ(implPointer(wrapped), implPointer(item));
  Tool empty;
  // Even a default-constructed tool yields a record pointer; its impl field is null.
  EXPECT_EQ(implPointer(empty)->impl, nullptr);
}

} // namespace test_handle_bridge
