// The client handle of the combo box (widget type 50): an editable field with a list of suggested
// entries. It forwards to its platform widget and keeps the client's entry handles beside it, as the
// list view's handle does; a handle made around an existing platform widget has no entry cache and
// refuses the entry operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreCallback.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

namespace qor {
namespace pui {
class ComboBox;
}  // namespace pui
namespace core {

class ComboBox : public __IntSingleColumnHandle<ComboBox, pui::ComboBox>
{
public:
  // An empty handle.
  ComboBox();
  // A new combo box of this frame showing this text, with no entries.
  ComboBox(const Rect& frame, const std::string& text);
  ComboBox(const ComboBox& other);
  ~ComboBox() override;

  // Keeps the text in the field rather than the selected id.
  void update() override;
  ComboBox& operator=(const ComboBox& other);

  // 10 left, 20 centre, 30 right.
  virtual int32_t justification() const;
  virtual void setJustification(int32_t code);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
  virtual void fireValueChanging();
  virtual Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(const Callback& callback);
};

}  // namespace core
}  // namespace qor
