#include "aip/qoraipTextTabStop.h"

#include <vector>

#include "aip/qoraipHostStrings.h"

namespace qor {
namespace aip {

std::string TextTabStop::getTabStopAttribute9() const
{
  std::vector<char16_t> buffer(512, 0);
  wrapper_.getTabStopAttribute9(buffer.data(), 511);
  return hostStringToUtf8(ai::HostUnicodeString(buffer.data()));
}

// Every UTF-16 unit of the text is passed: the host's length counts characters, and a character beyond
// the plane of 16-bit characters takes two units, so a copy of that many units would cut the text.
void TextTabStop::setTabStopAttribute9(const std::string& utf8)
{
  std::u16string text = utf8ToHostString(utf8).toWString();
  wrapper_.setTabStopAttribute9(text.c_str());
}

std::string TextTabStop::getTabStopAttribute11() const
{
  char16_t text[2] = {wrapper_.getTabStopAttribute11(), 0};
  return hostStringToUtf8(ai::HostUnicodeString(text));
}

void TextTabStop::setTabStopAttribute11(const std::string& utf8)
{
  if (utf8.empty())
    return;
  std::u16string text = utf8ToHostString(utf8).toWString();
  if (!text.empty())
    wrapper_.setTabStopAttribute11(text[0]);
}

void TextTabStopSet::add(const TextTabStop* stop)
{
  if (stop)
    wrapper_.add(stop->ateTabStop());
}

TextTabStop* TextTabStopSet::item(int32_t index) const
{
  if (index < 0 || index >= size())
    return nullptr;
  ATE::ITabStop stop = wrapper_.item(index);
  return stop.isNull() ? nullptr : TextTabStop::getTextTabStop(stop.ref());
}

void TextTabStopSet::remove(int32_t index)
{
  if (index >= 0 && index < size())
    wrapper_.remove(index);
}

}  // namespace aip
}  // namespace qor
