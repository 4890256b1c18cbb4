#include "core/qorcoreComboBox.h"

#include "core/qorcoreEntriesHandleImpl.h"
#include "pui/qorpuiComboBox.h"

namespace qor {
namespace core {

template class __IntEntriesHandle<ComboBox, pui::ComboBox, ListEntry>;
template class __IntEntryListHandle<ComboBox, pui::ComboBox, ListEntry>;
template class __IntSingleColumnHandle<ComboBox, pui::ComboBox>;

ComboBox::ComboBox() = default;

ComboBox::ComboBox(const Rect& frame, const std::string& text)
{
  adoptWithCache(
      new pui::ComboBox(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height), text));
}

ComboBox::ComboBox(const ComboBox& other) = default;

ComboBox::~ComboBox() = default;

ComboBox& ComboBox::operator=(const ComboBox& other)
{
  return assignShared(other);
}

ComboBox& ComboBox::assignShared(const ComboBox& other)
{
  Shared::assignShared(other);
  return *this;
}

void ComboBox::update()
{
  resync([](pui::ComboBox& platform) { return platform.currentText(); },
         [](pui::ComboBox& platform, const std::string& text) { platform.selectByText(text); });
}

int32_t ComboBox::justification() const
{
  const int32_t justification = view() ? view()->justification() : 0;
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

void ComboBox::fireValueChanging()
{
  if (pui::ComboBox* platform = view())
    platform->fireValueChanging();
}

Callback* ComboBox::valueChangingCallback() const
{
  return view() ? clientCallback(view()->valueChangingCallback()) : nullptr;
}

void ComboBox::setValueChangingCallback(const Callback& callback)
{
  if (pui::ComboBox* platform = view())
    platform->setValueChangingCallback(platformCallback(&callback));
}

}  // namespace core
}  // namespace qor
