/*
 * Finds the plug-in's globals, asks the host whether it has a current document, and turns any
 * double into a finite value within float range.
 */
#include "aip/qoraipHostRefs.h"

#include <cmath>

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipSuitePointers.h"
#include "geo/qorgeoNumeric.h"

namespace qor {
namespace aip {

PluginGlobals* wrapperGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->globals() : nullptr;
}

bool hostHasDocument()
{
  acquireDocumentSuite();
  DocumentHandle doc = nullptr;
  return documentSuite && documentSuite->getCurrentDocument(&doc) == 0 && doc;
}

double safeHostReal(double value)
{
  constexpr double largest = 3.4028234663852886e38;
  // For example, NaN gives 0, +infinity gives 3.4028234663852886e38, and -1e39 is cut to
  // -3.4028234663852886e38.
  return geo::clamp(geo::replaceInfinity(geo::replaceNaN(value, 0.0), largest), -largest, largest);
}

} // namespace aip
} // namespace qor
