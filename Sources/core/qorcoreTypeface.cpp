/*
 * Wraps a host typeface key in a record that each handle owns, and answers questions about it
 * through the host font suite. The constructor acquires the suite so that later queries can reach
 * it. Each query first checks for an empty handle and a missing suite, and turns a host failure
 * into -1, an empty string or a null font.
 */
#include "core/qorcoreTypeface.h"

#include "aip/qoraipFont.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipSuitePointers.h"
#include "core/qorcoreFont.h"

namespace qor {
namespace core {

Typeface::Typeface(TypefaceKey key) : data(new __IntTypefaceData)
{
  aip::acquireFontSuite();
  data->key = key;
}

Typeface::~Typeface()
{
  delete data;
}

Typeface& Typeface::operator=(const Typeface& other)
{
  if (!data)
    data = new __IntTypefaceData;
  data->key = other.key();
  return *this;
}

bool Typeface::isEmpty() const
{
  return !data || !data->key;
}
TypefaceKey Typeface::key() const
{
  return data ? data->key : nullptr;
}

bool Typeface::operator==(const Typeface& other) const
{
  // Two handles without records are equal; a handle with a record never equals one without, even
  // when its key is null.
  if (!data)
    return !other.data;
  return other.data && data->key == other.data->key;
}

bool Typeface::operator!=(const Typeface& other) const
{
  return !(*this == other);
}

// -1 on a host error.
int32_t Typeface::styleCount() const
{
  int32_t count = 0;
  if (isEmpty() || !aip::fontSuite || aip::fontSuite->countTypefaceStyles(data->key, &count) != 0)
    return -1;
  return count;
}

std::unique_ptr<Font> Typeface::font(int32_t style) const
{
  if (isEmpty())
    return nullptr;
  FontKey key = nullptr;
  if (!aip::fontSuite || aip::fontSuite->getTypefaceStyleFont(data->key, style, &key) != 0 || !key)
    return nullptr;
  aip::Font* found = aip::Font::getOrCreate(key);
  if (!found)
    return nullptr;
  auto handle = std::make_unique<Font>(found);
  // The local reference from getOrCreate is dropped only after the handle has been built over that
  // wrapper.
  found->release();
  return handle;
}

// "" on a host error.
std::string Typeface::name() const
{
  if (isEmpty() || !aip::fontSuite)
    return std::string();
  ::ai::HostUnicodeString hostName;
  if (aip::fontSuite->getTypefaceName(data->key, hostName.resetAndGetAddress()) != 0)
    return std::string();
  return aip::hostStringToUtf8(hostName);
}

} // namespace core
} // namespace qor
