/*
 * HostApp keeps one live application in a global that static suite functions reach through
 * current(). Its constructor sets up the basic suite, mints the plug-in's handle and then runs
 * every registered installer in (order, registration) order; installers publish suite tables whose
 * unfilled positions get placeholder stubs that report back to unimplemented(). acquireSuite and
 * releaseSuite count uses per (name, version) key, and suiteUses keeps the order of first use.
 * callPlugin fills the message header, tracks how deeply calls nest, keeps a bounded log of calls
 * and pumps the message queue after each outermost call. The destructor tears areas down newest
 * first.
 */
#include "app/App.h"

#include "app/HostWindows.h"
#include "app/PluginText.h"
#include "app/Stubs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace hostsim {

namespace hostsimApp_detail {

// Set by the constructor and cleared by the destructor; a second HostApp throws while one is set.
HostApp* currentApp = nullptr;
// Epochs of the areas' lookups, never reused (0 is none).
std::atomic<uint64_t> lastAreaEpoch{0};

// The sequence is the installer's registration index and breaks ties between equal orders.
struct Installer
{
  int order;
  size_t sequence;
  void (*install)(HostApp&);
};

// A function-local static, so AreaInstallers in other translation units find the list already
// built whatever the order of static initialization.
std::vector<Installer>& installers()
{
  static std::vector<Installer> list;
  return list;
}

} // namespace hostsimApp_detail

AreaInstaller::AreaInstaller(int order, void (*install)(HostApp&))
{
  auto& list = hostsimApp_detail::installers();
  // The sequence is the list size before the push, so registrations are numbered 0, 1, 2 ...
  list.push_back({order, list.size(), install});
}

HostApp::HostApp()
{
  if (hostsimApp_detail::currentApp)
    throw std::logic_error("hostsim: only one HostApp may live at a time");
  hostsimApp_detail::currentApp = this;
  // A fresh nonzero epoch per application keeps thread_local answers cached by area<T>() for an
  // earlier application, possibly at the same address, from matching.
  areaEpoch_ = ++hostsimApp_detail::lastAreaEpoch;
  basicSuite_.acquireSuite = &HostApp::acquireSuite;
  basicSuite_.releaseSuite = &HostApp::releaseSuite;
  // Minted before any installer runs, so the plug-in's handle is 0x10000 + 16 = 0x10010.
  pluginRef_ = mintHandle<PluginRef>();
  // Runs last, once the basic suite is set, so installers can publish suites and create areas.
  installAreas();
}

HostApp::~HostApp()
{
  // Areas may refer to areas created before them; none is found through a kept answer any more.
  areaEpoch_ = 0;
  // Newest first, and each area leaves areas_ before it is destroyed, so an area's destructor can
  // still look up an area created before it. The epoch is 0, so that lookup skips the cache.
  while (!areaOrder_.empty()) {
    areas_.erase(std::type_index(typeid(*areaOrder_.back())));
    areaOrder_.pop_back();
  }
  hostsimApp_detail::currentApp = nullptr;
}

HostApp* HostApp::current()
{
  return hostsimApp_detail::currentApp;
}

HostApp& HostApp::instance()
{
  if (!hostsimApp_detail::currentApp)
    throw std::logic_error("hostsim: no HostApp");
  return *hostsimApp_detail::currentApp;
}

void HostApp::installAreas()
{
  // Sorts a copy, so the registered list keeps its order for later applications.
  auto list = hostsimApp_detail::installers();
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    // Example: installers registered as (100, #0), (50, #1), (100, #2) run as #1, #0, #2.
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  for (const auto& installer : list)
    installer.install(*this);
}

// ---- Suites ----

HostStubProc* HostApp::publishTable(const char* name, int32_t version, size_t slotCount)
{
  SuiteKey key(name, version);
  auto it = published_.find(key);
  SuiteTable* table = nullptr;
  if (it != published_.end()) {
    table = it->second;
    // A large enough existing table is returned as it is, so a smaller suite under the same name
    // shares it.
    if (slotCount <= table->slotCount)
      return table->slots.get();
    // Growing replaces the slots array, which would leave a pointer the plug-in holds dangling.
    // Growth is therefore refused once any key mapped to this table, an alias included, has ever
    // been acquired.
    for (const auto& [usedKey, counts] : acquisitions_)
      if (published_.count(usedKey) && published_.at(usedKey) == table && counts.acquired)
        throw std::logic_error("hostsim: a suite table cannot grow after it was acquired: " + table->name);
  } else {
    tables_.push_back(std::make_unique<SuiteTable>());
    table = tables_.back().get();
    table->name = name;
    table->version = version;
    published_[key] = table;
  }
  // Positions already present keep what their owners filled. Example: growing 3 slots to 5 copies
  // 0 to 2 and gives new stubs to 3 and 4.
  auto slots = std::make_unique<HostStubProc[]>(slotCount);
  for (size_t position = 0; position < slotCount; ++position) {
    if (position < table->slotCount) {
      slots[position] = table->slots[position];
      continue;
    }
    // Every new position gets a global stub index that records its (table, position) for
    // unimplemented(). Indices at or past kStubCount get overflowStubProc() instead.
    size_t stubIndex = stubSlots_.size();
    stubSlots_.emplace_back(table, position);
    slots[position] = stubIndex < kStubCount ? stubProc(stubIndex) : overflowStubProc();
  }
  table->slots = std::move(slots);
  table->slotCount = slotCount;
  return table->slots.get();
}

void HostApp::publishAlias(const char* name, int32_t version, const char* targetName, int32_t targetVersion)
{
  auto it = published_.find(SuiteKey(targetName, targetVersion));
  if (it == published_.end())
    throw std::logic_error(std::string("hostsim: alias of an unpublished suite: ") + targetName);
  // The alias shares the target's table pointer, so later growth of the target shows through it.
  // Its acquisitions are counted under its own key.
  published_[SuiteKey(name, version)] = it->second;
}

bool HostApp::isPublished(const std::string& name, int32_t version) const
{
  return published_.count(SuiteKey(name, version)) != 0;
}

void HostApp::refuseSuite(const std::string& name, int32_t version, bool refuse)
{
  // Kept as a flag, so passing false lifts the refusal.
  refused_[SuiteKey(name, version)] = refuse;
}

// Static because it sits in the basic suite as a plain function pointer.
HostErr HostApp::acquireSuite(const char* name, int32_t version, const void** outTable)
{
  HostApp* app = current();
  if (!app || !name || !outTable)
    return kHostErrBadParameter;
  SuiteKey key(name, version);
  auto refused = app->refused_.find(key);
  auto it = app->published_.find(key);
  // A refused key answers not found even when it is published, and it is not counted.
  if (it == app->published_.end() || (refused != app->refused_.end() && refused->second))
    return kHostErrNotFound;
  auto& counts = app->acquisitions_[key];
  // Only the first acquisition appends the key, so suiteUses lists each key once.
  if (counts.acquired == 0)
    app->acquisitionOrder_.push_back(key);
  ++counts.acquired;
  *outTable = it->second->slots.get();
  return kHostNoErr;
}

HostErr HostApp::releaseSuite(const char* name, int32_t version)
{
  HostApp* app = current();
  if (!app || !name)
    return kHostErrBadParameter;
  auto it = app->acquisitions_.find(SuiteKey(name, version));
  // A release with nothing outstanding is counted rather than applied, so released never exceeds
  // acquired.
  if (it == app->acquisitions_.end() || it->second.released >= it->second.acquired) {
    ++app->unbalancedReleases_;
    return kHostErrBadParameter;
  }
  ++it->second.released;
  return kHostNoErr;
}

std::vector<SuiteUse> HostApp::suiteUses() const
{
  std::vector<SuiteUse> uses;
  for (const SuiteKey& key : acquisitionOrder_) {
    const Acquisitions& counts = acquisitions_.at(key);
    uses.push_back({key.first, key.second, counts.acquired, counts.released});
  }
  return uses;
}

int HostApp::outstandingAcquisitions(const std::string& name, int32_t version) const
{
  auto it = acquisitions_.find(SuiteKey(name, version));
  return it == acquisitions_.end() ? 0 : it->second.acquired - it->second.released;
}

int HostApp::totalOutstandingAcquisitions() const
{
  int total = 0;
  for (const auto& entry : acquisitions_)
    total += entry.second.acquired - entry.second.released;
  return total;
}

HostErr HostApp::unimplemented(size_t stubIndex)
{
  if (stubIndex < stubSlots_.size()) {
    const auto& [table, position] = stubSlots_[stubIndex];
    unimplementedCalls_.push_back({table->name, table->version, position});
  } else {
    // An index with no recorded slot is logged with version 0 and position 0.
    unimplementedCalls_.push_back({"(unknown suite)", 0, 0});
  }
  return kHostErrNotImplemented;
}

// ---- The plug-in ----

void HostApp::connect(PluginMainProc entry, const std::string& modulePath)
{
  entry_ = entry;
  modulePath_ = modulePath;
}

HostErr HostApp::callPlugin(const char* caller, const char* selector, void* record)
{
  if (!entry_)
    throw std::logic_error("hostsim: no plug-in connected");
  // The record must begin with a MessageHeader; its fields are overwritten before each call.
  auto* header = static_cast<MessageHeader*>(record);
  header->checkValue = kMessageCheckValue;
  header->plugin = pluginRef_;
  header->pluginGlobals = pluginGlobals_;
  header->basicSuite = &basicSuite_;
  ++callDepth_;
  HostErr result = 0;
  try {
    result = entry_(caller, selector, record);
  } catch (...) {
    // On an exception the depth is restored and the exception passes on. The globals, the log and
    // the pump are skipped.
    --callDepth_;
    throw;
  }
  --callDepth_;
  // The plug-in may replace its globals in the header; they go into the next call.
  pluginGlobals_ = header->pluginGlobals;
  pluginCalls_.push_back({caller, selector, result});
  // The oldest call is dropped once the log passes kKeptCalls.
  if (pluginCalls_.size() > kKeptCalls)
    pluginCalls_.pop_front();
  // Nested calls made from suite functions never pump in the middle of an outer call.
  if (callDepth_ == 0)
    pump();
  return result;
}

HostErr HostApp::sendInterface(const char* selector)
{
  MessageHeader record{};
  return callPlugin(kSPInterfaceCaller, selector, &record);
}

void HostApp::sendNotification(const char* type, const void* data)
{
  if (notificationSender_) {
    notificationSender_(type, data);
    return;
  }
  // Zero-initialized, so every field but the type and data stays empty.
  NotifierMessage record{};
  record.notifierType = type;
  record.notifyData = data;
  callPlugin(kNotifierCaller, kNotifySelector, &record);
}

void HostApp::setNotificationSender(std::function<void(const char*, const void*)> sender)
{
  notificationSender_ = std::move(sender);
}

void HostApp::startup()
{
  sendInterface(kStartupSelector);
}

void HostApp::applicationStarted()
{
  sendNotification(kApplicationStartedNotifier);
}

void HostApp::applicationShutdown()
{
  sendNotification(kApplicationShutdownNotifier);
}

void HostApp::shutdown()
{
  sendInterface(kShutdownSelector);
}

// ---- Report ----

void HostApp::report(std::ostream& out) const
{
  std::vector<const Area*> ordered;
  for (const auto& area : areaOrder_)
    ordered.push_back(area.get());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Area* a, const Area* b) { return a->reportOrder() < b->reportOrder(); });
  bool suitesDone = false;
  for (const Area* area : ordered) {
    // The suites part goes just before the first area whose order exceeds 100, or at the end if
    // none does. Example: orders 50, 100, 500 print 50, 100, suites, 500.
    if (!suitesDone && area->reportOrder() > 100) {
      reportSuites(out);
      suitesDone = true;
    }
    area->report(out);
  }
  if (!suitesDone)
    reportSuites(out);
  // What the plug-in told the debugger may name what the environment gave it: printed as its alerts are.
  const std::string debug = printedPluginText(debuggerOutput(), "\n");
  out << "Debugger output:" << (debug.empty() ? " none\n" : "\n" + debug + "\n");
}

void HostApp::reportSuites(std::ostream& out) const
{
  std::vector<SuiteUse> uses = suiteUses();
  out << "Suites acquired: " << uses.size() << "\n";
  for (const SuiteUse& use : uses) {
    out << "  " << use.name << " " << use.version << ": acquired " << use.acquired << ", "
        << (use.outstanding() == 0 ? std::string("released")
                                   : "NOT released (" + std::to_string(use.outstanding()) + " held)")
        << "\n";
  }
  if (unbalancedReleases_)
    out << "Releases without an acquisition: " << unbalancedReleases_ << "\n";
  if (!unimplementedCalls_.empty()) {
    out << "Calls of unimplemented suite functions: " << unimplementedCalls_.size() << "\n";
    // Groups calls by suite name and position, ignoring version, and prints them in map order.
    std::map<std::pair<std::string, size_t>, int> counted;
    for (const auto& call : unimplementedCalls_)
      ++counted[{call.suite, call.position}];
    for (const auto& [key, count] : counted)
      out << "  " << key.first << " position " << key.second << ": " << count << "\n";
  }
}

} // namespace hostsim

namespace hostsim {

void HostApp::pump()
{
  // Delegates to the Windows layer's pump.
  pumpHostMessages();
}

} // namespace hostsim
