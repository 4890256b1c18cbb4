// An editable combo box (kind 50): a text field with a drop-down list of suggestions. The user may pick
// an entry or type any text. Typing fires value-changing; picking an entry or leaving the field fires
// value-changed. The field's keys follow the text field's inside dialogs (Enter, Esc, Tab).
#pragma once

#include "pui/qorpuiEntriesWidget.h"
#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiTextWidget.h"
#include "win/AfxCmn.h"

#include <cstdint>
#include <string>

namespace qor {
namespace pui {

class ComboBox : public EntriesWidget,
                 public TextWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget,
                 public CustomEventsWidget,
                 public virtual Widget
{
public:
  ComboBox(const aip::Rect& frame, const std::string& text);
  ~ComboBox() override;

  int32_t selectedIndex() override;
  bool setSelectedIndex(int32_t index) override;
  // Any text is taken: it shows in the field, and selects the entry that has it, if one does.
  bool selectByText(const std::string& text) override;
  void entriesChanged() override;

  std::string text() override;
  void setText(const std::string& text) override;
  void update() override;
  void redraw() override;
  void setWindow(Window* window) override;
  void createControl(Window* window) override;
  Widget* clone() const override;
  // Restated with the base behaviour: they act on the combo box window, not on its edit field.
  void focus() override { Widget::focus(); }
  bool hasFocus() const override { return Widget::hasFocus(); }

  // For the control: the item the user chose (-1 for none), kept for when the control is gone.
  void rememberSelection(int32_t index);
  // The record at a control item index, or null.
  BaseEntryData* entryAt(int index) const;

protected:
  ComboBox(const ComboBox& other);

private:
  // Adds an item for every present record.
  void fillItems(CComboBox* combo);
};

// The edit field of a combo box, subclassed when the control is made: the dialog keys of a text field.
class __WinMfcComboBoxField : public CEdit
{
public:
  explicit __WinMfcComboBoxField(ComboBox* owner) : owner(owner) {}
  ~__WinMfcComboBoxField() override;

  ComboBox* owner;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class WinMfcComboBox : public CComboBox
{
  DECLARE_MESSAGE_MAP()
public:
  explicit WinMfcComboBox(ComboBox* owner) : owner(owner) {}
  ~WinMfcComboBox() override;

  virtual __WinMfcComboBoxField* editField() const { return editField_; }

  // Creates the control and subclasses its edit child.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

  afx_msg void OnEditChange();
  afx_msg void OnSelChange();
  afx_msg void OnKillFocus();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnMouseMove(UINT flags, CPoint point);

  ComboBox* owner;

private:
  __WinMfcComboBoxField* editField_ = nullptr;
};

} // namespace pui
} // namespace qor
