/*
 * Reads the path-joining options and the two flags from the preference document into tf::globals,
 * and writes them back from there, with each step running the tfBasePrefs step for the
 * update-check settings. readKeys has to run before the globals hold stored values.
 */
#include "tfPrefs.h"

#include "tfGlobals.h"

#include <sstream>

namespace tf {

namespace tfPrefs_detail {

// Leaves the option alone when the key can be neither read nor created.
void readNumber(qor::core::Preferences& document, const char* key, double fallback, qor::core::NumberPref& pref,
                double& option)
{
  if (document.getOrCreateNumber(key, fallback, pref))
    option = pref.doubleValue();
}

void readBool(qor::core::Preferences& document, const char* key, bool fallback, qor::core::BoolPref& pref,
              bool& flag)
{
  if (document.getOrCreateBool(key, fallback, pref))
    flag = pref.boolValue();
}

}  // namespace tfPrefs_detail

tfPrefs::tfPrefs() = default;

void tfPrefs::storedPrefs(std::vector<qor::core::PrefData*>& out)
{
  tfBasePrefs::storedPrefs(out);
  // The base's entries come first, then the four number prefs and avgPts; avgCtlsPref is not
  // listed.
  for (qor::core::PrefData* pref : {&distancePref, &anglePref, &smoothPref, &straightPref})
    out.push_back(pref);
  out.push_back(&avgPtsPref);
}

std::string tfPrefs::optionsInForce() const
{
  std::ostringstream text;
  // Reads the live globals, so unsaved option changes show here; neither flag is included.
  text << "distance " << globals.distance << ", angle " << globals.angle << ", smooth " << globals.smooth
       << ", merge straights " << globals.straight;
  return text.str();
}

tfPrefs::~tfPrefs() = default;

void tfPrefs::setDefaults()
{
  tfBasePrefs::setDefaults();
}

void tfPrefs::loadPreferences()
{
  tfBasePrefs::loadPreferences();
}

void tfPrefs::readKeys()
{
  using tfPrefs_detail::readBool;
  using tfPrefs_detail::readNumber;
  tfBasePrefs::readKeys();
  // A key created here gets the tfPrefs default, not the tfGlobals initializer: distance 0.05
  // rather than 0.5, angle 120 rather than 15. A key that can be neither read nor created leaves
  // the initializer value in place.
  readNumber(preferences, "pDist", defaultDistance, distancePref, globals.distance);
  readNumber(preferences, "pAngle", defaultAngle, anglePref, globals.angle);
  readNumber(preferences, "pSmooth", defaultSmooth, smoothPref, globals.smooth);
  readNumber(preferences, "pStraight", defaultStraight, straightPref, globals.straight);
  readBool(preferences, "avgPts", true, avgPtsPref, globals.avgPts);
  readBool(preferences, "avgCtls", false, avgCtlsPref, globals.avgCtls);
}

// "avgCtls" is read but never written back.
void tfPrefs::writeKeys()
{
  // The pref objects take the globals' values before the base step runs, so they hold current
  // values by then.
  distancePref.setDouble(globals.distance);
  anglePref.setDouble(globals.angle);
  smoothPref.setDouble(globals.smooth);
  straightPref.setDouble(globals.straight);
  avgPtsPref.setBool(globals.avgPts);
  tfBasePrefs::writeKeys();
}

}  // namespace tf
