// Callbacks that end what runs them: a timer, a notifier or a menu item whose callback destroys it, lets
// its last handle go or replaces its own callback. The callback object running is freed once, only after
// its execute() has returned; the end takes effect at once; other timers and notifiers go on.
#include "MessagesFixture.h"
#include "aip/qoraipNotifier.h"
#include "aip/qoraipTimer.h"
#include "app/Timers.h"
#include "core/qorcoreMenuItem.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcorePlugin.h"
#include "core/qorcorePluginRegistrations.h"
#include "core/qorcoreTimer.h"
#include "core/qorcoreTool.h"
#include "document/Workspace.h"
#include "ui/MenuItems.h"
#include "ui/Menus.h"
#include "utils/qorutilsCallback.h"

#include <deque>
#include <functional>
#include <new>
#include <vector>

namespace messagesTest_selfEnding {

using namespace qor::core;
using messagesTest::PluginFixture;
using messagesTest::Probe;

// What one client callback does when run, and what became of its copies the framework holds.
struct Ending
{
  std::function<void()> action;
  int runs = 0;
  int frees = 0;
  int freedWhileRunning = 0;
  int runsAfterFree = 0;
};

// A client callback that runs its action and then looks at itself. Its storage is kept to the test's
// end: a freed one is replaced by a dead one, so that a callback freed while it ran, freed twice, or run
// after its end is counted instead of touching freed memory.
struct EndingCallback : Callback
{
  explicit EndingCallback(Ending& ending, bool dead = false) : ending(ending), dead(dead) {}
  ~EndingCallback() override { lastEnded = &ending; }
  void execute() override
  {
    if (dead) {
      ++ending.runsAfterFree;
      return;
    }
    ++ending.runs;
    Ending& mine = ending;
    if (mine.action)
      mine.action();
    if (dead)
      ++mine.freedWhileRunning;
  }
  Callback* clone() const override { return new EndingCallback(ending); }

  static void* operator new(std::size_t size)
  {
    blocks.push_back(::operator new(size));
    return blocks.back();
  }
  static void operator delete(void* place)
  {
    ++lastEnded->frees;
    ::new (place) EndingCallback(*lastEnded, true);
  }

  Ending& ending;
  bool dead;
  static inline Ending* lastEnded = nullptr;
  static inline std::vector<void*> blocks;
};

class SelfEnding : public PluginFixture
{
protected:
  void TearDown() override
  {
    PluginFixture::TearDown();
    for (void* block : EndingCallback::blocks)
      ::operator delete(block);
    EndingCallback::blocks.clear();
  }

public:
  // For the rows, which get the fixture by reference.
  using PluginFixture::app;
  using PluginFixture::dispatcher;
  using PluginFixture::globals;
  hostsim::Timers& timers() { return app->area<hostsim::Timers>(); }
  hostsim::MenuItems& menus() { return app->area<hostsim::MenuItems>(); }
  void notify() { app->sendNotification("AI Art Symbol Set Changed Notifier", nullptr); }
  // Kept to the plug-in's end, which frees the callbacks the dispatcher still holds.
  std::deque<Ending> endings;
};

class PlainTool : public __IntToolSubclass
{
public:
  explicit PlainTool(ToolHandle handle) { toolHandle = handle; }
};

// Each row makes its object with `first` for callback (acting as `first.action` says), fires it, says
// `returned()`, checks that the end took effect, and fires again; `next` is the callback it may put in
// place of its own. When the first event has returned, `first` was run once and freed `freedByThen`
// times, never while it ran; by the row's end its copy was freed once.
using Returned = std::function<void()>;
struct Row
{
  const char* name;
  int freedByThen;
  std::function<void(SelfEnding&, Ending& first, Ending& next, const Returned& returned)> run;
};

TEST_F(SelfEnding, TheRunningCallbackIsFreedOnceAfterItsRunAndTheEndTakesEffect)
{
  const Row rows[] = {
      {"a timer destroyed by its own callback", 1,
       [](SelfEnding& t, Ending& first, Ending&, const Returned& returned) {
         Probe other;
         Timer timer("Ends", 1 / 60.0, EndingCallback(first));
         Timer beside("Beside", 1 / 60.0, other.callback());
         first.action = [&] { timer.destroy(); };
         t.timers().tick(1);
         returned();
         EXPECT_TRUE(timer.isEmpty());
         t.timers().tick(1);
         EXPECT_EQ(other.runs, 2);
         beside.destroy(); // the dispatcher keeps a handle until then
       }},
      {"a timer destroyed and its handle deleted by its own callback", 1,
       [](SelfEnding& t, Ending& first, Ending&, const Returned& returned) {
         auto* timer = new Timer("Ends", 1 / 60.0, EndingCallback(first));
         first.action = [&] {
           timer->destroy();
           delete timer;
           timer = nullptr;
         };
         t.timers().tick(1);
         returned();
         t.timers().tick(1);
       }},
      {"a timer whose callback replaces its own", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         Timer timer("Replaces", 1 / 60.0, EndingCallback(first));
         first.action = [&] { timer.setCallback(EndingCallback(next)); };
         t.timers().tick(1);
         returned();
         EXPECT_EQ(next.runs, 0);
         t.timers().tick(1);
         EXPECT_EQ(next.runs, 1);
         timer.destroy();
       }},
      {"a notifier whose callback replaces its own, beside another of its type", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         Probe other;
         Notifier notifier(ArtSymbolSetChangedNotifierType, EndingCallback(first));
         Notifier beside(ArtSymbolSetChangedNotifierType, other.callback());
         t.dispatcher().registerNotifier(notifier);
         t.dispatcher().registerNotifier(beside);
         first.action = [&] { notifier.setCallback(EndingCallback(next)); };
         t.notify();
         returned();
         EXPECT_EQ(other.runs, 1);
         t.notify();
         EXPECT_EQ(next.runs, 1);
         EXPECT_EQ(other.runs, 2);
         // The dispatcher keeps its handles to its end.
         notifier.disable();
         beside.disable();
       }},
      {"a menu item whose callback replaces its own", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         MenuItem item(ObjectsPathsPopupBuiltinMenuGroup, "Replaces", EndingCallback(first));
         first.action = [&] { item.setCallback(EndingCallback(next)); };
         t.menus().choose(item.hostHandle());
         returned();
         t.menus().choose(item.hostHandle());
         EXPECT_EQ(next.runs, 1);
       }},
      // The message of the choice keeps a handle of its item: the record goes with the message.
      {"a menu item destroyed and its handle deleted by its own callback", 0,
       [](SelfEnding& t, Ending& first, Ending&, const Returned& returned) {
         auto* item = new MenuItem(ObjectsPathsPopupBuiltinMenuGroup, "Ends", EndingCallback(first));
         MenuItemHandle host = item->hostHandle();
         first.action = [&] {
           item->destroy();
           delete item;
           item = nullptr;
         };
         t.menus().choose(host);
         returned();
         t.dispatcher().dispatchCustomMessage("AI Nothing", "AI Nothing", nullptr);
         EXPECT_EQ(first.frees, 1);
       }},
      {"a tool whose select callback replaces its own", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         ToolHandle host = reinterpret_cast<ToolHandle>(0x990);
         auto* data = new __IntToolData();
         data->hostHandle = host;
         data->impl = new PlainTool(host);
         t.globals().toolRegistry.insert(host, data);
         Tool tool(host);
         data->refCount = 1; // the registering implementation holds no handle of its own here
         tool.setSelectCallback(EndingCallback(first));
         first.action = [&] { tool.setSelectCallback(EndingCallback(next)); };
         registrations::runToolCallback(&tool, 0);
         returned();
         registrations::runToolCallback(&tool, 0);
         EXPECT_EQ(next.runs, 1);
       }},
      {"the plug-in's tool-event callback replacing its own", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         Plugin* plugin = Plugin::instance();
         plugin->setAfterMouseDownCallback(EndingCallback(first));
         first.action = [&] { plugin->setAfterMouseDownCallback(EndingCallback(next)); };
         ::ToolMessage record{};
         t.app->callPlugin("AI Tool", "AI Mouse Down", &record);
         returned();
         t.app->callPlugin("AI Tool", "AI Mouse Down", &record);
         EXPECT_EQ(next.runs, 1);
         plugin->setAfterMouseDownCallback(Probe().callback());
       }},
      {"an artboard notifier whose callback replaces its own", 1,
       [](SelfEnding& t, Ending& first, Ending& next, const Returned& returned) {
         hostsim::Document* document = hostsim::Workspace::instance().newDocument("poll");
         auto addBoard = [&] {
           hostsim::Artboard board;
           board.bounds = {700.0 * double(document->artboards.size()), 792,
                           700.0 * double(document->artboards.size()) + 612, 0};
           document->artboards.push_back(board);
         };
         Notifier notifier(ArtboardsAddedNotifierType, EndingCallback(first));
         t.dispatcher().registerNotifier(notifier);
         first.action = [&] { notifier.setCallback(EndingCallback(next)); };
         // The poll runs on every third tick; its first look takes the snapshot.
         t.timers().tick(3);
         addBoard();
         t.timers().tick(3);
         returned();
         addBoard();
         t.timers().tick(3);
         EXPECT_EQ(next.runs, 1);
         notifier.disable();
         hostsim::Workspace::instance().close(document);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ending& first = endings.emplace_back();
    Ending& next = endings.emplace_back();
    bool returned = false;
    row.run(*this, first, next, [&] {
      returned = true;
      EXPECT_EQ(first.runs, 1);
      EXPECT_EQ(first.frees, row.freedByThen);
      EXPECT_EQ(first.freedWhileRunning, 0);
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(first.frees, 1);
    EXPECT_EQ(first.freedWhileRunning, 0);
    EXPECT_EQ(first.runsAfterFree, 0);
    EXPECT_LE(next.frees, 1);
    EXPECT_EQ(next.freedWhileRunning, 0);
    EXPECT_EQ(next.runsAfterFree, 0);
  }
}

// The host layer's own timer and notifier, fired as the router fires them: a callback that deletes its
// owner, or replaces the owner's callback, is freed once, after its run.
struct HostLayerCallback : qor::utils::Callback
{
  explicit HostLayerCallback(Ending& ending) : ending(ending) {}
  ~HostLayerCallback() override
  {
    ++ending.frees;
    if (alive == this)
      alive = nullptr;
  }
  void execute() override
  {
    ++ending.runs;
    Ending& mine = ending;
    alive = this;
    mine.action();
    if (alive != this)
      ++mine.freedWhileRunning;
  }
  Callback* clone() const override { return new HostLayerCallback(ending); }
  Ending& ending;
  // Cleared by the destructor of the callback it names.
  static inline HostLayerCallback* alive = nullptr;
};

TEST_F(SelfEnding, TheHostLayersTimerAndNotifierFreeTheirRunningCallbackAfterItsRun)
{
  struct HostRow
  {
    const char* name;
    std::function<void(Ending& first, Ending& next)> run;
  };
  const HostRow rows[] = {
      {"a timer deleted by its callback",
       [](Ending& first, Ending&) {
         auto* timer = new qor::aip::Timer("Host", 1.0, new HostLayerCallback(first));
         first.action = [&] { delete timer; };
         timer->fire();
       }},
      {"a timer whose callback replaces its own",
       [](Ending& first, Ending& next) {
         qor::aip::Timer timer("Host", 1.0, new HostLayerCallback(first));
         first.action = [&] { timer.setCallback(new HostLayerCallback(next)); };
         timer.fire();
         EXPECT_EQ(first.frees, 1);
         timer.fire();
         EXPECT_EQ(next.runs, 1);
       }},
      {"a notifier deleted by its callback",
       [](Ending& first, Ending&) {
         auto* notifier = new qor::aip::Notifier("Host", "AI Art Selection Changed Notifier",
                                                 new HostLayerCallback(first));
         first.action = [&] { delete notifier; };
         notifier->fire();
       }},
      {"a notifier whose callback replaces its own",
       [](Ending& first, Ending& next) {
         qor::aip::Notifier notifier("Host", "AI Art Selection Changed Notifier",
                                     new HostLayerCallback(first));
         first.action = [&] { notifier.setCallback(new HostLayerCallback(next)); };
         notifier.fire();
         EXPECT_EQ(first.frees, 1);
         notifier.fire();
         EXPECT_EQ(next.runs, 1);
       }},
  };
  for (const HostRow& row : rows) {
    SCOPED_TRACE(row.name);
    Ending& first = endings.emplace_back();
    Ending& next = endings.emplace_back();
    next.action = [] {};
    row.run(first, next);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(first.frees, 1);
    EXPECT_EQ(first.freedWhileRunning, 0);
  }
}

} // namespace messagesTest_selfEnding
