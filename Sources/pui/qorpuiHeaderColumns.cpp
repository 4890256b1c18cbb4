/*
 * Helpers for the column views' headers: one refuses a divider drag while locked, the other reads
 * the width of each header item.
 */
#include "pui/qorpuiHeaderColumns.h"

namespace qor {
namespace pui {

BOOL refuseTrackWhenLocked(bool locked, LRESULT* result)
{
  if (!locked)
    return FALSE;
  *result = TRUE;
  return TRUE;
}

std::vector<double> headerItemWidths(CHeaderCtrl* header, double scale)
{
  std::vector<double> widths;
  const int count = header->GetItemCount();
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // An item that cannot be read gives 0, so entry i still matches column i; 150 pixels at scale
    // 1.5 gives 100.
    widths.push_back(header->GetItem(i, &item) ? item.cxy / scale : 0.0);
  }
  return widths;
}

} // namespace pui
} // namespace qor
