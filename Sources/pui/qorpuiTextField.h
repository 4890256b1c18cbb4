// A single-line editable text field (kind 150) and the edit control it creates: value-changing on every
// keystroke that alters the text, value-changed when the user commits (Enter outside modal dialogs, or
// leaving the field), the last typed character with its modifier keys, the selection, a tie to a
// label, dropped Unicode text, and a themed frame around a vertically centred edit area.
#pragma once

#include "aip/qoraipColor.h"
#include "pui/qorpuiDragDropWidgets.h"
#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiWinMfcDragDrop.h"

#include <cstdint>
#include <string>

namespace qor {
namespace pui {

class Label;

class TextField : public TextWidget,
                  public DroppableWidget,
                  public ValueChangedWidget,
                  public ValueChangingWidget
{
public:
  // Frame origin location, width `width` + 2 and height 20 (23 once placed in a dialog).
  TextField(const aip::Point& location, double width, const std::string& text);
  ~TextField() override;

  // The character of the last keystroke ("\n" for Enter) and its modifiers (Shift 1, Alt 2, Ctrl 4),
  // until the next event fires.
  virtual std::string lastTypedText() const;
  virtual int32_t lastKeyModifiers() const;
  virtual Label* attachedLabel() const;
  // Ties the field to a label (untying both from earlier partners); null unties it.
  virtual void setAttachedLabel(Label* label);
  // In edit-control character units; false without a control or without the keyboard focus.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the field and selects; nothing without a control.
  virtual void setSelection(int32_t start, int32_t length);

  TextField* clone() const override;
  void createControl(Window* window) override;
  void focus() override;
  // A text field has nothing to update.
  void update() override;
  void fireValueChanged() override;
  void fireValueChanging() override;

  // Kept by the control and by the label tie.
  void setLastTyped(const std::string& text, int32_t modifiers);
  void setAttachedLabelPointer(Label* label) { attachedLabel_ = label; }
  // The colour context of the field's window: 20 in dialog-kind windows (2 and 4), else 10.
  int32_t themeContext() const;
  bool inDialog() const;

protected:
  TextField(const TextField& other);

private:
  Label* attachedLabel_ = nullptr;
  std::string lastTypedText_;
  int32_t lastKeyModifiers_ = 0;
  bool grownForDialog_ = false;
};

// The edit control of a text field: the dialog keys, the typed character and one vertically centred
// line inside the themed frame; the theme's edit colours, tooltips and the value events.
class WinMfcTextField : public CEdit
{
  DECLARE_MESSAGE_MAP()
public:
  explicit WinMfcTextField(TextField* owner) : owner(owner) {}
  ~WinMfcTextField() override;

  TextField* owner;
  WinMfcDragDropTarget dropTarget;
  bool trackingMouse = false;
  HBRUSH backgroundBrush = nullptr;

  // The keys, the typed character, the one-line layout, the frame when printed and the commit when the
  // focus goes.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg BOOL OnChange();
  afx_msg HBRUSH CtlColor(CDC* dc, UINT type);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseLeave();
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnPaint();

private:
  bool keyDown(WPARAM key, LRESULT* result);
  bool character(WPARAM key, LRESULT* result);
  void layOut(RECT* proposed);
  char16_t pendingHighSurrogate_ = 0;
};

// The background of an edit field in the host theme: white in the light UI, a grey made from the
// theme's background in the dark UI, darkened when disabled. Also used by other edit-based widgets.
aip::Color editBackgroundColor(int32_t context, bool enabled);
// The themed frame of edit-based widgets on a DC whose (0, 0) is the window's corner: the theme's
// frame lines, strips of the edit background `thickness` units wide inside them, and the focus line.
void paintEditFrame(HDC dc, const RECT& bounds, bool inDialog, double scale, int thickness,
                    const aip::Color& background, bool focused);
// The keys an edit field of a widget handles itself: Enter and Esc press the default and cancel buttons
// of a modal dialog, Tab moves along the widget's tab order (or the window's tab stops). False for the
// keys left to the edit control. Tab goes backwards when `shiftDown`.
bool editFieldKeyDown(Widget* owner, HWND field, WPARAM key, bool shiftDown, LRESULT* result);
// The UTF-8 text of one typed UTF-16 unit; a high surrogate waits in pendingHigh for its low half.
std::string typedUtf8(char16_t unit, char16_t& pendingHigh);
// An edit control's selection (single- or multi-line) as a start and a length in its character units.
void editSelection(HWND edit, int32_t& start, int32_t& length);
// Selects a range of an edit control and scrolls the caret into view.
void selectInEdit(HWND edit, int32_t start, int32_t length);

} // namespace pui
} // namespace qor
