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

// Instantiated in qorcoreComboBox.cpp, where the platform class is complete.
class ComboBox;
extern template class __IntEntriesHandle<ComboBox, pui::ComboBox, ListEntry>;
extern template class __IntEntryListHandle<ComboBox, pui::ComboBox, ListEntry>;
extern template class __IntSingleColumnHandle<ComboBox, pui::ComboBox>;

class ComboBox : public __IntSingleColumnHandle<ComboBox, pui::ComboBox>
{
  using Shared = __IntSingleColumnHandle<ComboBox, pui::ComboBox>;

public:
  // An empty handle.
  ComboBox();
  // A new combo box of this frame showing this text, with no entries.
  ComboBox(const Rect& frame, const std::string& text);
  ComboBox(const ComboBox& other);
  ~ComboBox() override;

  // Keeps the text in the field rather than the selected id.
  void update() override;
  // Shares as assignShared does.
  ComboBox& operator=(const ComboBox& other);

  virtual ComboBox& assignShared(const ComboBox& other);
  // 10 left, 20 centre, 30 right.
  virtual int32_t justification() const;
  virtual void setJustification(int32_t code);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
  virtual int32_t selectedIndex() const { return Shared::selectedIndex(); }
  virtual bool setSelectedIndex(int32_t index) { return Shared::setSelectedIndex(index); }
  virtual std::string selectedId() const { return Shared::selectedId(); }
  virtual bool selectById(const std::string& id) { return Shared::selectById(id); }
  virtual std::string currentText() const { return Shared::currentText(); }
  virtual bool selectByText(const std::string& text) { return Shared::selectByText(text); }
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const { return Shared::selectedEntry(); }
  virtual bool selectedUserData(void*& out) const { return Shared::selectedUserData(out); }
  virtual const std::vector<ListEntry*>* entries() const { return Shared::entries(); }
  virtual bool hasEntry(const std::string& id) const { return Shared::hasEntry(id); }
  virtual void setEntries(const std::vector<ListEntry*>& entries) { Shared::setEntries(entries); }
  virtual bool addEntry(const ListEntry& entry) { return Shared::addEntry(entry); }
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out) { return Shared::removeLastEntry(out); }
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry)
  {
    return Shared::insertEntryAfter(existingId, entry);
  }
  virtual bool removeEntry(const std::string& id, ListEntry*& out) { return Shared::removeEntry(id, out); }
  virtual void clearEntries() { Shared::clearEntries(); }
  virtual void fireValueChanging();
  virtual Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(const Callback& callback);
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }
};

}  // namespace core
}  // namespace qor
