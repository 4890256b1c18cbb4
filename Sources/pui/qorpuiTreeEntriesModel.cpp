/*
 * Holds the tree logic shared by the two hierarchical entry widgets, which are its only
 * instantiations. Every helper works on the widget's entries_ list of record pointers and its
 * selection_ index path. An index path picks one entry per level, from the top list down through
 * each record's children(); a string path does the same by a key such as the id. The selection
 * changes only to a path that resolves. Replacing entries can delete the old records, and parent
 * pointers are set by a separate recursive pass.
 */
#include "pui/qorpuiTreeEntriesModel.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiHierColumnEntriesWidget.h"
#include "pui/qorpuiHierarchicalEntriesWidget.h"
#include "pui/qorpuiTreeEntryData.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "win/AfxCmn.h"

#include <set>

namespace qor {
namespace pui {

template <class Record, class Self> void TreeEntriesModel<Record, Self>::deleteEntries(Self& self)
{
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  // Records are deleted only when the globals say the widget owns them. entries_ must be non-null,
  // and it is null afterwards.
  if (globals && Self::ownsRecords(*globals))
    for (Record*& record : *self.entries_) {
      delete record;
      record = nullptr;
    }
  self.entries_->clear();
  delete self.entries_;
  self.entries_ = nullptr;
}

template <class Record, class Self>
bool TreeEntriesModel<Record, Self>::isValidIndexPath(const Self& self, const IndexPath& path)
{
  return !path.empty() && recordAt(self, path) != nullptr;
}

template <class Record, class Self>
Record* TreeEntriesModel<Record, Self>::recordAt(const Self& self, const IndexPath& path)
{
  if (path.empty())
    return nullptr;
  const Records* level = self.entries_;
  Record* record = nullptr;
  // Path {1, 0} is child 0 of top entry 1. An index out of range, a null record or a level without
  // a children list yields null.
  for (int32_t index : path) {
    if (!level || index < 0 || static_cast<size_t>(index) >= level->size())
      return nullptr;
    record = level->at(static_cast<size_t>(index));
    if (!record)
      return nullptr;
    level = record->children();
  }
  return record;
}

template <class Record, class Self>
IndexPath TreeEntriesModel<Record, Self>::pathOf(const Self& self, const Record* record)
{
  IndexPath reversed;
  while (record) {
    // Relies on current parent pointers to find the record's level; a record missing from its
    // level yields an empty path.
    const Records* level = record->parent() ? record->parent()->children() : self.entries_;
    int32_t position = -1;
    for (size_t i = 0; i < level->size(); ++i)
      if (level->at(i) == record) {
        position = static_cast<int32_t>(i);
        break;
      }
    if (position < 0)
      return IndexPath();
    reversed.push_back(position);
    record = record->parent();
  }
  // The walk collects positions leaf first, so a second child of the third top entry gives {1, 2},
  // returned as {2, 1}.
  return IndexPath(reversed.rbegin(), reversed.rend());
}

template <class Record, class Self>
bool TreeEntriesModel<Record, Self>::setSelectedIndexPath(Self& self, const IndexPath& path)
{
  // An invalid path leaves the selection as it was.
  if (!isValidIndexPath(self, path))
    return false;
  self.selection_ = path;
  return true;
}

template <class Record, class Self>
StringPath TreeEntriesModel<Record, Self>::selectedKeys(Self& self, const Key& key)
{
  StringPath out;
  const IndexPath& path = self.selection_;
  // Each prefix of the selection names one ancestor: selection {2, 1} gives the keys of top entry
  // 2 and of its child 1. An empty selection gives an empty result.
  for (size_t depth = 1; depth <= path.size(); ++depth) {
    Record* record =
        recordAt(self, IndexPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth)));
    // Any prefix that no longer resolves makes the whole result empty rather than partial.
    if (!record)
      return StringPath();
    out.push_back(key(*record));
  }
  return out;
}

template <class Record, class Self> StringPath TreeEntriesModel<Record, Self>::selectedIdPath(Self& self)
{
  return selectedKeys(self, [](const Record& record) { return record.id(); });
}

template <class Record, class Self>
IndexPath TreeEntriesModel<Record, Self>::findPath(const Self& self, const StringPath& path, const Key& key)
{
  IndexPath found;
  const Records* level = self.entries_;
  for (const std::string& wanted : path) {
    int32_t match = -1;
    for (size_t i = 0; level && i < level->size(); ++i) {
      Record* record = level->at(i);
      // With duplicate keys on a level the first match wins.
      if (record && key(*record) == wanted) {
        match = static_cast<int32_t>(i);
        break;
      }
    }
    if (match < 0)
      return IndexPath();
    found.push_back(match);
    level = level->at(static_cast<size_t>(match))->children();
  }
  // An empty string path yields an empty index path, which callers treat as not found.
  return found;
}

template <class Record, class Self>
bool TreeEntriesModel<Record, Self>::selectByKeys(Self& self, const StringPath& path, const Key& key)
{
  const IndexPath found = path.empty() ? IndexPath() : findPath(self, path, key);
  if (found.empty())
    return false;
  self.selection_.clear();
  // This goes through the widget's own setSelectedIndexPath.
  self.setSelectedIndexPath(found);
  return true;
}

template <class Record, class Self>
bool TreeEntriesModel<Record, Self>::hasEntry(const Self& self, const StringPath& idPath)
{
  return !idPath.empty() && !findPath(self, idPath, [](const Record& record) { return record.id(); }).empty();
}

template <class Record, class Self>
bool TreeEntriesModel<Record, Self>::selectByIdPath(Self& self, const StringPath& idPath)
{
  return selectByKeys(self, idPath, [](const Record& record) { return record.id(); });
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::setEntries(Self& self, const Records& records, bool deleteOld)
{
  // The widget's own replaceEntries and redraw run, in that order.
  self.replaceEntries(records, deleteOld);
  self.redraw();
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::clearEntries(Self& self, bool deleteOld)
{
  self.setEntries(Records(), deleteOld);
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::reparentEntries(Self& self)
{
  // Top-level records get a null parent and each descendant gets its parent; the recursion is as
  // deep as the tree.
  for (Record* record : *self.entries_)
    if (record)
      self.setParentRecursively(nullptr, record);
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::setParentRecursively(Self& self, Record* parent, Record* record)
{
  if (!record)
    return;
  record->setParent(parent);
  for (Record* child : *record->children())
    if (child)
      self.setParentRecursively(record, child);
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::replaceEntries(Self& self, const Records& records, bool deleteOld)
{
  // The new list may be the live one or hold old records again: those stay.
  const Records incoming(records);
  if (deleteOld) {
    const std::set<Record*> kept(incoming.begin(), incoming.end());
    // With old {A, B, C} and new {B, D}, A and C are deleted and the list becomes {B, D}. Without
    // deleteOld nothing is deleted.
    for (Record*& record : *self.entries_) {
      if (record && !kept.count(record))
        delete record;
      record = nullptr;
    }
  }
  self.entries_->clear();
  for (Record* record : incoming)
    self.entries_->pushBack(record);
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::createTree(Self& self, Window* window, CTreeCtrl* tree, const RECT& r,
                                                DWORD style, const std::function<void()>& fill,
                                                const std::function<void()>& finish)
{
  self.setControl(tree);
  tree->CreateEx(0, WC_TREEVIEWW, u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 window->nativeWindow()->m_hWnd,
                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(self.controlId())));
  // Items are filled only after the tree exists and is updated; the font, the optional finish step
  // and the base placement follow, and marking it created comes last.
  self.update();
  fill();
  self.updateFont();
  if (finish)
    finish();
  self.Widget::createControl(window);
  self.markControlCreated();
}

// The template bodies live here, so only these two record and widget pairs can use it.
template class TreeEntriesModel<BaseTreeEntryData, HierarchicalEntriesWidget>;
template class TreeEntriesModel<BaseTreeColumnEntryData, HierColumnEntriesWidget>;

} // namespace pui
} // namespace qor
