// The reference-counted implementation objects of an engine tab stop and of a set of tab stops.
#pragma once

#include "aip/qoraipTextObject.h"

#include <string>

namespace qor {
namespace aip {

class TextTabStop
{
  QOR_TEXT_OBJECT(TextTabStop, ATE::ITabStop, AteFirstSuite::none, tabStopWrappers, getTextTabStop,
                  ateTabStop)

public:
  // The engine's value 0 to 3 (the client converts).
  int32_t getTabStopAttribute4() const { return wrapper_.getTabStopAttribute4(); }
  void setTabStopAttribute4(int32_t engineValue) { wrapper_.setTabStopAttribute4(engineValue); }
  double getTabStopAttribute6() const { return double(wrapper_.getTabStopAttribute6()); }
  void setTabStopAttribute6(double value) { wrapper_.setTabStopAttribute6(value); }
  bool getTabStopAttribute8() const { return wrapper_.getTabStopAttribute8(); }
  // At most 511 UTF-16 units.
  std::string getTabStopAttribute9() const;
  void setTabStopAttribute9(const std::string& utf8);
  // One character; a zero unit reads as the empty string.
  std::string getTabStopAttribute11() const;
  // Its first UTF-16 unit; nothing for the empty string.
  void setTabStopAttribute11(const std::string& utf8);
};
QOR_TEXT_FAMILY(TextTabStop, getTextTabStop, ateTabStop)

class TextTabStopSet
{
  QOR_TEXT_OBJECT(TextTabStopSet, ATE::ITabStops, AteFirstSuite::none, tabStopSetWrappers, getTextTabStopSet,
                  ateTabStops)

public:
  int32_t size() const { return wrapper_.size(); }
  // Nothing for a null stop.
  void add(const TextTabStop* stop);
  // Indices are checked against the size first: null, or nothing, outside it.
  TextTabStop* item(int32_t index) const;
  void remove(int32_t index);
  void removeAll() { wrapper_.removeAll(); }
};
QOR_TEXT_FAMILY(TextTabStopSet, getTextTabStopSet, ateTabStops)

} // namespace aip
} // namespace qor
