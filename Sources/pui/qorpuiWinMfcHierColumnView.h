// The native tree of a tree view with columns: a tree view that draws each row's cells itself after it
// has painted the row, with a header window of its own placed above it that keeps locked columns as
// they are, and cell clicks reported to the owner.
#pragma once

#include "pui/qorpuiHeaderColumns.h"
#include "win/AfxCmn.h"

namespace qor {
namespace pui {

class HierColumnView;

// The header above the tree: the cells follow its widths; while the owner locks the columns, a divider
// can be neither dragged nor double-clicked to fit, and shows no sizing cursor.
class __WinMfcHCVHeader : public CHeaderCtrl
{
  DECLARE_MESSAGE_MAP()
public:
  explicit __WinMfcHCVHeader(HierColumnView* owner) : owner(owner) {}

  HierColumnView* owner;

  afx_msg BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);

private:
  bool locked() const;
};

class WinMfcHierColumnView : public CTreeCtrl
{
  DECLARE_MESSAGE_MAP()
public:
  WinMfcHierColumnView(HierColumnView* owner, int headerHeight);
  ~WinMfcHierColumnView() override;

  HierColumnView* owner;

  // Both create the header above the tree once the tree exists.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr) override;
  virtual CHeaderCtrl* headerWindow() const;

  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnItemExpanded(NMHDR* header, LRESULT* result);
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnMouseMove(UINT flags, CPoint point);

private:
  void createHeader();
  void drawItem(NMTVCUSTOMDRAW* draw, LRESULT* result);
  void cellClick(const CPoint& point);

  __WinMfcHCVHeader* header_ = nullptr;
  int headerHeight_;
};

} // namespace pui
} // namespace qor
