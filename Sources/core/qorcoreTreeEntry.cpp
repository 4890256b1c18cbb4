/*
 * Implements the tree-entry handle: each handle points at a reference-counted container,
 * registered with the globals' tree entry registry, whose data holds the platform record and owned
 * child handles. The constructor builds a record for the value's kind and registers a new
 * container; copying, assignment, release and equality go through the shared container helpers.
 * Accessors forward to the record and return neutral values when there is none.
 */
#include "core/qorcoreTreeEntry.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreEntryHandles.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiTreeEntryData.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcoreTreeEntry_detail {

// Incremented by every container construction and every handle copy, so ids start at 1 and are not
// consecutive per container.
uint32_t& counter()
{
  static uint32_t value = 0;
  return value;
}

}  // namespace qorcoreTreeEntry_detail

__IntTreeEntryData::~__IntTreeEntryData()
{
  for (TreeEntry* child : children)
    delete child;
  children.clear();
  if (record) {
    record->children()->clear();
    delete record;
  }
}

__IntTreeEntryContainer::__IntTreeEntryContainer() : id(++qorcoreTreeEntry_detail::counter()) {}

__IntTreeEntryContainer::~__IntTreeEntryContainer()
{
  delete data;
}

TreeEntry::TreeEntry(const std::string& id, const EntryValue& value, void* userData, bool enabled, bool expanded)
    : container_(new __IntTreeEntryContainer())
{
  CoreGlobals* globals = handleGlobals();
  // An empty id or missing globals leaves the new container with no data.
  if (id.empty() || !globals)
    return;
  pui::TreeEntryData<void*>* record = nullptr;
  switch (value.type()) {
  case EntryValue::TextType:
    record = new pui::TreeEntryData<void*>(id, value.text(), userData, true, false);
    break;
  case EntryValue::ImageIDsType:
    record = new pui::TreeEntryData<void*>(id, toEntryImageIds(value.imageIDs()), userData,
                                           true, false);
    break;
  case EntryValue::SVGIDsType:
    record = new pui::TreeEntryData<void*>(id, pui::EntrySvgIds{value.svgIDs().light, value.svgIDs().dark},
                                           userData, true, false);
    break;
  // Any other value type also leaves the container with no data.
  default:
    return;
  }
  // Every case builds the record enabled and collapsed; the requested flags are applied here.
  record->setEnabled(enabled);
  record->setExpanded(expanded);
  registerSharedContainer(*globals, *container_, new __IntTreeEntryData(record),
                          &CoreGlobals::treeEntryRegistry);
}

TreeEntry::TreeEntry(const TreeEntry& other) : container_(other.container_)
{
  // A copy uses up the next id like every construction, though it shares the other's container.
  ++qorcoreTreeEntry_detail::counter();
  ++container_->refCount;
}

TreeEntry::~TreeEntry()
{
  release();
}

void TreeEntry::release()
{
  releaseSharedContainer(container_, &CoreGlobals::treeEntryRegistry);
}

TreeEntry& TreeEntry::operator=(const TreeEntry& other)
{
  // Self-assignment is skipped so the helper never releases and reshares the same container.
  if (&other != this)
    shareSharedContainer(container_, other.container_, &CoreGlobals::treeEntryRegistry);
  return *this;
}

pui::TreeEntryData<void*>* TreeEntry::record() const
{
  return entryRecord(container_);
}

bool TreeEntry::isEmpty() const
{
  return !record();
}

std::string TreeEntry::id() const
{
  return record() ? record()->id() : std::string();
}

void TreeEntry::setId(const std::string& id)
{
  if (record())
    record()->setId(id);
}

EntryValue TreeEntry::value() const
{
  pui::TreeEntryData<void*>* r = record();
  // An empty handle reads as an empty text value.
  if (!r)
    return EntryValue(std::string());
  // Read back by priority, SVG ids, then image ids, then text; since setValue writes only its own
  // part, writing text over an SVG entry still reads back as SVG.
  if (r->svgIds().present())
    return EntryValue(SVGIDs(r->svgIds().light, r->svgIds().dark));
  if (r->imageIds().present())
    return EntryValue(fromEntryImageIds(r->imageIds()));
  return EntryValue(r->text());
}

void TreeEntry::setValue(const EntryValue& value)
{
  pui::TreeEntryData<void*>* r = record();
  if (!r)
    return;
  if (value.type() == EntryValue::TextType)
    r->setText(value.text());
  else if (value.type() == EntryValue::ImageIDsType)
    r->setImageIds(toEntryImageIds(value.imageIDs()));
  else if (value.type() == EntryValue::SVGIDsType)
    r->setSvgIds(pui::EntrySvgIds{value.svgIDs().light, value.svgIDs().dark});
}

bool TreeEntry::isEnabled() const
{
  return record() && record()->enabled();
}

void TreeEntry::setEnabled(bool enabled)
{
  if (record())
    record()->setEnabled(enabled);
}

bool TreeEntry::isExpanded() const
{
  return record() && record()->expanded();
}

void TreeEntry::setExpanded(bool expanded)
{
  if (record())
    record()->setExpanded(expanded);
}

void* TreeEntry::userData() const
{
  return record() ? record()->userData() : nullptr;
}

void TreeEntry::setUserData(void* data)
{
  if (record())
    record()->setUserData(data);
}

int32_t TreeEntry::childCount() const
{
  // Counts the child handles held in the container, not the record's linked children.
  return record() ? static_cast<int32_t>(container_->data->children.size()) : 0;
}

TreeEntry* TreeEntry::childAt(int32_t index) const
{
  return record() ? entryChildAt(container_->data->children, index) : nullptr;
}

bool TreeEntry::pushChild(const TreeEntry& child)
{
  if (!record() || !child.record())
    return false;
  // The stored handle shares the child's container, so later changes to the child show through the
  // parent, and the parent's data deletes this handle when it is destroyed.
  container_->data->children.push_back(new TreeEntry(child));
  return true;
}

bool TreeEntry::popChild(TreeEntry& out)
{
  return record() && popEntryChild(container_->data->children, *container_->data->record, out);
}

bool TreeEntry::operator==(const TreeEntry& other) const
{
  // Decided by the containers through the shared helper, not by id or value.
  return sameSharedContainer(container_, other.container_);
}

bool TreeEntry::operator!=(const TreeEntry& other) const
{
  return !(*this == other);
}

pui::TreeEntryData<void*>* treeEntryData(const TreeEntry& entry)
{
  // Null for a handle whose record() is null.
  return dynamic_cast<pui::TreeEntryData<void*>*>(static_cast<pui::BaseTreeEntryData*>(entry.record()));
}

}  // namespace core
}  // namespace qor
