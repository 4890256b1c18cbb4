/*
 * A header that refuses divider tracking, fit-on-double-click and the sizing cursor while locked,
 * and a reader of header widths in unscaled units.
 */
#include "pui/qorpuiWinMfcLockableHeader.h"

namespace qor {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcLockableHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
END_MESSAGE_MAP()

BOOL WinMfcLockableHeader::OnBeginTrack(NMHDR*, LRESULT* result)
{
  // Unlocked returns FALSE, so tracking goes on and the parent still sees it; when locked, TRUE
  // cancels the drag.
  if (!locked())
    return FALSE;
  *result = TRUE;
  return TRUE;
}

void WinMfcLockableHeader::OnLButtonDblClk(UINT, CPoint)
{
  if (!locked())
    Default();
}

LRESULT WinMfcLockableHeader::OnSetCursor(WPARAM, LPARAM)
{
  return locked() ? TRUE : Default();
}

std::vector<double> headerItemWidths(CHeaderCtrl* header, double scale)
{
  std::vector<double> widths;
  const int count = header->GetItemCount();
  for (int i = 0; i < count; ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // A failed read gives 0, so each width keeps its index; a cxy of 150 at scale 1.5 reads as
    // 100.
    widths.push_back(header->GetItem(i, &item) ? item.cxy / scale : 0.0);
  }
  return widths;
}

}  // namespace pui
}  // namespace qor
