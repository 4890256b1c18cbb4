// The client handle of the combo box (widget type 50): an editable field with a list of suggested
// entries. It forwards to its platform widget and keeps the client's entry handles beside it, as the
// list view's handle does; a handle made around an existing platform widget has no entry cache and
// refuses the entry operations.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreEntryListCache.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace pui {
class ComboBox;
}  // namespace pui
namespace core {

class ComboBox : public Widget
{
public:
  // An empty handle.
  ComboBox();
  // A new combo box of this frame showing this text, with no entries.
  ComboBox(const Rect& frame, const std::string& text);
  ComboBox(const ComboBox& other);
  // As the last handle, deletes the cached entries (and their records) before the platform widget goes.
  ~ComboBox() override;

  Widget* duplicate() const override;
  // A new combo box with its own platform copy and fresh entries; null without a platform widget.
  Widget* clone() const override;
  // Gives the platform widget the cached records again and keeps the text in the field.
  void update() override;
  // Shares as assignShared does.
  ComboBox& operator=(const ComboBox& other);

  // Shares the other's container; as the last handle of its own, this one first deletes its cache.
  virtual ComboBox& assignShared(const ComboBox& other);
  // 10 left, 20 centre, 30 right.
  virtual int32_t justification() const;
  virtual void setJustification(int32_t code);
  virtual bool bold() const;
  virtual void setBold(bool bold);
  virtual bool italic() const;
  virtual void setItalic(bool italic);
  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId() const;
  virtual bool selectById(const std::string& id);
  virtual std::string currentText() const;
  virtual bool selectByText(const std::string& text);
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& out) const;
  virtual const ListEntryCache* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const std::vector<ListEntry*>& entries);
  virtual bool addEntry(const ListEntry& entry);
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out);
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry);
  virtual bool removeEntry(const std::string& id, ListEntry*& out);
  virtual void clearEntries();
  virtual void fireValueChanging();
  virtual Callback* valueChangingCallback() const;
  virtual void setValueChangingCallback(const Callback& callback);
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);

private:
  // The platform widget while the framework's globals exist and it is a combo box; the cached entries.
  pui::ComboBox* view() const;
  ListEntryCache* cache() const;
};

}  // namespace core
}  // namespace qor
