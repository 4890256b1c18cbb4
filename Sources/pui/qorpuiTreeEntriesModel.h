// What the two tree models share, for either record type (plain or with columns), written once: the
// operations on the top-level records (each owning its children), the selection as an index path, and
// the walks between index paths, id paths and records. Each model class (Self) keeps its own fields
// (entries_, selection_) in its own order, declares its own virtual operations and forwards to these,
// which reach the model's operations through Self.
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

template <class Record, class Self> class TreeEntriesModel
{
public:
  using Records = utils::Vector<Record*>;
  using Key = std::function<std::string(const Record&)>;

  TreeEntriesModel() = delete;

  static bool isValidIndexPath(const Self& self, const IndexPath& path);
  // The record an index path leads to, or null.
  static Record* recordAt(const Self& self, const IndexPath& path);
  // The index path of a record from its parent links, top level first; empty when it is not in the tree.
  static IndexPath pathOf(const Self& self, const Record* record);

  static bool setSelectedIndexPath(Self& self, const IndexPath& path);
  static StringPath selectedIdPath(Self& self);
  static bool selectByIdPath(Self& self, const StringPath& idPath);
  static bool hasEntry(const Self& self, const StringPath& idPath);
  static void setEntries(Self& self, const Records& records, bool deleteOld);
  static void clearEntries(Self& self, bool deleteOld);
  static void reparentEntries(Self& self);
  static void setParentRecursively(Self& self, Record* parent, Record* record);
  // With deleteOld, deletes the old records the new list does not hold again (with their children).
  static void replaceEntries(Self& self, const Records& records, bool deleteOld);
  // The destructor's part: the records while the UI globals own them (Self::ownsRecords), then the list.
  static void deleteEntries(Self& self);

  // The keys of the records along the selected path; empty when a step fails.
  static StringPath selectedKeys(Self& self, const Key& key);
  // The path of the first match at each level (no backtracking); empty when one level finds none.
  static IndexPath findPath(const Self& self, const StringPath& path, const Key& key);
  // Selects the first match of a key path through setSelectedIndexPath; false when there is none.
  static bool selectByKeys(Self& self, const StringPath& path, const Key& key);
  // Makes the view's native tree: `tree` becomes the control, is created over r (pixels) with the style
  // in the window, and takes its colours, its items (`fill`) and its font; `finish` then completes the
  // control before the widget's own part.
  static void createTree(Self& self, Window* window, CTreeCtrl* tree, const RECT& r, DWORD style,
                         const std::function<void()>& fill, const std::function<void()>& finish);
};

} // namespace pui
} // namespace qor

// Defines the operations a tree model class declares (its virtual operations, in its own slots around
// its own operations, and its helpers) as forwarders to the shared code of Model.
#define QOR_PUI_FORWARD_TREE_MODEL_OPERATIONS(Class, Record)                                                 \
  IndexPath Class::selectedIndexPath()                                                                       \
  {                                                                                                          \
    return IndexPath();                                                                                      \
  }                                                                                                          \
  bool Class::setSelectedIndexPath(const IndexPath& path)                                                    \
  {                                                                                                          \
    return Model::setSelectedIndexPath(*this, path);                                                         \
  }                                                                                                          \
  StringPath Class::selectedIdPath()                                                                         \
  {                                                                                                          \
    return Model::selectedIdPath(*this);                                                                     \
  }                                                                                                          \
  bool Class::selectByIdPath(const StringPath& idPath)                                                       \
  {                                                                                                          \
    return Model::selectByIdPath(*this, idPath);                                                             \
  }                                                                                                          \
  auto Class::entries() const->Records*                                                                      \
  {                                                                                                          \
    return entries_;                                                                                         \
  }                                                                                                          \
  bool Class::hasEntry(const StringPath& idPath) const                                                       \
  {                                                                                                          \
    return Model::hasEntry(*this, idPath);                                                                   \
  }                                                                                                          \
  void Class::setEntries(const Records& records, bool deleteOld)                                             \
  {                                                                                                          \
    Model::setEntries(*this, records, deleteOld);                                                            \
  }                                                                                                          \
  void Class::clearEntries(bool deleteOld)                                                                   \
  {                                                                                                          \
    Model::clearEntries(*this, deleteOld);                                                                   \
  }                                                                                                          \
  void Class::reparentEntries()                                                                              \
  {                                                                                                          \
    Model::reparentEntries(*this);                                                                           \
  }                                                                                                          \
  void Class::setParentRecursively(Record* parent, Record* record)                                           \
  {                                                                                                          \
    Model::setParentRecursively(*this, parent, record);                                                      \
  }                                                                                                          \
  void Class::replaceEntries(const Records& records, bool deleteOld)                                         \
  {                                                                                                          \
    Model::replaceEntries(*this, records, deleteOld);                                                        \
  }                                                                                                          \
  bool Class::isValidIndexPath(const IndexPath& path) const                                                  \
  {                                                                                                          \
    return Model::isValidIndexPath(*this, path);                                                             \
  }                                                                                                          \
  Record* Class::recordAt(const IndexPath& path) const                                                       \
  {                                                                                                          \
    return Model::recordAt(*this, path);                                                                     \
  }                                                                                                          \
  IndexPath Class::pathOf(const Record* record) const                                                        \
  {                                                                                                          \
    return Model::pathOf(*this, record);                                                                     \
  }                                                                                                          \
  StringPath Class::selectedKeys(const Key& key)                                                             \
  {                                                                                                          \
    return Model::selectedKeys(*this, key);                                                                  \
  }                                                                                                          \
  bool Class::selectByKeys(const StringPath& path, const Key& key)                                           \
  {                                                                                                          \
    return Model::selectByKeys(*this, path, key);                                                            \
  }                                                                                                          \
  void Class::createTree(Window* window, CTreeCtrl* tree, const RECT& r, DWORD style,                        \
                         const std::function<void()>& fill, const std::function<void()>& finish)             \
  {                                                                                                          \
    Model::createTree(*this, window, tree, r, style, fill, finish);                                          \
  }

// The declarations of the helpers above, for the model class's body.
#define QOR_PUI_TREE_MODEL_HELPERS(Record)                                                                   \
public:                                                                                                      \
  using Records = utils::Vector<Record*>;                                                                    \
  bool isValidIndexPath(const IndexPath& path) const;                                                        \
  /* The record an index path leads to, or null. */                                                          \
  Record* recordAt(const IndexPath& path) const;                                                             \
  /* The index path of a record from its parent links, top level first; empty when not in the tree. */       \
  IndexPath pathOf(const Record* record) const;                                                              \
                                                                                                             \
protected:                                                                                                   \
  using Key = std::function<std::string(const Record&)>;                                                     \
  const IndexPath& storedPath() const                                                                        \
  {                                                                                                          \
    return selection_;                                                                                       \
  }                                                                                                          \
  void setStoredPath(const IndexPath& path)                                                                  \
  {                                                                                                          \
    selection_ = path;                                                                                       \
  }                                                                                                          \
  void clearStoredPath()                                                                                     \
  {                                                                                                          \
    selection_.clear();                                                                                      \
  }                                                                                                          \
  StringPath selectedKeys(const Key& key);                                                                   \
  bool selectByKeys(const StringPath& path, const Key& key);                                                 \
  void createTree(Window* window, CTreeCtrl* tree, const RECT& r, DWORD style,                               \
                  const std::function<void()>& fill, const std::function<void()>& finish);
