// The header of the column views: while its owner locks the columns, a drag of a divider does not start,
// a double click does not fit a column and the divider cursor does not show.
#pragma once

#include "win/AfxCmn.h"

#include <vector>

namespace qor {
namespace pui {

class WinMfcLockableHeader : public CHeaderCtrl
{
  DECLARE_MESSAGE_MAP()
public:
  afx_msg BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);

protected:
  // Whether the owner locks the columns' widths now.
  virtual bool locked() const = 0;
};

// The widths of a header's items in units at scale s (0 for an item it cannot read).
std::vector<double> headerItemWidths(CHeaderCtrl* header, double scale);

}  // namespace pui
}  // namespace qor
