// The client handles of one column-view row and one tree-column-view node: shared, reference-counted
// containers that own the platform record; each cell is an EntryValue (text, image ids or SVG ids).
// Tree-column entries also hold the handles of their children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreEntryValue.h"

namespace qor {
namespace pui {
class ColumnEntryData;
class TreeColumnEntryData;
}  // namespace pui
namespace core {

using EntryValues = std::vector<EntryValue>;
using UserDataList = std::vector<void*>;
class TreeColumnEntry;

// Owns one platform record and deletes it in its destructor. Copying is deleted so the record has
// a single owner.
class __IntColumnEntryData
{
public:
  explicit __IntColumnEntryData(pui::ColumnEntryData* record) : record(record) {}
  __IntColumnEntryData(const __IntColumnEntryData&) = delete;
  __IntColumnEntryData& operator=(const __IntColumnEntryData&) = delete;
  ~__IntColumnEntryData();
  pui::ColumnEntryData* record;
};

// Shared by every ColumnEntry handle that descends by copying from one construction.
class __IntColumnEntryContainer
{
public:
  __IntColumnEntryContainer();
  __IntColumnEntryContainer(const __IntColumnEntryContainer&) = delete;
  __IntColumnEntryContainer& operator=(const __IntColumnEntryContainer&) = delete;
  ~__IntColumnEntryContainer();
  // Drawn from the column counter when the container is built.
  const uint32_t id;
  // Starts at 1 for the creating handle, and every handle copy adds one.
  int32_t refCount = 1;
  // Stays null when the entry was built with an empty id or without globals. Such an entry has no
  // record.
  __IntColumnEntryData* data = nullptr;
};

// Owns one tree record plus heap handles for its children. Copying is deleted so both are freed
// once.
class __IntTreeColumnEntryData
{
public:
  explicit __IntTreeColumnEntryData(pui::TreeColumnEntryData* record) : record(record) {}
  __IntTreeColumnEntryData(const __IntTreeColumnEntryData&) = delete;
  __IntTreeColumnEntryData& operator=(const __IntTreeColumnEntryData&) = delete;
  // Deletes the child handles, then the record without the child records.
  ~__IntTreeColumnEntryData();
  pui::TreeColumnEntryData* record;
  // Each pointer is a separate handle sharing a child's container. This object deletes them all
  // when destroyed.
  std::vector<TreeColumnEntry*> children;
};

// Shared by every TreeColumnEntry handle copied from one construction, with the same counting
// rules as the column container.
class __IntTreeColumnEntryContainer
{
public:
  __IntTreeColumnEntryContainer();
  __IntTreeColumnEntryContainer(const __IntTreeColumnEntryContainer&) = delete;
  __IntTreeColumnEntryContainer& operator=(const __IntTreeColumnEntryContainer&) = delete;
  ~__IntTreeColumnEntryContainer();
  // Drawn from the tree-column counter, which is separate from the column counter.
  const uint32_t id;
  int32_t refCount = 1;
  __IntTreeColumnEntryData* data = nullptr;
};

// Copies share one container, so a setter called through any copy changes what all the copies see.
class ColumnEntry
{
public:
  // An empty id yields an entry with no record. Every getter then returns an empty or false value,
  // and every setter does nothing.
  ColumnEntry(const std::string& id, const EntryValues& values, const UserDataList& userData = UserDataList(),
              bool enabled = true);
  ColumnEntry(const ColumnEntry& other);
  virtual ~ColumnEntry();

  virtual ColumnEntry& operator=(const ColumnEntry& other);
  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setId(const std::string& id);
  virtual EntryValues values() const;
  virtual void setValues(const EntryValues& values);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual UserDataList userData() const;
  virtual void setUserData(const UserDataList& data);
  virtual bool operator==(const ColumnEntry& other) const;
  virtual bool operator!=(const ColumnEntry& other) const;

  // Null when the entry is empty.
  pui::ColumnEntryData* record() const;

private:
  void release();
  // Set to a new container by the main constructor and to the other entry's container by the copy
  // constructor.
  __IntColumnEntryContainer* container_;
};

// Behaves like ColumnEntry, adding an expanded flag and a list of child handles kept in the shared
// data.
class TreeColumnEntry
{
public:
  // Unlike ColumnEntry, the enabled flag is passed to the record's constructor as given.
  TreeColumnEntry(const std::string& id, const EntryValues& values, const UserDataList& userData = UserDataList(),
                  bool enabled = true, bool expanded = false);
  TreeColumnEntry(const TreeColumnEntry& other);
  virtual ~TreeColumnEntry();

  virtual TreeColumnEntry& operator=(const TreeColumnEntry& other);
  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setId(const std::string& id);
  virtual EntryValues values() const;
  virtual void setValues(const EntryValues& values);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isExpanded() const;
  virtual void setExpanded(bool expanded);
  virtual UserDataList userData() const;
  virtual void setUserData(const UserDataList& data);
  virtual int32_t childCount() const;
  virtual TreeColumnEntry* childAt(int32_t index) const;
  // The stored child shares the given child's container rather than copying its values.
  virtual bool pushChild(const TreeColumnEntry& child);
  virtual bool popChild(TreeColumnEntry& out);
  virtual bool operator==(const TreeColumnEntry& other) const;
  virtual bool operator!=(const TreeColumnEntry& other) const;

  pui::TreeColumnEntryData* record() const;

private:
  void release();
  // Shared with every copy of this entry, and holds the children of the whole tree node.
  __IntTreeColumnEntryContainer* container_;
};

// The platform record behind a column entry, null when it has none.
pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry);

}  // namespace core
}  // namespace qor
