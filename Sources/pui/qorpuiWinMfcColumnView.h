// The native list of a column view: a report-mode list view that draws each row itself after the
// list has painted it (one text or image per cell, in the host's theme and UI scale), reports rows
// the user selects and clicks inside cells, and a header that keeps locked columns as they are.
#pragma once

#include "pui/qorpuiWinMfcEntryMouse.h"

#include "pui/qorpuiWinMfcLockableHeader.h"
#include "win/AfxCmn.h"

namespace qor {
namespace pui {

class ColumnView;

class __WinMfcCVHeader : public WinMfcLockableHeader
{
public:
  explicit __WinMfcCVHeader(ColumnView* owner) : owner(owner) {}

  ColumnView* owner;

private:
  bool locked() const override;
};

class WinMfcColumnView : public WinMfcEntryMouse<CListCtrl>
{
  DECLARE_MESSAGE_MAP()
public:
  explicit WinMfcColumnView(ColumnView* owner);
  ~WinMfcColumnView() override;

  ColumnView* owner;
  __WinMfcCVHeader* header = nullptr;

  virtual BOOL create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual BOOL createEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // The subclassed header, else the list's own header window (null without one).
  virtual CHeaderCtrl* headerControl() const;

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item);

  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);

private:
  void subclassHeader();
  void drawRow(NMLVCUSTOMDRAW* draw, LRESULT* result);
  void cellClick(const CPoint& point);
};

}  // namespace pui
}  // namespace qor
