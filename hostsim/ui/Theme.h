// The host's interface theme: light or dark and its colour table; the "AI User Interface Theme Suite".
#pragma once

#include "app/App.h"
#include "hostapi/HostRecords.h"

#include <optional>

namespace hostsim {

class Theme : public Area
{
public:
  explicit Theme(HostApp& app) : app_(app) {}

  bool isDark() const { return dark_; }
  // Switches the theme; a change is announced with "AI UI Brightness Changed Notifier".
  void setDark(bool dark);
  // The colour of an item (-1 ... 4) in panels (panelFlag 1) or dialogs (0); false for other values.
  bool color(int32_t panelFlag, int32_t item, ThemeColorRecord& color) const;
  // Test hook: item 0 (the background) takes this grey while set, any value, even outside 0..1.
  std::optional<double> backgroundGrey;

private:
  HostApp& app_;
  bool dark_ = false;
};

} // namespace hostsim
