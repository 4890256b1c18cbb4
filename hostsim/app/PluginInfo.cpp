/*
 * Tracks the loaded plug-in's name, its locks against unloading and its module path, and publishes
 * the SP Plug-ins, Access and Blocks suites over them. The suite functions reach the single
 * PluginInfo area through info() and accept only the PluginRef the app loaded; block allocation is
 * passed on to the Blocks area. The name is derived lazily from the module path until the plug-in
 * sets one, and each lock is an AccessRef kept in a list until it is released.
 */
#include "app/PluginInfo.h"

#include "app/Blocks.h"
#include "app/Encoding.h"
#include "hostapi/SpAccessSuite.h"
#include "hostapi/SpBlocksSuite.h"
#include "hostapi/SpPluginsSuite.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace hostsim {

const std::string& PluginInfo::name() const
{
  // The name is cached in mutable members so the const getter can fill it once, and a later
  // setName replaces it. For example, "/p/Tess.fold.so" gives the file "Tess.fold.so" and the name
  // "Tess", cut at the first dot. With no '/', npos+1 wraps to 0 and the whole path is taken as
  // the file.
  if (!nameKnown_) {
    std::string path = app_.modulePath();
    std::string file = path.substr(path.find_last_of('/') + 1);
    name_ = utf8ToPlatform(file.substr(0, file.find('.')));
    nameKnown_ = true;
  }
  return name_;
}

std::string PluginInfo::nameUtf8() const
{
  return platformToUtf8(name());
}

void PluginInfo::setName(std::string platformName)
{
  name_ = std::move(platformName);
  nameKnown_ = true;
  // Counts every set, including sets that repeat the same name.
  ++nameSets_;
}

HostErr PluginInfo::lock(AccessRef* outAccess)
{
  if (!outAccess)
    return kHostErrBadParameter;
  if (refuseAccess)
    return kHostErrNotFound;
  *outAccess = app_.mintHandle<AccessRef>();
  accessRefs_.push_back(*outAccess);
  // lockCount_ is the number of locks held now and locksTaken_ the number ever granted: after
  // lock, lock, unlock they are 1 and 2.
  ++lockCount_;
  ++locksTaken_;
  return kHostNoErr;
}

HostErr PluginInfo::unlock(AccessRef access)
{
  auto it = std::find(accessRefs_.begin(), accessRefs_.end(), access);
  // A null or unknown ref, including one already released, is rejected before refuseUnlock is
  // consulted.
  if (!access || it == accessRefs_.end())
    return kHostErrBadParameter;
  // A refused release keeps the ref listed and leaves the count unchanged.
  if (refuseUnlock)
    return kHostErrNotFound;
  accessRefs_.erase(it);
  --lockCount_;
  return kHostNoErr;
}

void PluginInfo::report(std::ostream& out) const
{
  out << "Plug-in: " << nameUtf8() << " (" << qorwin::printedName(app_.modulePath()) << ")\n";
  // A lock is mentioned only if it is still held at report time.
  if (lockCount_)
    out << "Plug-in still locked against unloading: " << lockCount_ << "\n";
}

namespace hostsimPluginInfo_detail {

PluginInfo& info()
{
  return HostApp::instance().area<PluginInfo>();
}

bool isOurPlugin(PluginRef plugin)
{
  // Rejects null and every ref other than the one the app loaded.
  return plugin && plugin == HostApp::instance().pluginRef();
}

HostErr setPluginName(PluginRef plugin, const char* name)
{
  if (!isOurPlugin(plugin) || !name)
    return kHostErrBadParameter;
  if (info().refuseName)
    return kHostErrNotFound;
  // The name is stored as given, in the platform encoding, with no conversion.
  info().setName(name);
  return kHostNoErr;
}

HostErr getPluginFileSpec(PluginRef plugin, HostFileSpec* outSpec)
{
  if (!isOurPlugin(plugin) || !outSpec)
    return kHostErrBadParameter;
  const std::string& path = HostApp::instance().modulePath();
  // The path must leave room for at least one terminating zero. A path exactly as long as the
  // field is refused rather than truncated.
  if (path.size() >= sizeof(outSpec->path))
    return kHostErrBadParameter;
  // Zero-filling first makes every byte after the path zero.
  std::memset(outSpec->path, 0, sizeof(outSpec->path));
  std::memcpy(outSpec->path, path.data(), path.size());
  return kHostNoErr;
}

// The returned pointer points into the cached name and changes when setName replaces it.
HostErr getPluginName(PluginRef plugin, const char** outName)
{
  if (!isOurPlugin(plugin) || !outName)
    return kHostErrBadParameter;
  *outName = info().name().c_str();
  return kHostNoErr;
}

HostErr acquirePluginAccess(PluginRef plugin, AccessRef* outAccess)
{
  if (!isOurPlugin(plugin))
    return kHostErrBadParameter;
  return info().lock(outAccess);
}

HostErr releasePluginAccess(AccessRef access)
{
  return info().unlock(access);
}

HostErr allocateBlock(int32_t byteCount, const char*, void** outBlock)
{
  // A zero count is passed on to Blocks, and a null block back from it is reported as a bad
  // parameter. The name argument is ignored.
  if (byteCount < 0 || !outBlock)
    return kHostErrBadParameter;
  void* block = HostApp::instance().area<Blocks>().allocate(size_t(byteCount));
  if (!block)
    return kHostErrBadParameter;
  *outBlock = block;
  return kHostNoErr;
}

HostErr freeBlock(void* block)
{
  // Succeeds only when Blocks::free accepts the block.
  return HostApp::instance().area<Blocks>().free(block) ? kHostNoErr : kHostErrBadParameter;
}

void install(HostApp& app)
{
  // Both areas are brought into being before any suite that uses them is published.
  app.area<PluginInfo>();
  app.area<Blocks>();
  auto& plugins = app.publishSuite<SpPluginsSuite>(kSpPluginsSuiteName, kSpPluginsSuiteVersion);
  plugins.setPluginName = &setPluginName;
  plugins.getPluginFileSpec = &getPluginFileSpec;
  plugins.getPluginName = &getPluginName;
  auto& access = app.publishSuite<SpAccessSuite>(kSpAccessSuiteName, kSpAccessSuiteVersion);
  access.acquirePluginAccess = &acquirePluginAccess;
  access.releasePluginAccess = &releasePluginAccess;
  auto& blocks = app.publishSuite<SpBlocksSuite>(kSpBlocksSuiteName, kSpBlocksSuiteVersion);
  blocks.allocateBlock = &allocateBlock;
  blocks.freeBlock = &freeBlock;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimPluginInfo_detail

} // namespace hostsim
