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

template <class Record, class Self>
TreeEntriesModel<Record, Self>::TreeEntriesModel(bool UiGlobals::*ownsEntries)
    : ownsEntries_(ownsEntries), entries_(new Records())
{
}

template <class Record, class Self> TreeEntriesModel<Record, Self>::~TreeEntriesModel()
{
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  if (globals && globals->*ownsEntries_)
    for (Record*& record : *entries_) {
      delete record;
      record = nullptr;
    }
  entries_->clear();
  delete entries_;
}

template <class Record, class Self> IndexPath TreeEntriesModel<Record, Self>::selectedIndexPath()
{
  return IndexPath();
}

template <class Record, class Self> bool TreeEntriesModel<Record, Self>::isValidIndexPath(const IndexPath& path) const
{
  return !path.empty() && recordAt(path) != nullptr;
}

template <class Record, class Self> Record* TreeEntriesModel<Record, Self>::recordAt(const IndexPath& path) const
{
  if (path.empty())
    return nullptr;
  const Records* level = entries_;
  Record* record = nullptr;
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

template <class Record, class Self> IndexPath TreeEntriesModel<Record, Self>::pathOf(const Record* record) const
{
  IndexPath reversed;
  while (record) {
    const Records* level = record->parent() ? record->parent()->children() : entries_;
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
  return IndexPath(reversed.rbegin(), reversed.rend());
}

template <class Record, class Self> bool TreeEntriesModel<Record, Self>::setSelectedIndexPath(const IndexPath& path)
{
  if (!isValidIndexPath(path))
    return false;
  selection_ = path;
  return true;
}

template <class Record, class Self> StringPath TreeEntriesModel<Record, Self>::selectedKeys(const Key& key)
{
  StringPath out;
  const IndexPath path = self().selectedIndexPath();
  for (size_t depth = 1; depth <= path.size(); ++depth) {
    Record* record = recordAt(IndexPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth)));
    if (!record)
      return StringPath();
    out.push_back(key(*record));
  }
  return out;
}

template <class Record, class Self> StringPath TreeEntriesModel<Record, Self>::selectedIdPath()
{
  return selectedKeys([](const Record& record) { return record.id(); });
}

template <class Record, class Self>
IndexPath TreeEntriesModel<Record, Self>::findPath(const StringPath& path, const Key& key) const
{
  IndexPath found;
  const Records* level = entries_;
  for (const std::string& wanted : path) {
    int32_t match = -1;
    for (size_t i = 0; level && i < level->size(); ++i) {
      Record* record = level->at(i);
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
  return found;
}

template <class Record, class Self> bool TreeEntriesModel<Record, Self>::selectByKeys(const StringPath& path, const Key& key)
{
  const IndexPath found = path.empty() ? IndexPath() : findPath(path, key);
  if (found.empty())
    return false;
  selection_.clear();
  self().setSelectedIndexPath(found);
  return true;
}

template <class Record, class Self> bool TreeEntriesModel<Record, Self>::hasEntry(const StringPath& idPath) const
{
  return !idPath.empty() && !findPath(idPath, [](const Record& record) { return record.id(); }).empty();
}

template <class Record, class Self> bool TreeEntriesModel<Record, Self>::selectByIdPath(const StringPath& idPath)
{
  return selectByKeys(idPath, [](const Record& record) { return record.id(); });
}

template <class Record, class Self> typename TreeEntriesModel<Record, Self>::Records* TreeEntriesModel<Record, Self>::entries() const
{
  return entries_;
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::setEntries(const Records& records, bool deleteOld)
{
  self().replaceEntries(records, deleteOld);
  redraw();
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::clearEntries(bool deleteOld)
{
  self().setEntries(Records(), deleteOld);
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::reparentEntries()
{
  for (Record* record : *entries_)
    if (record)
      self().setParentRecursively(nullptr, record);
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::setParentRecursively(Record* parent, Record* record)
{
  if (!record)
    return;
  record->setParent(parent);
  for (Record* child : *record->children())
    if (child)
      self().setParentRecursively(record, child);
}

template <class Record, class Self> void TreeEntriesModel<Record, Self>::replaceEntries(const Records& records, bool deleteOld)
{
  // The new list may be the live one or hold old records again: those stay.
  const Records incoming(records);
  if (deleteOld) {
    const std::set<Record*> kept(incoming.begin(), incoming.end());
    for (Record*& record : *entries_) {
      if (record && !kept.count(record))
        delete record;
      record = nullptr;
    }
  }
  entries_->clear();
  for (Record* record : incoming)
    entries_->pushBack(record);
}

template <class Record, class Self>
void TreeEntriesModel<Record, Self>::createTree(Window* window, CTreeCtrl* tree, const RECT& r, DWORD style,
                                          const std::function<void()>& fill, const std::function<void()>& finish)
{
  setControl(tree);
  tree->CreateEx(0, WC_TREEVIEWW, u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 window->nativeWindow()->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId())));
  update();
  fill();
  updateFont();
  if (finish)
    finish();
  Widget::createControl(window);
  markControlCreated();
}

template class TreeEntriesModel<BaseTreeEntryData, HierarchicalEntriesWidget>;
template class TreeEntriesModel<BaseTreeColumnEntryData, HierColumnEntriesWidget>;

} // namespace pui
} // namespace qor
