// What the column views' headers share: while the owner locks the columns, a drag of a divider does
// not start (the answer below); and the widths of a header's items.
#pragma once

#include "win/AfxCmn.h"

#include <vector>

namespace qor {
namespace pui {

// The answer to the start of a divider drag: handled with result TRUE (the drag does not start) while
// locked, else left to the header.
BOOL refuseTrackWhenLocked(bool locked, LRESULT* result);

// The widths of a header's items in units at scale s (0 for an item it cannot read).
std::vector<double> headerItemWidths(CHeaderCtrl* header, double scale);

} // namespace pui
} // namespace qor
