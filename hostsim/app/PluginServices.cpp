/*
 * Holds the state behind several small host suites and publishes those suites. Each suite function
 * records what the plug-in asked for in the single PluginServices area, where tests can read it
 * back, and answers from fields that tests may set. The functions that take a PluginRef accept
 * only the app's own.
 */
#include "app/PluginServices.h"

#include "hostapi/CursorSnapSuite.h"
#include "hostapi/PluginGroupSuite.h"
#include "hostapi/PluginSuite.h"
#include "hostapi/UndoSuite.h"

#include <ostream>

namespace hostsim {

void PluginServices::report(std::ostream& out) const
{
  // Groups are printed in the order they were added.
  for (const ArtGroup& group : artGroups)
    out << "Plug-in art group: " << group.name << "\n";
}

namespace hostsimPluginServices_detail {

PluginServices& services()
{
  return HostApp::instance().area<PluginServices>();
}

bool isOurPlugin(PluginRef plugin)
{
  return plugin && plugin == HostApp::instance().pluginRef();
}

HostErr getPluginOptions(PluginRef plugin, int32_t* outOptions)
{
  if (!isOurPlugin(plugin) || !outOptions)
    return kHostErrBadParameter;
  *outOptions = services().pluginOptions;
  return kHostNoErr;
}

HostErr setPluginOptions(PluginRef plugin, int32_t options)
{
  if (!isOurPlugin(plugin))
    return kHostErrBadParameter;
  // The option word is stored verbatim; no bits are checked.
  services().pluginOptions = options;
  return kHostNoErr;
}

HostErr undoCurrentContext()
{
  // Undo only counts the requests; nothing is undone.
  ++services().undoCount;
  return kHostNoErr;
}

HostErr setUndoContextKind(int32_t kind)
{
  // Kinds 0, 1 and 2 are accepted and logged in call order; -1 or 3 is refused and not logged.
  if (kind < 0 || kind > 2)
    return kHostErrBadParameter;
  services().undoKinds.push_back(kind);
  return kHostNoErr;
}

HostErr addPluginArtGroup(PluginRef plugin, const char* name, const PluginGroupDescription* description,
                          int32_t options, PluginGroupHandle* outGroup)
{
  if (!isOurPlugin(plugin) || !name || !description || !outGroup)
    return kHostErrBadParameter;
  // Names must be unique: a second group with the name of an earlier one is refused without
  // minting a handle.
  for (const auto& group : services().artGroups)
    if (group.name == name)
      return kHostErrBadParameter;
  PluginServices::ArtGroup group;
  group.handle = HostApp::instance().mintHandle<PluginGroupHandle>();
  group.name = name;
  // A null description string is stored as empty.
  group.description = description->description ? description->description : "";
  group.majorVersion = description->majorVersion;
  group.minorVersion = description->minorVersion;
  group.options = options;
  services().artGroups.push_back(group);
  *outGroup = group.handle;
  return kHostNoErr;
}

int32_t customSnapConstraintsActive(DocViewHandle view)
{
  // A null view always answers 0, whatever the hook holds.
  return view ? services().customSnapConstraints : 0;
}

HostErr trackSnappedCursor(DocViewHandle view, const RealPoint* cursor, const HostEvent*,
                           const char* controlString, RealPoint* outPoint)
{
  if (!view || !cursor || !outPoint)
    return kHostErrBadParameter;
  // The control string is logged even though the result does not use it, and a null string is
  // logged as empty. The event is ignored, and the point returned is the cursor itself.
  services().snapControlStrings.push_back(controlString ? controlString : "");
  *outPoint = *cursor;
  return kHostNoErr;
}

void install(HostApp& app)
{
  // The area exists before its suites are published.
  app.area<PluginServices>();
  auto& plugin = app.publishSuite<PluginSuite>(kPluginSuiteName, kPluginSuiteVersion);
  plugin.getPluginOptions = &getPluginOptions;
  plugin.setPluginOptions = &setPluginOptions;
  auto& undo = app.publishSuite<UndoSuite>(kUndoSuiteName, kUndoSuiteVersion);
  undo.undoCurrentContext = &undoCurrentContext;
  undo.setUndoContextKind = &setUndoContextKind;
  auto& groups = app.publishSuite<PluginGroupSuite>(kPluginGroupSuiteName, kPluginGroupSuiteVersion);
  groups.addPluginArtGroup = &addPluginArtGroup;
  auto& snap = app.publishSuite<CursorSnapSuite>(kCursorSnapSuiteName, kCursorSnapSuiteVersion);
  snap.customSnapConstraintsActive = &customSnapConstraintsActive;
  snap.trackSnappedCursor = &trackSnappedCursor;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimPluginServices_detail

} // namespace hostsim
