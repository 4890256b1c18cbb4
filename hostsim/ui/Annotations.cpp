/*
 * Publishes the annotator, annotator-drawer and tool suites of the simulated host, and records on
 * the Annotations area what a plug-in asks of them: invalidated view rectangles, drawer settings
 * as tagged calls, options per tool, and the selected tool. Each entry point rejects a null handle
 * or pointer with kHostErrBadParameter before it records anything. Annotations::send carries an
 * annotation message to the plug-in in the other direction.
 */
#include "ui/Annotations.h"

#include "hostapi/AnnotatorDrawerSuite.h"
#include "hostapi/AnnotatorSuite.h"
#include "hostapi/MessageRecords.h"
#include "hostapi/ToolSuite.h"

namespace hostsim {

namespace hostsimAnnotations_detail {

Annotations& area() { return HostApp::instance().area<Annotations>(); }

HostErr invalidateAnnotationRect(DocViewHandle view, const IntRect* rect)
{
  if (!view || !rect)
    return kHostErrBadParameter;
  // The rectangle is stored by value, so the caller's storage need not outlive the call.
  area().invalidations.push_back({view, *rect});
  return kHostNoErr;
}

// Shared recorder for the numeric drawer settings: only the tag and the value are set, so the
// colour and font fields of the call keep their defaults.
HostErr record(AnnotatorDrawer drawer, const char* what, double value)
{
  if (!drawer)
    return kHostErrBadParameter;
  Annotations::DrawerCall call;
  call.drawer = drawer;
  call.what = what;
  call.value = value;
  area().drawerCalls.push_back(call);
  return kHostNoErr;
}

HostErr setDrawColor(AnnotatorDrawer drawer, const Rgb16Color* color)
{
  if (!drawer || !color)
    return kHostErrBadParameter;
  Annotations::DrawerCall call;
  call.drawer = drawer;
  call.what = "color";
  call.color = *color;
  area().drawerCalls.push_back(call);
  return kHostNoErr;
}

HostErr setDrawLineWidth(AnnotatorDrawer drawer, double width) { return record(drawer, "lineWidth", width); }
HostErr setDrawFontSize(AnnotatorDrawer drawer, double points) { return record(drawer, "fontSize", points); }
HostErr setDrawOpacity(AnnotatorDrawer drawer, double opacity) { return record(drawer, "opacity", opacity); }

HostErr setDrawFont(AnnotatorDrawer drawer, FontKey font)
{
  if (!drawer)
    return kHostErrBadParameter;
  Annotations::DrawerCall call;
  call.drawer = drawer;
  call.what = "font";
  call.font = font;
  area().drawerCalls.push_back(call);
  return kHostNoErr;
}

HostErr setToolOptions(ToolHandle tool, int32_t options)
{
  if (!tool)
    return kHostErrBadParameter;
  // A later call for the same tool overwrites its earlier options.
  area().toolOptions[tool] = options;
  return kHostNoErr;
}

HostErr getSelectedTool(ToolHandle* outTool)
{
  // With refuseSelectedToolQuery set, the query fails even with a valid out pointer, and *outTool
  // is left untouched.
  if (!outTool || area().refuseSelectedToolQuery)
    return kHostErrBadParameter;
  *outTool = area().selectedTool;
  return kHostNoErr;
}

HostErr selectTool(ToolHandle tool)
{
  if (!tool)
    return kHostErrBadParameter;
  area().selectedTool = tool;
  return kHostNoErr;
}

void install(HostApp& app)
{
  AnnotatorSuite& annotators = app.publishSuite<AnnotatorSuite>(kAnnotatorSuiteName, kAnnotatorSuiteVersion);
  annotators.invalidateAnnotationRect = &invalidateAnnotationRect;
  AnnotatorDrawerSuite& drawer =
      app.publishSuite<AnnotatorDrawerSuite>(kAnnotatorDrawerSuiteName, kAnnotatorDrawerSuiteVersion);
  drawer.setDrawColor = &setDrawColor;
  drawer.setDrawLineWidth = &setDrawLineWidth;
  drawer.setDrawFontSize = &setDrawFontSize;
  drawer.setDrawFont = &setDrawFont;
  drawer.setDrawOpacity = &setDrawOpacity;
  ToolSuite& tools = app.publishSuite<ToolSuite>(kToolSuiteName, kToolSuiteVersion);
  tools.setToolOptions = &setToolOptions;
  tools.getSelectedTool = &getSelectedTool;
  tools.selectTool = &selectTool;
}

const AreaInstaller installer(330, &install);

} // namespace hostsimAnnotations_detail

HostErr Annotations::send(const char* selector, AnnotationMessage& record)
{
  // The plug-in's result is returned as it is, and the record goes by address, so the plug-in can
  // fill it in.
  return app_.callPlugin("AI Annotation", selector, &record);
}

} // namespace hostsim
