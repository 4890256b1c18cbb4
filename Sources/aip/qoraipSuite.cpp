/*
 * Tracks host suites acquired through the basic suite, with one reference count per (name,
 * version) pair kept in the globals' suite registry. A Suite registers its key at zero on
 * construction and removes it on destruction, releasing one count first if any is still held.
 * acquire asks the host only on the first count and adds the object to the globals' suite list;
 * release hands the suite back once the count falls to zero. releaseAllSuites deletes every listed
 * Suite, newest first.
 */
#include "aip/qoraipSuite.h"

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipPluginGlobals.h"

#include <memory>
#include <utility>

namespace qor {
namespace aip {

const SpBasicSuite* hostBasicSuite = nullptr;

namespace qoraipSuite_detail {
const char* const basicSuiteName = "SP Basic Suite";

PluginGlobals* globals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->globals() : nullptr;
}
}  // namespace qoraipSuite_detail



Suite::Suite(const std::string& name, int32_t version, const void** pointerAddress)
  : suiteName(name), suiteVersion(version), suitePointerAddress(pointerAddress)
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  // The basic suite's own name never enters the registry, so it never has a count.
  if (globals && suiteName != qoraipSuite_detail::basicSuiteName)
    globals->suiteRegistry.insert(std::make_pair(suiteName, suiteVersion), 0);
}

Suite::~Suite()
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  if (globals && suiteName != qoraipSuite_detail::basicSuiteName) {
    // Drops one count; release hands the suite back to the host only if that count was the last.
    if (refCount() > 0)
      release();
    globals->suiteRegistry.remove(std::make_pair(suiteName, suiteVersion));
  }
}

std::string Suite::name() const
{
  return suiteName;
}

int32_t Suite::version() const
{
  return suiteVersion;
}

bool Suite::equals(const Suite* other) const
{
  return other && other->suiteName == suiteName && other->suiteVersion == suiteVersion;
}

int32_t Suite::refCount() const
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  int count = 0;
  if (globals)
    globals->suiteRegistry.get(std::make_pair(suiteName, suiteVersion), count);
  return count;
}

const void* Suite::suitePointer() const
{
  return suitePointerAddress ? *suitePointerAddress : nullptr;
}

bool Suite::acquire()
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  if (!globals || !hostBasicSuite)
    return false;
  // A pointer that already equals the basic suite needs no acquisition.
  if (suitePointer() == hostBasicSuite)
    return true;
  utils::Map<std::pair<std::string, int>, int>::iterator entry;
  if (!globals->suiteRegistry.find(std::make_pair(suiteName, suiteVersion), entry))
    return false;
  // Only the step from 0 to 1 reaches the host; for example, a second acquire raises the count to
  // 2 and returns true at once.
  if (++entry->second > 1)
    return true;
  globals->suiteList.pushBack(this);
  if (hostBasicSuite->acquireSuite(suiteName.c_str(), suiteVersion, suitePointerAddress) == 0)
    return true;
  // A refused suite is not held: take the count back and forget this object, so that a later
  // site asks the host again instead of being told that the suite is there.
  entry->second = 0;
  globals->suiteList.remove(this);
  *suitePointerAddress = nullptr;
  return false;
}

bool Suite::release()
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  if (!globals)
    return false;
  // With no basic suite there is nothing to hand back, so release counts as a success.
  if (!hostBasicSuite || suitePointer() == hostBasicSuite)
    return true;
  if (!suitePointer())
    return false;
  utils::Map<std::pair<std::string, int>, int>::iterator entry;
  if (!globals->suiteRegistry.find(std::make_pair(suiteName, suiteVersion), entry))
    return false;
  if (--entry->second > 0)
    return true;
  // A count that was already 0 has just gone to -1; it is set back to 0 and nothing is released.
  if (entry->second < 0) {
    entry->second = 0;
    return true;
  }
  globals->suiteList.remove(this);
  HostErr result = hostBasicSuite->releaseSuite(suiteName.c_str(), suiteVersion);
  *suitePointerAddress = nullptr;
  return result == 0;
}

void Suite::releaseAllSuites()
{
  PluginGlobals* globals = qoraipSuite_detail::globals();
  if (!globals)
    return;
  while (!globals->suiteList.isEmpty()) {
    Suite* suite = globals->suiteList.back();
    // The suite is popped before it is deleted, because the destructor's release may also try to
    // remove it from the list.
    globals->suiteList.popBack();
    delete suite;
  }
}

bool acquireSuite(const void** variable, const char* name, int32_t version)
{
  // A non-null variable means the suite is already held, so no Suite object is made.
  if (*variable)
    return true;
  // Deleted when nothing is held (neither counted nor listed), also when the acquisition throws: its
  // destructor then takes back the count it raised, so a later site asks the host again.
  std::unique_ptr<Suite> suite(new Suite(name, version, variable));
  if (!suite->acquire())
    return false;
  // After a successful acquire, the object is owned through the globals' suite list, whose sweep
  // deletes it.
  suite.release();
  return *variable != nullptr;
}

}  // namespace aip
}  // namespace qor
