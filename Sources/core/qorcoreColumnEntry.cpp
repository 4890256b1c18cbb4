/*
 * Implements ColumnEntry and TreeColumnEntry as handles onto shared, reference-counted containers
 * whose data owns a platform record, registered in a CoreGlobals registry. Writes pass the cells
 * through toLists, which splits each EntryValue into parallel text, image-id and SVG-id lists.
 * Reads pass through fromLists, which rebuilds one value per position, preferring SVG ids, then
 * image ids, then text. Copies share the container and add to its count, while release and
 * assignment go through the shared-container helpers with the matching registry. Tree entries also
 * keep heap handles to their children in the container data.
 */
#include "core/qorcoreColumnEntry.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreEntryHandles.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcoreColumnEntry_detail {

uint32_t& columnCounter()
{
  // This static starts at 0, so the first column container gets id 1. Each container construction
  // and each handle copy increments it, so container ids can skip numbers. Being unsigned, it
  // wraps after its maximum.
  static uint32_t value = 0;
  return value;
}

uint32_t& treeColumnCounter()
{
  // This is the same kind of counter as columnCounter, but kept separately for tree-column
  // containers.
  static uint32_t value = 0;
  return value;
}

// The three per-column lists of a set of values, side by side; values of another type add nothing.
struct Lists
{
  pui::ColumnTexts texts;
  pui::ColumnImageIds images;
  pui::ColumnSvgIds svgs;
  // Set when any value holds SVG ids. The constructors use it to choose between the SVG and the
  // image form of the record.
  bool anySvg = false;
};

Lists toLists(const EntryValues& values)
{
  Lists lists;
  // Every accepted value adds one element to all three lists, so they stay equal in length. The
  // slots a value does not use hold default-constructed entries and empty text.
  for (const EntryValue& value : values) {
    pui::EntryImageIds images;
    pui::EntrySvgIds svgs;
    std::string text;
    switch (value.type()) {
    case EntryValue::TextType:
      text = value.text();
      break;
    case EntryValue::ImageIDsType:
      images = toEntryImageIds(value.imageIDs());
      break;
    case EntryValue::SVGIDsType:
      svgs = pui::EntrySvgIds{value.svgIDs().light, value.svgIDs().dark};
      lists.anySvg = true;
      break;
    default:
      // Any other type is skipped before the pushes, so later values move up one position. For
      // example, [text "a", other, SVG] gives lists of length 2.
      continue;
    }
    lists.texts.push_back(text);
    lists.images.push_back(images);
    lists.svgs.push_back(svgs);
  }
  return lists;
}

EntryValues fromLists(const pui::ColumnTexts& texts, const pui::ColumnImageIds& images, const pui::ColumnSvgIds& svgs)
{
  EntryValues values;
  size_t t = 0, i = 0, s = 0;
  // The three indices advance together, each step taking one element from every list that still
  // has one, so lists of unequal length are still walked to the end.
  while (t < texts.size() || i < images.size() || s < svgs.size()) {
    bool emitted = false;
    if (s < svgs.size()) {
      const pui::EntrySvgIds pair = svgs[s++];
      // A present SVG pair takes priority, but the image and text slots at this position are still
      // consumed.
      if (pair.present()) {
        values.emplace_back(SVGIDs(pair.light, pair.dark));
        emitted = true;
      }
    }
    if (i < images.size()) {
      const pui::EntryImageIds set = images[i++];
      // Image ids are used only when no SVG was emitted and they are present.
      if (!emitted && set.present()) {
        values.emplace_back(fromEntryImageIds(set));
        emitted = true;
      }
    }
    if (t < texts.size()) {
      const std::string text = texts[t++];
      // Text is the fallback even when empty. An image or SVG value whose ids are not present
      // therefore reads back as empty text. For example, texts ["a","b"], images [none, set] and
      // svgs [none, none] give ["a", images].
      if (!emitted)
        values.emplace_back(text);
    }
  }
  return values;
}
}  // namespace qorcoreColumnEntry_detail

using qorcoreColumnEntry_detail::Lists;

// Column entries.

__IntColumnEntryData::~__IntColumnEntryData()
{
  // This data object owns the record and frees it exactly once, because copying is deleted.
  delete record;
}

__IntColumnEntryContainer::__IntColumnEntryContainer() : id(++qorcoreColumnEntry_detail::columnCounter()) {}

__IntColumnEntryContainer::~__IntColumnEntryContainer()
{
  // Deleting the data also deletes the record it owns.
  delete data;
}

ColumnEntry::ColumnEntry(const std::string& id, const EntryValues& values, const UserDataList& userData, bool enabled)
    : container_(new __IntColumnEntryContainer())
{
  CoreGlobals* globals = handleGlobals();
  // With an empty id or no globals, the container keeps its null data, and the entry stays empty
  // from the start.
  if (id.empty() || !globals)
    return;
  const Lists lists = qorcoreColumnEntry_detail::toLists(values);
  // The record gets only one id list: the SVG list if any value is SVG, the image list otherwise.
  // So [image, SVG] stores no image ids, and the image value reads back as empty text. The record
  // is built enabled, and the requested flag is applied on the next line.
  auto* record = lists.anySvg ? new pui::ColumnEntryData(id, lists.texts, lists.svgs, userData, true)
                              : new pui::ColumnEntryData(id, lists.texts, lists.images, userData, true);
  record->setEnabled(enabled);
  registerSharedContainer(*globals, *container_, new __IntColumnEntryData(record),
                          &CoreGlobals::columnEntryRegistry);
}

ColumnEntry::ColumnEntry(const ColumnEntry& other) : container_(other.container_)
{
  // A copy uses up the next id like every construction, though it shares the other's container.
  ++qorcoreColumnEntry_detail::columnCounter();
  // The copy becomes one more owner of the shared container.
  ++container_->refCount;
}

ColumnEntry::~ColumnEntry()
{
  release();
}

void ColumnEntry::release()
{
  releaseSharedContainer(container_, &CoreGlobals::columnEntryRegistry);
}

ColumnEntry& ColumnEntry::operator=(const ColumnEntry& other)
{
  // Self-assignment is skipped, so the container is never released and re-shared with itself.
  if (&other != this)
    shareSharedContainer(container_, other.container_, &CoreGlobals::columnEntryRegistry);
  return *this;
}

pui::ColumnEntryData* ColumnEntry::record() const
{
  return entryRecord(container_);
}

bool ColumnEntry::isEmpty() const
{
  return !record();
}

std::string ColumnEntry::id() const
{
  return record() ? record()->id() : std::string();
}

void ColumnEntry::setId(const std::string& id)
{
  if (record())
    record()->setId(id);
}

EntryValues ColumnEntry::values() const
{
  pui::ColumnEntryData* r = record();
  // An empty entry returns an empty list.
  return r ? qorcoreColumnEntry_detail::fromLists(r->texts(), r->imageIds(), r->svgIds()) : EntryValues();
}

void ColumnEntry::setValues(const EntryValues& values)
{
  if (pui::ColumnEntryData* r = record()) {
    // Unlike the constructor, setValues writes all three lists, so image and SVG ids can coexist
    // after it.
    const Lists lists = qorcoreColumnEntry_detail::toLists(values);
    r->setTexts(lists.texts);
    r->setImageIds(lists.images);
    r->setSvgIds(lists.svgs);
  }
}

bool ColumnEntry::isEnabled() const
{
  return record() && record()->enabled();
}

void ColumnEntry::setEnabled(bool enabled)
{
  if (record())
    record()->setEnabled(enabled);
}

UserDataList ColumnEntry::userData() const
{
  return record() ? record()->userData() : UserDataList();
}

void ColumnEntry::setUserData(const UserDataList& data)
{
  if (record())
    record()->setUserData(data);
}

bool ColumnEntry::operator==(const ColumnEntry& other) const
{
  // Equality is decided by sameSharedContainer on the two containers, not by comparing ids or
  // values.
  return sameSharedContainer(container_, other.container_);
}

bool ColumnEntry::operator!=(const ColumnEntry& other) const
{
  return !(*this == other);
}

pui::ColumnEntryData* columnEntryData(const ColumnEntry& entry)
{
  return entry.record();
}

// Tree-column entries.

__IntTreeColumnEntryData::~__IntTreeColumnEntryData()
{
  for (TreeColumnEntry* child : children)
    delete child;
  children.clear();
  if (record) {
    // The record's own child list is emptied before it is deleted, so the record is freed without
    // the child records. Those stay with the child handles deleted above.
    record->children()->clear();
    delete record;
  }
}

__IntTreeColumnEntryContainer::__IntTreeColumnEntryContainer() : id(++qorcoreColumnEntry_detail::treeColumnCounter()) {}

__IntTreeColumnEntryContainer::~__IntTreeColumnEntryContainer()
{
  delete data;
}

TreeColumnEntry::TreeColumnEntry(const std::string& id, const EntryValues& values, const UserDataList& userData,
                                 bool enabled, bool expanded)
    : container_(new __IntTreeColumnEntryContainer())
{
  CoreGlobals* globals = handleGlobals();
  if (id.empty() || !globals)
    return;
  const Lists lists = qorcoreColumnEntry_detail::toLists(values);
  // This picks between the SVG and image record forms in the same way as ColumnEntry. Here the
  // requested enabled flag is already passed to the constructor, and setEnabled repeats it.
  auto* record = lists.anySvg
                     ? new pui::TreeColumnEntryData(id, lists.texts, lists.svgs, userData, enabled, expanded)
                     : new pui::TreeColumnEntryData(id, lists.texts, lists.images, userData, enabled, expanded);
  record->setEnabled(enabled);
  registerSharedContainer(*globals, *container_, new __IntTreeColumnEntryData(record),
                          &CoreGlobals::treeColumnEntryRegistry);
}

TreeColumnEntry::TreeColumnEntry(const TreeColumnEntry& other) : container_(other.container_)
{
  // A copy uses up the next id like every construction, though it shares the other's container.
  ++qorcoreColumnEntry_detail::treeColumnCounter();
  ++container_->refCount;
}

TreeColumnEntry::~TreeColumnEntry()
{
  release();
}

void TreeColumnEntry::release()
{
  releaseSharedContainer(container_, &CoreGlobals::treeColumnEntryRegistry);
}

TreeColumnEntry& TreeColumnEntry::operator=(const TreeColumnEntry& other)
{
  if (&other != this)
    shareSharedContainer(container_, other.container_, &CoreGlobals::treeColumnEntryRegistry);
  return *this;
}

pui::TreeColumnEntryData* TreeColumnEntry::record() const
{
  return entryRecord(container_);
}

bool TreeColumnEntry::isEmpty() const
{
  return !record();
}

std::string TreeColumnEntry::id() const
{
  return record() ? record()->id() : std::string();
}

void TreeColumnEntry::setId(const std::string& id)
{
  if (record())
    record()->setId(id);
}

EntryValues TreeColumnEntry::values() const
{
  pui::TreeColumnEntryData* r = record();
  return r ? qorcoreColumnEntry_detail::fromLists(r->texts(), r->imageIds(), r->svgIds()) : EntryValues();
}

void TreeColumnEntry::setValues(const EntryValues& values)
{
  if (pui::TreeColumnEntryData* r = record()) {
    const Lists lists = qorcoreColumnEntry_detail::toLists(values);
    r->setTexts(lists.texts);
    r->setImageIds(lists.images);
    r->setSvgIds(lists.svgs);
  }
}

bool TreeColumnEntry::isEnabled() const
{
  return record() && record()->enabled();
}

void TreeColumnEntry::setEnabled(bool enabled)
{
  if (record())
    record()->setEnabled(enabled);
}

bool TreeColumnEntry::isExpanded() const
{
  return record() && record()->expanded();
}

void TreeColumnEntry::setExpanded(bool expanded)
{
  if (record())
    record()->setExpanded(expanded);
}

UserDataList TreeColumnEntry::userData() const
{
  return record() ? record()->userData() : UserDataList();
}

void TreeColumnEntry::setUserData(const UserDataList& data)
{
  if (record())
    record()->setUserData(data);
}

int32_t TreeColumnEntry::childCount() const
{
  // The count comes from the handle's own child vector, not from the record's child list.
  return record() ? static_cast<int32_t>(container_->data->children.size()) : 0;
}

TreeColumnEntry* TreeColumnEntry::childAt(int32_t index) const
{
  return record() ? entryChildAt(container_->data->children, index) : nullptr;
}

bool TreeColumnEntry::pushChild(const TreeColumnEntry& child)
{
  if (!record() || !child.record())
    return false;
  // The parent stores a new heap handle that shares the child's container and is deleted with this
  // data. Later changes through the child handle are therefore visible from the parent. Pushing
  // onto an empty entry, or pushing an empty child, returns false.
  container_->data->children.push_back(new TreeColumnEntry(child));
  return true;
}

bool TreeColumnEntry::popChild(TreeColumnEntry& out)
{
  // An empty entry always fails, and out is left to popEntryChild otherwise.
  return record() && popEntryChild(container_->data->children, *container_->data->record, out);
}

bool TreeColumnEntry::operator==(const TreeColumnEntry& other) const
{
  return sameSharedContainer(container_, other.container_);
}

bool TreeColumnEntry::operator!=(const TreeColumnEntry& other) const
{
  return !(*this == other);
}

}  // namespace core
}  // namespace qor
