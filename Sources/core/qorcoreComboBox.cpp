#include "core/qorcoreComboBox.h"

#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiComboBox.h"

namespace qor {
namespace core {

ComboBox::ComboBox() = default;

ComboBox::ComboBox(const Rect& frame, const std::string& text)
{
  adopt(new pui::ComboBox(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height), text));
  if (container()->data)
    container()->data->entries = new ListEntryCache();
}

ComboBox::ComboBox(const ComboBox& other) : Widget(other) {}

ComboBox::~ComboBox()
{
  __IntEntryListCache::dropCacheOfLastHandle(container(), combo() != nullptr);
}

ComboBox& ComboBox::operator=(const ComboBox& other)
{
  shareContainer(other);
  return *this;
}

pui::ComboBox* ComboBox::combo() const
{
  return __IntEntryListCache::uiGlobals() ? platformAs<pui::ComboBox>() : nullptr;
}

ListEntryCache* ComboBox::cache() const
{
  return combo() && container()->data ? static_cast<ListEntryCache*>(container()->data->entries) : nullptr;
}

Widget* ComboBox::duplicate() const
{
  return new ComboBox(*this);
}

Widget* ComboBox::clone() const
{
  pui::ComboBox* source = combo();
  if (!source)
    return nullptr;
  auto* copy = dynamic_cast<pui::ComboBox*>(source->clone());
  copy->clearEntries(true);
  auto* handle = new ComboBox();
  handle->adopt(copy);
  if (!handle->container()->data)
    return handle;
  if (!handle->container()->data->entries)
    handle->container()->data->entries = new ListEntryCache();
  __IntEntryListCache::cloneEntries(cache(), [handle](const std::vector<ListEntry*>& fresh) { handle->setEntries(fresh); });
  return handle;
}

void ComboBox::update()
{
  pui::ComboBox* platform = combo();
  ListEntryCache* entries = cache();
  if (!platform || !entries)
    return;
  const std::string text = platform->currentText();
  platform->setEntries(__IntEntryListCache::records(*entries), false);
  Widget::update();
  platform->selectByText(text);
}

int32_t ComboBox::justification() const
{
  const int32_t justification = combo() ? combo()->justification() : 0;
  return justification >= 1 && justification <= 3 ? justification * 10 : 0;
}

void ComboBox::setJustification(int32_t code)
{
  if (pui::ComboBox* platform = combo())
    platform->setJustification(code == 20 ? 2 : code == 30 ? 3 : 1);
}

bool ComboBox::bold() const
{
  return combo() && combo()->bold();
}

void ComboBox::setBold(bool bold)
{
  if (pui::ComboBox* platform = combo())
    platform->setBold(bold);
}

bool ComboBox::italic() const
{
  return combo() && combo()->italic();
}

void ComboBox::setItalic(bool italic)
{
  if (pui::ComboBox* platform = combo())
    platform->setItalic(italic);
}

int32_t ComboBox::selectedIndex() const
{
  return combo() ? combo()->selectedIndex() : -1;
}

bool ComboBox::setSelectedIndex(int32_t index)
{
  return combo() && combo()->setSelectedIndex(index);
}

std::string ComboBox::selectedId() const
{
  return combo() ? combo()->selectedId() : std::string();
}

bool ComboBox::selectById(const std::string& id)
{
  return combo() && combo()->selectById(id);
}

std::string ComboBox::currentText() const
{
  return combo() ? combo()->currentText() : std::string();
}

bool ComboBox::selectByText(const std::string& text)
{
  return combo() && combo()->selectByText(text);
}

ListEntry* ComboBox::selectedEntry() const
{
  return __IntEntryListCache::selectedEntry(combo(), cache());
}

bool ComboBox::selectedUserData(void*& out) const
{
  return __IntEntryListCache::selectedUserData(combo(), cache(), out);
}

const ListEntryCache* ComboBox::entries() const
{
  return cache();
}

bool ComboBox::hasEntry(const std::string& id) const
{
  return combo() && combo()->hasEntry(id);
}

void ComboBox::setEntries(const std::vector<ListEntry*>& entries)
{
  __IntEntryListCache::setEntries(combo(), cache(), entries);
}

bool ComboBox::addEntry(const ListEntry& entry)
{
  return __IntEntryListCache::addEntry(combo(), cache(), entry);
}

bool ComboBox::removeLastEntry(ListEntry*& out)
{
  return __IntEntryListCache::removeLastEntry(combo(), cache(), out, false);
}

bool ComboBox::insertEntryAfter(const std::string& existingId, const ListEntry& entry)
{
  return __IntEntryListCache::insertEntryAfter(combo(), cache(), existingId, entry);
}

bool ComboBox::removeEntry(const std::string& id, ListEntry*& out)
{
  return __IntEntryListCache::removeEntry(combo(), cache(), id, out, false);
}

void ComboBox::clearEntries()
{
  __IntEntryListCache::clearEntries(combo(), cache());
}

void ComboBox::fireValueChanging()
{
  if (pui::ComboBox* platform = combo())
    platform->fireValueChanging();
}

Callback* ComboBox::valueChangingCallback() const
{
  return combo() ? clientCallback(combo()->valueChangingCallback()) : nullptr;
}

void ComboBox::setValueChangingCallback(const Callback& callback)
{
  if (pui::ComboBox* platform = combo())
    platform->setValueChangingCallback(platformCallback(&callback));
}

void ComboBox::fireValueChanged()
{
  if (pui::ComboBox* platform = combo())
    platform->fireValueChanged();
}

Callback* ComboBox::valueChangedCallback() const
{
  return combo() ? clientCallback(combo()->valueChangedCallback()) : nullptr;
}

void ComboBox::setValueChangedCallback(const Callback& callback)
{
  if (pui::ComboBox* platform = combo())
    platform->setValueChangedCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
