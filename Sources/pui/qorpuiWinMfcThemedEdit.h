// The edit control under a text field and a text view: the themed frame around the edit area, the
// theme's edit colours, tooltips and the leave notification, and the value events (value-changing on
// every change of the text, value-changed when the focus goes). The owner's own keys and layout stay
// with the derived control.
#pragma once

#include <cstdint>

#include "aip/qoraipColor.h"
#include "win/Afx.h"

namespace qor {
namespace pui {

// Owner is the widget the control belongs to: TextField or TextView.
template <class Owner> class WinMfcThemedEdit : public CEdit
{
public:
  explicit WinMfcThemedEdit(Owner* owner) : owner(owner) {}
  ~WinMfcThemedEdit() override;

  Owner* owner;
  bool trackingMouse = false;
  HBRUSH backgroundBrush = nullptr;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The reflected EN_CHANGE and colour queries.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  // A message the derived control handles itself, while the UI globals exist; true when nothing else
  // may handle it, false to go on to the shared handling and the edit control's own.
  virtual bool handleOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
  // How many units wide the frame's inner strips are at a UI scale.
  virtual int frameThickness(double scale) const = 0;

private:
  // The themed frame over the non-client strips, on a DC whose (0, 0) is the window's corner.
  void paintFrame(HDC dc, const RECT& bounds);
  // The edit area's background colour.
  aip::Color background() const;
};

class TextField;
class TextView;
extern template class WinMfcThemedEdit<TextField>;
extern template class WinMfcThemedEdit<TextView>;

}  // namespace pui
}  // namespace qor
