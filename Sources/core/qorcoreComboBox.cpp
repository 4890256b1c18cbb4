/*
 * Implements the client combo box handle: an editable field whose calls are forwarded to the
 * platform combo box, with a list-entry cache that only the frame constructor provides. Entry
 * calls go through the list cache helpers. Justification is translated between the client codes
 * 10, 20 and 30 and the platform values 1 to 3. On update, the field's text is kept rather than
 * the selected id.
 */
#include "core/qorcoreComboBox.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiComboBox.h"

namespace qor {
namespace core {

ComboBox::ComboBox() = default;

ComboBox::ComboBox(const Rect& frame, const std::string& text)
{
  adoptNew([&] {
    return new pui::ComboBox(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height),
                             text);
  });
  // The entry cache is given only here, so default-built handles have no cache.
  giveEntryCache<ListEntryCache>(*this);
}

ComboBox::ComboBox(const ComboBox& other) = default;

QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(ComboBox, pui::ComboBox, ListEntry, ListEntryCache, ListEntryCache)
QOR_CORE_SINGLE_COLUMN_LIST_MEMBERS(ComboBox, false)

// The field keeps its text rather than the selected id.
void ComboBox::update()
{
  // The first lambda reads the field's current text, and the second puts it back by selecting by
  // that text. Typed text that matches no entry therefore depends on what selectByText does with
  // it.
  resyncEntryList(
      view(), cache(), [](pui::ComboBox& platform) { return platform.currentText(); },
      [](pui::ComboBox& platform, const std::string& text) { platform.selectByText(text); },
      [this] { Widget::update(); });
}

int32_t ComboBox::justification() const
{
  const int32_t justification = view() ? view()->justification() : 0;
  // Platform values 1, 2 and 3 become 10, 20 and 30; for example, 2 reads as 20. Any other value,
  // including the 0 used without a platform widget, reads as 0.
  return justification >= 1 && justification <= 3 ? justification * 10 : 0;
}

void ComboBox::setJustification(int32_t code)
{
  if (pui::ComboBox* platform = view())
    platform->setJustification(code == 20 ? 2 : code == 30 ? 3 : 1);
}

bool ComboBox::bold() const
{
  return view() && view()->bold();
}

void ComboBox::setBold(bool bold)
{
  if (pui::ComboBox* platform = view())
    platform->setBold(bold);
}

bool ComboBox::italic() const
{
  return view() && view()->italic();
}

void ComboBox::setItalic(bool italic)
{
  if (pui::ComboBox* platform = view())
    platform->setItalic(italic);
}

void ComboBox::setEntries(const std::vector<ListEntry*>& entries)
{
  // Entry setting and clearing use the list cache's static helpers, which update the platform view
  // and the cache together.
  __IntEntryListCache::setEntries(view(), cache(), entries);
}

void ComboBox::clearEntries()
{
  __IntEntryListCache::clearEntries(view(), cache());
}

void ComboBox::fireValueChanging()
{
  if (pui::ComboBox* platform = view())
    platform->fireValueChanging();
}

Callback* ComboBox::valueChangingCallback() const
{
  // Null without a platform widget; otherwise the platform callback is mapped back to its client
  // form.
  return view() ? clientCallback(view()->valueChangingCallback()) : nullptr;
}

void ComboBox::setValueChangingCallback(const Callback& callback)
{
  if (pui::ComboBox* platform = view())
    platform->setValueChangingCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
