// Typed messages read from host records, and the notifier, tool and file-format handles.
#include "MessagesFixture.h"
#include "aip/qoraipNotifier.h"
#include "aip/qoraipSize.h"
#include "app/Notifiers.h"
#include "core/qorcoreFileFormat.h"
#include "core/qorcoreMessage.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcoreNotification.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcoreTool.h"
#include "support/operationSlot.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindowLists.h"
#include "ui/Annotations.h"
#include "utils/qorutilsCallback.h"

namespace messagesTest_handles {

using namespace qor::core;
using messagesTest::PluginFixture;
using messagesTest::Probe;

// Checks how typed message wrappers read host records, and how notifier, tool and file-format
// handles share, copy and release their records. Each test builds a raw host record or registry
// entry by hand, wraps it in the plug-in-side class and compares what the wrapper reports. The
// fixture supplies the running simulated host and the globals whose registries the handles use.
// Tool tests insert an __IntToolData into the tool registry themselves and set its refCount, so
// that the last handle to go removes the entry. The restart test shuts the application down and
// starts it again between making handles and dropping them.
class Handles : public PluginFixture
{
};

TEST_F(Handles, ToolMessageValues)
{
  struct Case
  {
    int16_t raw;
    double value;
  };
  // Each raw value is written to both pressure and wheel. The doubles read back fix the scaling:
  // 255 reads as 1.0, 0 as 0.0, -1 as -1/255, and 127 as exactly 0.5 rather than 127/255.
  for (Case c : {Case{127, 0.5}, Case{255, 1.0}, Case{0, 0.0}, Case{-1, -1 / 255.0}}) {
    ::ToolMessage record{};
    record.pressure = c.raw;
    record.stylusWheel = c.raw;
    Tool tool;
    qor::core::ToolMessage message(tool, ToolMouseDownMessageType, &record);
    EXPECT_DOUBLE_EQ(message.record().pressure, c.value) << c.raw;
    EXPECT_DOUBLE_EQ(message.record().stylusWheel, c.value) << c.raw;
  }
  HostEvent event{};
  // Modifier bits come from the attached host event. These bits read as Shift plus Alt, and the
  // 0x0100 set below reads as Ctrl alone.
  event.modifiers = 0x0A00;
  ::ToolMessage record{};
  record.event = &event;
  // Tilt is given in degrees and read back as an angle: 90 gives pi/2 radians and still 90
  // degrees, while the unset bearing stays zero.
  record.tilt = 90;
  record.cursor = {3, 4};
  Tool tool;
  qor::core::ToolMessage shiftAlt(tool, ToolMouseDragMessageType, &record);
  EXPECT_EQ(shiftAlt.record().modifiers, ShiftModifierKey | AltModifierKey);
  EXPECT_NEAR(shiftAlt.record().tilt.radians(), 3.14159265358979 / 2, 1e-12);
  EXPECT_DOUBLE_EQ(shiftAlt.record().tilt.degrees(), 90);
  EXPECT_EQ(shiftAlt.record().bearing.radians(), 0);
  EXPECT_EQ(shiftAlt.record().cursor, ArtboardPoint(3, -4)) << "the artboard's vertical runs the other way";
  // A new message built on the same record picks up the changed event bits.
  event.modifiers = 0x0100;
  EXPECT_EQ(qor::core::ToolMessage(tool, ToolMouseUpMessageType, &record).record().modifiers, CtrlModifierKey);
  // With no event there are no modifiers, rather than a read through null.
  record.event = nullptr;
  EXPECT_EQ(qor::core::ToolMessage(tool, ToolMouseUpMessageType, &record).record().modifiers, 0u);
}

TEST_F(Handles, MessagesAreValidOnlyForTheirOwnTypesAndARecord)
{
  MenuItem item;
  ::MenuMessage menu{};
  // A wrapper without a record reports NoMessageType and no menu item, whatever type it was built
  // with.
  qor::core::MenuMessage noRecord(item, MenuGoMessageType, nullptr);
  EXPECT_EQ(noRecord.type(), NoMessageType);
  EXPECT_EQ(noRecord.menuItem(), nullptr);
  qor::core::MenuMessage update(item, MenuUpdateMessageType, &menu);
  EXPECT_EQ(update.type(), MenuUpdateMessageType);
  EXPECT_NE(update.menuItem(), nullptr);
  // A type that does not belong to the wrapper's class is refused the same way even with a record
  // present. The custom message keeps its type although its record is null.
  EXPECT_EQ(ActionMessage(AnnotatorDrawMessageType, &menu).type(), NoMessageType);
  EXPECT_EQ(CustomMessage("a", "b", CustomMessageType, nullptr).type(), CustomMessageType);
  EXPECT_EQ(LiveEffectGoMessage(LiveEffectGoLiveMessageType, &menu).type(), NoMessageType);
  ::FileFormatMessage noFormat{};
  // A file-format record with a null format handle also counts as invalid. Once a handle is set,
  // the type is kept and the handle passes through unchanged.
  EXPECT_EQ(qor::core::FileFormatMessage(FileFormatGoMessageType, &noFormat).type(), NoMessageType);
  noFormat.fileFormat = reinterpret_cast<FileFormatHandle>(0x50);
  qor::core::FileFormatMessage withFormat(FileFormatSetParametersMessageType, &noFormat);
  EXPECT_EQ(withFormat.type(), FileFormatSetParametersMessageType);
  EXPECT_EQ(withFormat.fileFormat().hostHandle(), noFormat.fileFormat);

  RealRect rects[3] = {{10, 20, 30, 60}, {0, 0, 1, 1}, {5, 5, 5, 5}};
  ::AnnotationMessage annotation{};
  annotation.rects = rects;
  annotation.rectCount = 3;
  annotation.secondFlag = 1;
  Annotator annotator;
  AnnotatorMessage drawn(annotator, AnnotatorDrawMessageType, &annotation);
  ASSERT_EQ(drawn.record().rects.size(), 3u);
  // Host rectangles are stored as edges and read back as origin and size: edges 10, 20, 30, 60
  // give origin (10, 20) with size 20 by 40.
  EXPECT_EQ(drawn.record().rects[0], qor::core::Rect(10, 20, 20, 40));
  EXPECT_TRUE(drawn.record().secondFlag);
  EXPECT_FALSE(drawn.record().firstFlag);
  // A null view handle gives an empty view, while a set one is passed back unchanged below.
  EXPECT_TRUE(drawn.record().view.isEmpty());
  annotation.view = reinterpret_cast<DocViewHandle>(0x61);
  AnnotatorMessage viewed(annotator, AnnotatorInvalidateMessageType, &annotation);
  EXPECT_EQ(viewed.record().view.hostHandle(), annotation.view);
  // A count without an array gives no rectangles rather than a read through null.
  annotation.rects = nullptr;
  AnnotatorMessage noArray(annotator, AnnotatorDrawMessageType, &annotation);
  EXPECT_EQ(noArray.type(), AnnotatorDrawMessageType);
  EXPECT_TRUE(noArray.record().rects.empty());
}

TEST_F(Handles, SymbolSetNotificationsOnlyForTheirType)
{
  Probe probe;
  Notifier symbols(ArtSymbolSetChangedNotifierType, probe.callback());
  Notifier other(ArtSelectionChangedNotifierType, probe.callback());
  // Empty symbol-set data still yields a notification, but only through a notifier of the
  // symbol-set type. The selection notifier gets none for the same record.
  SymbolSetChangedNotifyData empty{0, 0, nullptr, nullptr};
  ::NotifierMessage record{};
  record.notifyData = &empty;
  NotifyMessage withData(symbols, NotifyMessageType, &record);
  ASSERT_NE(withData.notification(), nullptr);
  EXPECT_EQ(withData.notification()->type(), ArtSymbolSetChangedNotifierType);
  EXPECT_TRUE(static_cast<const ArtSymbolSetChangedNotification*>(withData.notification())->firstList().empty());
  EXPECT_EQ(NotifyMessage(other, NotifyMessageType, &record).notification(), nullptr);

  // The lists are copied in their order, each from its own array; a missing array gives an empty
  // list whatever the count says.
  const uint32_t first[2] = {7, 8};
  const uint32_t second[2] = {1, 2};
  // Given as {0, 2, second, first}, the data yields firstList 7, 8 and secondList 1, 2, each of
  // the count's length 2.
  SymbolSetChangedNotifyData two{0, 2, second, first};
  ArtSymbolSetChangedNotification both(ArtSymbolSetChangedNotifierType, &two);
  EXPECT_EQ(both.firstList(), (std::vector<uint32_t>{7, 8}));
  EXPECT_EQ(both.secondList(), (std::vector<uint32_t>{1, 2}));
  SymbolSetChangedNotifyData noArrays{0, 2, nullptr, nullptr};
  ArtSymbolSetChangedNotification none(ArtSymbolSetChangedNotifierType, &noArrays);
  EXPECT_EQ(none.type(), ArtSymbolSetChangedNotifierType);
  EXPECT_TRUE(none.firstList().empty());
  EXPECT_TRUE(none.secondList().empty());
}

TEST_F(Handles, NotifierHandlesShareOneContainer)
{
  Probe a, b;
  Notifier first(ArtSymbolSetChangedNotifierType, a.callback());
  // A copy shares the container, so it compares equal and carries the same id. A notifier made
  // separately with the same type and callback does not compare equal.
  Notifier copy(first);
  Notifier separate(ArtSymbolSetChangedNotifierType, a.callback());
  Notifier empty1, empty2;
  EXPECT_TRUE(copy == first);
  EXPECT_EQ(implPointer(copy)->id, implPointer(first)->id);
  EXPECT_FALSE(separate == first);
  // Two default-made notifiers compare equal to each other but not to a real one, and they report
  // NoNotifierType.
  EXPECT_TRUE(empty1 == empty2);
  EXPECT_FALSE(empty1 == first);
  EXPECT_EQ(empty1.type(), NoNotifierType);
  // A copy consumes an id of its own although it shares the container.
  EXPECT_EQ(implPointer(separate)->id, implPointer(first)->id + 2);
  empty1 = first;
  EXPECT_TRUE(empty1 == first);
  // A callback set through one handle is what every handle sharing the container runs.
  first.setCallback(b.callback());
  copy.callback()->execute();
  EXPECT_EQ(b.runs, 1);
  // The argument may be the stored callback itself.
  copy.setCallback(*copy.callback());
  copy.callback()->execute();
  EXPECT_EQ(b.runs, 2);
  // The shared container stays registered under the first handle's id.
  EXPECT_TRUE(globals().notifierRegistry.contains(implPointer(first)->id));
}

TEST_F(Handles, NotifierNamesReachTheHostInItsEightBitEncoding)
{
  Probe probe;
  // A null callback still gives an active notifier. The name given in UTF-8 comes back in the
  // host's one-byte form, so its two-byte character shrinks to a single byte.
  qor::aip::Notifier notifier("Caf\xC3\xA9", "AI Art Selection Changed Notifier", nullptr);
  EXPECT_EQ(notifier.name(), "Caf\xE9");
  EXPECT_TRUE(notifier.isActive());
  auto* held = new qor::aip::Notifier("With callback", "AI Art Selection Changed Notifier",
                                      new qor::utils::__Callback<Probe>(&probe, &Probe::run));
  NotifierHandle handle = held->hostHandle();
  // Deleting the wrapper leaves the host notifier findable in the simulated host's area but marks
  // it inactive.
  delete held;
  EXPECT_FALSE(app->area<hostsim::Notifiers>().find(handle)->active);
}

// A tool implementation with fixed answers, so the tests can see what the handle forwards and how
// it alters it. Only the alternate pair can change, and it starts at {1, 2}.
class FixedTool : public __IntToolSubclass
{
public:
  explicit FixedTool(ToolHandle handle) { toolHandle = handle; }
  int32_t number() const override { return 7; }
  int32_t options() const override { return 0x3FF; }
  int32_t kind() const override { return 20; }
  ToolValuePair alternatePair() const override { return stored; }
  void setAlternatePair(const ToolValuePair& pair) override { stored = pair; }
  ToolValuePair stored{1, 2};
};

TEST_F(Handles, ToolHandlesForwardToTheImplementation)
{
  // A handle whose host tool has no registry entry is empty and answers with defaults: number -2,
  // empty text and no points.
  Tool empty(reinterpret_cast<ToolHandle>(0x900));
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.number(), -2);
  EXPECT_EQ(empty.textA(), "");
  EXPECT_TRUE(empty.pointsA().empty());

  ToolHandle host = reinterpret_cast<ToolHandle>(0x910);
  auto* data = new __IntToolData();
  data->hostHandle = host;
  data->impl = new FixedTool(host);
  // The test registers the record itself, so that the handle made below finds it.
  globals().toolRegistry.insert(host, data);
  {
    Tool tool(host);
    data->refCount = 1; // the registering implementation holds no handle of its own here
    EXPECT_FALSE(tool.isEmpty());
    EXPECT_EQ(tool.number(), 7);
    // The implementation's 0x3FF comes back as 0x1FF, and setOptions likewise passes the host only
    // 0x1FF.
    EXPECT_EQ(tool.options(), 0x1FF);
    // Only the first half of the pair changes: the stored {1, 2} becomes {5, 2}.
    tool.setPairFirst(5);
    EXPECT_EQ(tool.pairFirst(), 5);
    EXPECT_EQ(tool.pairSecond(), 2);
    tool.setOptions(0x3FF);
    EXPECT_EQ(app->area<hostsim::Annotations>().toolOptions[host], 0x1FF);
    EXPECT_FALSE(tool.isSelected());
    tool.select();
    EXPECT_TRUE(tool.isSelected());
    Probe probe;
    tool.setSelectCallback(probe.callback());
    // Passing the stored select callback back in is allowed and leaves it working.
    tool.setSelectCallback(*tool.selectCallback());
    tool.selectCallback()->execute();
    EXPECT_EQ(probe.runs, 1);
    EXPECT_TRUE(tool != empty);
  }
  // With refCount 1 the closing handle was the last one, so its going removed the registry entry.
  EXPECT_FALSE(globals().toolRegistry.contains(host));
}

// A handle kept past its plug-in's shutdown and dropped or destroyed after a restart takes out only its
// own record: the running plug-in's record of the same host tool stays registered.
TEST_F(Handles, AToolHandleKeptPastItsPluginLeavesTheNextPluginsRecordRegistered)
{
  ToolHandle host = reinterpret_cast<ToolHandle>(0x940);
  auto registerTool = [&] {
    auto* data = new __IntToolData();
    data->hostHandle = host;
    data->impl = new FixedTool(host);
    globals().toolRegistry.insert(host, data);
    return data;
  };
  // old is the record of the plug-in run shut down below. current is the one registered after the
  // restart for the same host handle.
  __IntToolData* old = registerTool();
  auto kept = std::make_unique<Tool>(host);
  Tool keptToDestroy;
  keptToDestroy = *kept;
  old->refCount = 2; // the registering implementation holds no handle of its own here
  app->applicationShutdown();
  app->shutdown();
  app->startup();
  app->applicationStarted();
  ASSERT_NE(qor::core::msgCoreGlobals(), nullptr);
  __IntToolData* current = registerTool();
  Tool running(host);
  current->refCount = 1;
  // Dropping and destroying the old handles must release only the old record, so a new handle of
  // the host tool still finds the running record.
  kept.reset();
  keptToDestroy.destroy();
  Tool later(host);
  EXPECT_FALSE(later.isEmpty()) << "the later handle shares the running record";
  EXPECT_TRUE(later == running);
}

// The tool handle's last places: the two dialog getters, then their two setters, then the flag pair.
TEST(HandleTables, ToolDialogGettersComeBeforeTheirSetters)
{
  // operationSlot reports the member's place in the tool handle's table, so a change in member
  // order shows up here as a wrong number.
  EXPECT_EQ(qortest::operationSlot(&Tool::actionA), 48);
  EXPECT_EQ(qortest::operationSlot(&Tool::flagE), 53);
  EXPECT_EQ(qortest::operationSlot(&Tool::dialogA), 54);
  EXPECT_EQ(qortest::operationSlot(&Tool::dialogB), 55);
  EXPECT_EQ(qortest::operationSlot(&Tool::setDialogA), 56);
  EXPECT_EQ(qortest::operationSlot(&Tool::setDialogB), 57);
  EXPECT_EQ(qortest::operationSlot(&Tool::setStoredFlag), 59);
}

// The tool keeps copies of the dialog handles it is given: each shares the given dialog's window,
// a new one replaces the old (also when it is the stored handle itself), and the last handle of a
// window takes it along, whichever of them goes last.
TEST_F(Handles, ToolDialogHandlesAreCopiesSharingTheWindow)
{
  // openDialogs counts the windows in the plug-in's modal dialog list, so each window's creation
  // and release shows in the count.
  auto openDialogs = [] { return qor::pui::BasePlugin::instance()->uiGlobals()->modalDialogs.size(); };
  // Handles are compared by the window they wrap, because the tool's copies are objects distinct
  // from the given dialogs.
  auto windowOf = [](const ModalDialog* handle) { return handle ? handle->dialog() : nullptr; };
  ToolHandle host = reinterpret_cast<ToolHandle>(0x930);
  auto* data = new __IntToolData();
  data->hostHandle = host;
  data->impl = new FixedTool(host);
  globals().toolRegistry.insert(host, data);
  size_t before = openDialogs();
  {
    ModalDialog first("Tool options", qor::core::Size(200, 100));
    {
      Tool tool(host);
      data->refCount = 1; // the registering implementation holds no handle of its own here
      EXPECT_EQ(tool.dialogA(), nullptr);
      EXPECT_EQ(tool.dialogB(), nullptr);
      tool.setDialogA(first);
      ASSERT_NE(tool.dialogA(), nullptr);
      // The tool stores a copy rather than the given object, yet that copy wraps the same window.
      EXPECT_NE(tool.dialogA(), &first);
      EXPECT_EQ(windowOf(tool.dialogA()), windowOf(&first));
      // Passing the stored handle itself back keeps the same window.
      tool.setDialogA(*tool.dialogA());
      EXPECT_EQ(windowOf(tool.dialogA()), windowOf(&first));
      {
        ModalDialog second("Tool options", qor::core::Size(200, 100));
        tool.setDialogB(second);
        tool.setDialogA(second);
        EXPECT_EQ(windowOf(tool.dialogA()), windowOf(&second));
        // Both slots hold second's window, but as two separate copies.
        EXPECT_NE(tool.dialogA(), tool.dialogB());
      }
      // second's own handle is gone, yet its window stays open while the tool's copies live.
      EXPECT_EQ(openDialogs(), before + 2) << "the tool's copies keep the second window";
      // An empty tool has no record to keep a copy in, so no window is added.
      Tool().setDialogA(first); // an empty tool keeps nothing
    }
    // Leaving the tool's scope dropped its record's last handle and, with it, second's window.
    // first's window stays while first's handle lives.
    EXPECT_EQ(openDialogs(), before + 1) << "the tool's copies went with its record";
  }
  EXPECT_EQ(openDialogs(), before);
}

TEST(FileFormats, EmptinessEqualityAndCopies)
{
  FileFormat none;
  EXPECT_TRUE(none.isEmpty());
  FileFormat described;
  // A name and add data alone leave the format empty. Options of 1 make it non-empty, and a host
  // handle does the same for handled.
  implPointer(described)->name = "Format";
  FileFormat::AddData add;
  add.title = "Title";
  add.extensions = {"svg", "svgz"};
  implPointer(described)->addData = new FileFormat::AddData(add);
  EXPECT_TRUE(described.isEmpty());
  implPointer(described)->options = 1;
  EXPECT_FALSE(described.isEmpty());

  FileFormat sameName;
  implPointer(sameName)->name = "Format";
  // Without host handles, two formats compare by name. A host handle on one side makes them differ
  // although the names match.
  EXPECT_TRUE(sameName == described);
  FileFormat handled(reinterpret_cast<FileFormatHandle>(5));
  implPointer(handled)->name = "Format";
  EXPECT_FALSE(handled == described);
  EXPECT_FALSE(handled.isEmpty());

  FileFormat target;
  {
    FileFormat source;
    source = described;
    // The add data survives a chain of assignments through a temporary that then goes out of
    // scope.
    target = source;
  }
  ASSERT_NE(implPointer(target)->addData, nullptr);
  EXPECT_EQ(implPointer(target)->addData->extensions, (std::vector<std::string>{"svg", "svgz"}));
  // A copy owns a record of its own: the source's going leaves it whole.
  auto* copied = new FileFormat(target);
  // Assigning an empty format drops target's add data but leaves the copy's alone.
  target = none;
  EXPECT_EQ(implPointer(target)->addData, nullptr);
  ASSERT_NE(implPointer(*copied)->addData, nullptr);
  EXPECT_EQ(implPointer(*copied)->addData->title, "Title");
  // second is copied from a heap copy that is then deleted, and it keeps the extensions.
  FileFormat second(*copied);
  delete copied;
  ASSERT_NE(implPointer(second)->addData, nullptr);
  EXPECT_EQ(implPointer(second)->addData->extensions, (std::vector<std::string>{"svg", "svgz"}));
}

} // namespace messagesTest_handles
