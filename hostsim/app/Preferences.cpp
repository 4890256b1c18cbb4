/*
 * Stores the plug-in's preferences as typed values keyed by (prefix, key) and publishes the
 * preference suite over them. The suite's put functions go through recordWrite, which both stores
 * a value and logs the write. The get functions read the map and convert between the stored type
 * and the requested one where the code allows it. put, get and erase called on the area directly
 * touch only the map, and report lists the logged writes, not the map.
 */
#include "app/Preferences.h"

#include "hostapi/PreferenceSuite.h"

#include <ostream>

namespace hostsim {

Preferences::Preferences(HostApp&)
{
  // Two UI keys are present from the start with integer 0. Reading them succeeds without any
  // write, and they never show in report.
  put("", "UIPreferences/scaleUI", int32_t(0));
  put("", "UIPreferences/snapUIScaleFactor", int32_t(0));
}

void Preferences::put(const std::string& prefix, const std::string& key, Value value)
{
  // A second put under the same key replaces both the value and its type.
  values_[Key(prefix, key)] = value;
}

std::optional<Preferences::Value> Preferences::get(const std::string& prefix, const std::string& key) const
{
  auto it = values_.find(Key(prefix, key));
  if (it == values_.end())
    return std::nullopt;
  return it->second;
}

bool Preferences::erase(const std::string& prefix, const std::string& key)
{
  // True only when the key was there.
  return values_.erase(Key(prefix, key)) != 0;
}

void Preferences::recordWrite(const std::string& prefix, const std::string& key, Value value)
{
  put(prefix, key, value);
  // Every write is logged, repeats included, so writing one key twice gives two entries.
  writes_.emplace_back(Key(prefix, key), value);
}

void Preferences::report(std::ostream& out) const
{
  if (writes_.empty())
    return;
  out << "Preferences written: " << writes_.size() << "\n";
  for (const auto& [key, value] : writes_) {
    // An empty prefix prints the key alone; otherwise the prefix and key are joined with '/', so
    // ("P", "k") prints as P/k.
    out << "  " << (key.first.empty() ? "" : key.first + "/") << key.second << " = ";
    std::visit(
        [&](auto v) {
          // Without this branch a bool would stream as 1 or 0.
          if constexpr (std::is_same_v<decltype(v), bool>)
            out << (v ? "true" : "false");
          else
            out << v;
        },
        value);
    out << "\n";
  }
}

namespace hostsimPreferences_detail {

Preferences& preferences()
{
  return HostApp::instance().area<Preferences>();
}

std::string prefixOf(const char* prefix)
{
  // A null prefix and an empty one name the same keys.
  return prefix ? prefix : "";
}

HostErr putBooleanPreference(const char* prefix, const char* key, bool8 value)
{
  if (!key)
    return kHostErrBadParameter;
  // Any nonzero bool8 is stored as true.
  preferences().recordWrite(prefixOf(prefix), key, value != 0);
  return kHostNoErr;
}

HostErr getIntegerPreference(const char* prefix, const char* key, int32_t* outValue)
{
  if (!key || !outValue)
    return kHostErrBadParameter;
  auto value = preferences().get(prefixOf(prefix), key);
  if (!value)
    return kHostErrNotFound;
  // A stored bool reads as 1 or 0, while a stored double is refused rather than truncated.
  if (auto* i = std::get_if<int32_t>(&*value))
    *outValue = *i;
  else if (auto* b = std::get_if<bool>(&*value))
    *outValue = *b ? 1 : 0;
  else
    return kHostErrBadParameter;
  return kHostNoErr;
}

HostErr putIntegerPreference(const char* prefix, const char* key, int32_t value)
{
  if (!key)
    return kHostErrBadParameter;
  preferences().recordWrite(prefixOf(prefix), key, value);
  return kHostNoErr;
}

HostErr getRealPreference(const char* prefix, const char* key, double* outValue)
{
  if (!key || !outValue)
    return kHostErrBadParameter;
  auto value = preferences().get(prefixOf(prefix), key);
  if (!value)
    return kHostErrNotFound;
  // A stored integer widens to double, but a stored bool is refused, unlike in the integer read.
  if (auto* d = std::get_if<double>(&*value))
    *outValue = *d;
  else if (auto* i = std::get_if<int32_t>(&*value))
    *outValue = *i;
  else
    return kHostErrBadParameter;
  return kHostNoErr;
}

void install(HostApp& app)
{
  app.area<Preferences>();
  auto& suite = app.publishSuite<PreferenceSuite>(kPreferenceSuiteName, kPreferenceSuiteVersion);
  suite.putBooleanPreference = &putBooleanPreference;
  suite.getIntegerPreference = &getIntegerPreference;
  suite.putIntegerPreference = &putIntegerPreference;
  suite.getRealPreference = &getRealPreference;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimPreferences_detail

} // namespace hostsim
