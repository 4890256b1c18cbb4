// A list view and a tree view of 1,000 to 100,000 entries: filled, placed in a window, scrolled from
// top to bottom a page at a time with every page painted, and a hundred rows selected; then the same
// through the client handles, whose entries are client entry handles (the tree also as one branch
// holding every entry). The program ends with the time per entry at each size and its ratio to the time
// per entry at 1,000 (about 1 when the time grows linearly).
#include "app/App.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreHierarchicalView.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreListView.h"
#include "core/qorcoreTreeEntry.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiWindow.h"
#include "win/CommCtrl.h"
#include "win/WinTest.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace listsBench {

// A top-level window the widgets are placed in.
struct Host
{
  // Makes a visible 400 by 400 popup dialog and wraps it in the window that the widgets are added
  // to; the native window must exist before the wrapper is built from its address.
  Host()
  {
    window.CreateEx(0, WC_DIALOG, u"bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr);
    placed.reset(new qor::pui::Window(&window));
    placed->setKind(2);
  }
  // Releases the wrapper before destroying the native window it was given the address of, the
  // reverse of construction.
  ~Host()
  {
    placed.reset();
    window.DestroyWindow();
  }
  CWnd window;
  std::unique_ptr<qor::pui::Window> placed;
};

// Pages down to the end, painting each page.
void scrollThrough(HWND control)
{
  // SIF_ALL has every call fill position, page size and range.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  for (;;) {
    // Painting comes before the check, so the last page is painted too, and a list shorter than a
    // page is painted once and left.
    qorwin::paint(control);
    GetScrollInfo(control, SB_VERT, &info);
    // Stops once the page reaches past the last row: with range 0 to 999 and a page of 20 rows,
    // position 980 gives 980 + 20 = 1000 > 999.
    if (info.nPos + static_cast<int>(info.nPage) > info.nMax)
      break;
    SendMessageW(control, WM_VSCROLL, SB_PAGEDOWN, 0);
  }
}

// A fresh host and list are built and torn down inside each iteration, so window creation and
// teardown are part of the timed work.
void listView(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Host host;
    auto* list = new qor::pui::ListView(qor::aip::Rect(10, 10, 300, 300));
    qor::pui::EntryVector records;
    for (int i = 0; i < n; ++i)
      records.pushBack(new qor::pui::EntryData<void*>("id" + std::to_string(i), "Entry " + std::to_string(i),
                                                      nullptr, true));
    list->setEntries(records, true);
    host.placed->addWidget(list);
    HWND control = list->control()->m_hWnd;
    scrollThrough(control);
    for (int k = 0; k < 100; ++k)
      list->setSelectedIndex(static_cast<int32_t>((static_cast<long long>(k) * 7919) % n));
    benchmark::DoNotOptimize(list->selectedIndex());
    // The list leaves the window before it is deleted here.
    host.placed->removeWidget(list);
    delete list;
  }
  state.counters["entries"] = n;
}

// Entries come in groups of 100, one parent followed by up to 99 children, all counted in n: 1,000
// entries make 10 groups.
void treeView(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  const int children = 99;
  for (auto _ : state) {
    Host host;
    auto* tree = new qor::pui::HierarchicalView(qor::aip::Rect(10, 10, 300, 300));
    qor::pui::TreeEntryVector top;
    for (int i = 0; i < n; i += children + 1) {
      auto* parent = new qor::pui::TreeEntryData<void*>("p" + std::to_string(i), "Group " + std::to_string(i),
                                                        nullptr, true, true);
      // The bound i + 1 + c < n cuts the last group short when n is not a multiple of 100.
      for (int c = 0; c < children && i + 1 + c < n; ++c)
        parent->children()->pushBack(new qor::pui::TreeEntryData<void*>(
            "c" + std::to_string(c), "Item " + std::to_string(i + 1 + c), nullptr, true, false));
      top.pushBack(parent);
    }
    tree->setEntries(top, true);
    host.placed->addWidget(tree);
    scrollThrough(tree->control()->m_hWnd);
    const int groups = static_cast<int>(top.size());
    for (int k = 0; k < 100; ++k)
      tree->setSelectedIndexPath({static_cast<int32_t>((k * 7919) % groups), static_cast<int32_t>(k % 50)});
    benchmark::DoNotOptimize(tree->selectedIndexPath());
    host.placed->removeWidget(tree);
    delete tree;
  }
  state.counters["entries"] = n;
}

void listHandle(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Host host;
    // These client entries outlive the view declared after them, since locals are destroyed in
    // reverse order; the view gets only raw pointers.
    std::vector<std::unique_ptr<qor::core::ListEntry>> made;
    std::vector<qor::core::ListEntry*> entries;
    for (int i = 0; i < n; ++i) {
      made.emplace_back(new qor::core::ListEntry("id" + std::to_string(i), "Entry " + std::to_string(i)));
      entries.push_back(made.back().get());
    }
    qor::core::ListView list(qor::core::Rect(10, 10, 300, 300));
    list.setEntries(entries);
    // The platform list behind the handle is what gets placed in the window and scrolled.
    auto* platform = dynamic_cast<qor::pui::ListView*>(qor::core::widgetImpl(list));
    host.placed->addWidget(platform);
    scrollThrough(platform->control()->m_hWnd);
    for (int k = 0; k < 100; ++k) {
      list.setSelectedIndex(static_cast<int32_t>((static_cast<long long>(k) * 7919) % n));
      // Each returned entry is held here and deleted at the end of its step.
      std::unique_ptr<qor::core::ListEntry> selected(list.selectedEntry());
      benchmark::DoNotOptimize(selected.get());
    }
    host.placed->removeWidget(platform);
  }
  state.counters["entries"] = n;
}

// Top entries of group entries each (expanded), made as client entries and shown through the handle.
void treeHandleOf(benchmark::State& state, int group)
{
  using qor::core::EntryValue;
  using qor::core::TreeEntry;
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Host host;
    std::vector<std::unique_ptr<TreeEntry>> top;
    // The top entry takes the first of the group's slots and its children take the rest, so with
    // group 100 the layout matches the tree view's.
    for (int i = 0; i < n; i += group) {
      top.emplace_back(new TreeEntry("p" + std::to_string(i), EntryValue("Group " + std::to_string(i)),
                                     nullptr, true, true));
      for (int c = 1; c < group && i + c < n; ++c)
        top.back()->pushChild(
            TreeEntry("c" + std::to_string(c), EntryValue("Item " + std::to_string(i + c))));
    }
    std::vector<TreeEntry*> entries;
    for (auto& entry : top)
      entries.push_back(entry.get());
    qor::core::HierarchicalView tree(qor::core::Rect(10, 10, 300, 300));
    tree.setEntries(entries);
    auto* platform = dynamic_cast<qor::pui::HierarchicalView*>(qor::core::widgetImpl(tree));
    host.placed->addWidget(platform);
    scrollThrough(platform->control()->m_hWnd);
    const int groups = static_cast<int>(top.size());
    for (int k = 0; k < 100; ++k) {
      tree.setSelectedIndexPath({static_cast<int32_t>((k * 7919) % groups), static_cast<int32_t>(k % 50)});
      std::unique_ptr<TreeEntry> selected(tree.selectedEntry());
      benchmark::DoNotOptimize(selected.get());
    }
    host.placed->removeWidget(platform);
  }
  state.counters["entries"] = n;
}

// Groups of 100 entries, as in the tree view.
void treeHandle(benchmark::State& state)
{
  treeHandleOf(state, 100);
}

// A group as large as the entry count gives one top entry holding n - 1 children, so every
// selection path starts at group 0.
void treeHandleOneBranch(benchmark::State& state)
{
  treeHandleOf(state, static_cast<int>(state.range(0)));
}

// Per-entry time in microseconds: run times come in milliseconds, so 50 ms over 10,000 entries
// gives 50 × 1000 / 10000 = 5. Runs without a positive entries counter are skipped.
class Collector : public benchmark::ConsoleReporter
{
public:
  std::map<std::string, double> perEntry; // microseconds
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& r : runs) {
      auto entries = r.counters.find("entries");
      if (r.run_type == Run::RT_Iteration && entries != r.counters.end() && entries->second.value > 0)
        perEntry[r.benchmark_name()] = r.GetAdjustedRealTime() * 1000.0 / entries->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

} // namespace listsBench

extern "C" int32_t PluginMain(const char* caller, const char* selector, void* message);

int main(int argc, char** argv)
{
  using namespace listsBench;
  hostsim::HostApp app;
  app.connect(&PluginMain, "/plug-ins/Junctate.aip");
  app.startup();
  // The application-started step comes before any widget is made, and its shutdown counterpart
  // runs before the host shuts down.
  app.applicationStarted();
  const char* const widgets[] = {"list_view", "tree_view", "list_handle", "tree_handle", "tree_branch"};
  // Every widget runs at each of the three sizes, named as widget/size/real_time because of
  // UseRealTime.
  for (auto* b : {benchmark::RegisterBenchmark(widgets[0], listView),
                  benchmark::RegisterBenchmark(widgets[1], treeView),
                  benchmark::RegisterBenchmark(widgets[2], listHandle),
                  benchmark::RegisterBenchmark(widgets[3], treeHandle),
                  benchmark::RegisterBenchmark(widgets[4], treeHandleOneBranch)})
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::printf("\n%-10s %8s %16s %10s\n", "widget", "entries", "us per entry", "vs 1,000");
  for (const char* widget : widgets) {
    // A widget whose 1,000 run was not run reads 0 from the map, and its ratios print as 0.
    const double base = collector.perEntry[std::string(widget) + "/1000/real_time"];
    for (int n : {1000, 10000, 100000}) {
      const double t = collector.perEntry[std::string(widget) + "/" + std::to_string(n) + "/real_time"];
      std::printf("%-10s %8d %16.3f %10.2f\n", widget, n, t, base > 0 ? t / base : 0.0);
    }
  }
  app.applicationShutdown();
  app.shutdown();
  return 0;
}
