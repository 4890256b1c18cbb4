// Registration handles made, copied and dropped while the plug-in's globals do not exist (before
// start-up, or late in shutdown): empty, and leaving nothing behind when the last of them goes.
#include "MessagesFixture.h"
#include "core/qorcoreAnnotator.h"
#include "core/qorcoreMenuGroup.h"
#include "core/qorcoreMenuItem.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcoreTimer.h"
#include "core/qorcoreTool.h"
#include "pui/qorpuiBasePlugin.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace messagesTest_withoutGlobals {

using namespace qor::core;
using messagesTest::Probe;

TEST(RegistrationsWithoutGlobals, AreEmptyAndLeaveNothing)
{
  ASSERT_EQ(qor::pui::BasePlugin::instance(), nullptr);
  ASSERT_EQ(msgCoreGlobals(), nullptr);
  {
    Probe probe;
    Notifier notifier(DocumentChangedNotifierType, probe.callback());
    Notifier notifierCopy(notifier);
    Notifier bare;
    bare = notifier; // nothing without the globals: each keeps its own container
    EXPECT_TRUE(notifier.isEmpty());
    EXPECT_TRUE(notifierCopy == notifier);

    Timer timer("poll", 0.5, probe.callback());
    Timer bareTimer;
    bareTimer = timer;
    EXPECT_TRUE(timer.isEmpty());
    timer.destroy();

    MenuItem item(AboutBuiltinMenuGroup, "About Junctate", probe.callback());
    MenuItem itemCopy(item);
    MenuItem wrapped(reinterpret_cast<::MenuItemHandle>(0x51));
    wrapped = item;
    item.destroy();
    EXPECT_EQ(item.hostHandle(), nullptr);

    MenuGroup group(AboutBuiltinMenuGroup, "Junctate", false, false, false, false);
    MenuGroup found(reinterpret_cast<::MenuGroupHandle>(0x52), nullptr);
    found = group;
    group.destroy();
    EXPECT_TRUE(group.isEmpty());

    Tool tool(reinterpret_cast<::ToolHandle>(0x53));
    Tool bareTool;
    bareTool = tool;
    tool.destroy();
    EXPECT_TRUE(tool.isEmpty());
    EXPECT_EQ(tool.number(), -2);

    Annotator annotator;
    Annotator other;
    other = annotator;
    annotator.destroy();
    EXPECT_TRUE(annotator.isEmpty());
  }
#ifdef __SANITIZE_ADDRESS__
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a handle's record outlived its last handle";
#endif
}

} // namespace messagesTest_withoutGlobals
