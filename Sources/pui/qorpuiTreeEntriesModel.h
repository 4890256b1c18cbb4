// What the two tree models share, for either record type (plain or with columns): the top-level
// records (each owning its children), the selection as an index path, and the walks between index
// paths, id paths and records.
#pragma once

#include "pui/qorpuiWidget.h"
#include "utils/qorutilsVector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct UiGlobals;
class CTreeCtrl;

namespace qor {
namespace pui {

using IndexPath = std::vector<int32_t>;
using StringPath = std::vector<std::string>;

template <class Record, class Self> class TreeEntriesModel : public virtual Widget
{
public:
  using Records = utils::Vector<Record*>;

  // The records are deleted at destruction only while this flag of the UI globals is set.
  explicit TreeEntriesModel(bool UiGlobals::*ownsEntries);
  ~TreeEntriesModel() override;
  TreeEntriesModel(const TreeEntriesModel&) = delete;
  TreeEntriesModel& operator=(const TreeEntriesModel&) = delete;

  bool isValidIndexPath(const IndexPath& path) const;
  // The record an index path leads to, or null.
  Record* recordAt(const IndexPath& path) const;
  // The index path of a record from its parent links, top level first; empty when it is not in the tree.
  IndexPath pathOf(const Record* record) const;

protected:
  // The model's operations, not virtual here: each model class (Self) declares its virtual operations
  // in its own order and forwards to these, which reach the model's operations through Self.
  // The base gives an empty path; the views give the stored one.
  IndexPath selectedIndexPath();
  bool setSelectedIndexPath(const IndexPath& path);
  StringPath selectedIdPath();
  bool selectByIdPath(const StringPath& idPath);
  // The live vector, not a copy.
  Records* entries() const;
  bool hasEntry(const StringPath& idPath) const;
  void setEntries(const Records& records, bool deleteOld);
  void clearEntries(bool deleteOld);
  void reparentEntries();
  void setParentRecursively(Record* parent, Record* record);
  // With deleteOld, deletes the old records the new list does not hold again (with their children).
  void replaceEntries(const Records& records, bool deleteOld);

protected:
  using Key = std::function<std::string(const Record&)>;

  const IndexPath& storedPath() const { return selection_; }
  void setStoredPath(const IndexPath& path) { selection_ = path; }
  void clearStoredPath() { selection_.clear(); }
  // The keys of the records along the selected path; empty when a step fails.
  StringPath selectedKeys(const Key& key);
  // The path of the first match at each level (no backtracking); empty when one level finds none.
  IndexPath findPath(const StringPath& path, const Key& key) const;
  // Selects the first match of a key path through setSelectedIndexPath; false when there is none.
  bool selectByKeys(const StringPath& path, const Key& key);
  // Makes the view's native tree: `tree` becomes the control, is created over r (pixels) with the style
  // in the window, and takes its colours, its items (`fill`) and its font; `finish` then completes the
  // control before the widget's own part.
  void createTree(Window* window, CTreeCtrl* tree, const RECT& r, DWORD style, const std::function<void()>& fill,
                  const std::function<void()>& finish);

private:
  Self& self() { return static_cast<Self&>(*this); }

  bool UiGlobals::*ownsEntries_;
  Records* entries_;
  IndexPath selection_;
};


} // namespace pui
} // namespace qor

// Defines the operations a tree model class declares (in its own slots, around its own operations) as
// forwarders to the shared code of Model, the class's name for its base.
#define QOR_PUI_FORWARD_TREE_MODEL_OPERATIONS(Class, Record)                                                 \
  IndexPath Class::selectedIndexPath() { return Model::selectedIndexPath(); }                                \
  bool Class::setSelectedIndexPath(const IndexPath& path) { return Model::setSelectedIndexPath(path); }      \
  StringPath Class::selectedIdPath() { return Model::selectedIdPath(); }                                     \
  bool Class::selectByIdPath(const StringPath& idPath) { return Model::selectByIdPath(idPath); }             \
  auto Class::entries() const -> Records* { return Model::entries(); }                                       \
  bool Class::hasEntry(const StringPath& idPath) const { return Model::hasEntry(idPath); }                   \
  void Class::setEntries(const Records& records, bool deleteOld) { Model::setEntries(records, deleteOld); }  \
  void Class::clearEntries(bool deleteOld) { Model::clearEntries(deleteOld); }                               \
  void Class::reparentEntries() { Model::reparentEntries(); }                                                \
  void Class::setParentRecursively(Record* parent, Record* record)                                           \
  {                                                                                                          \
    Model::setParentRecursively(parent, record);                                                             \
  }                                                                                                          \
  void Class::replaceEntries(const Records& records, bool deleteOld)                                         \
  {                                                                                                          \
    Model::replaceEntries(records, deleteOld);                                                               \
  }
