#include "pui/qorpuiGdiPlusBitmap.h"

#include <cstring>

#include "aip/qoraipBasePlugin.h"
#include "win/GdiPlus.h"

namespace qor {
namespace pui {

CGdiPlusBitmap::~CGdiPlusBitmap()
{
  delete bitmap;
}

CGdiPlusBitmapResource::~CGdiPlusBitmapResource()
{
  // The bitmap reads from the block's stream: it goes first.
  delete bitmap;
  bitmap = nullptr;
  freeBuffer();
}

void CGdiPlusBitmapResource::freeBuffer()
{
  if (!buffer)
    return;
  GlobalUnlock(buffer);
  GlobalFree(buffer);
  buffer = nullptr;
}

bool CGdiPlusBitmapResource::loadFromMemory(const char* bytes, uint32_t size)
{
  delete bitmap;
  bitmap = nullptr;
  freeBuffer();
  if (size == 0 || !bytes)
    return false;
  buffer = GlobalAlloc(GMEM_MOVEABLE, size);
  void* block = buffer ? GlobalLock(buffer) : nullptr;
  if (!block) {
    if (buffer)
      GlobalFree(buffer);
    buffer = nullptr;
    return false;
  }
  std::memcpy(block, bytes, size);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(buffer, FALSE, &stream) != S_OK || !stream) {
    freeBuffer();
    return false;
  }
  auto* decoded = new Gdiplus::Bitmap(stream, FALSE);
  stream->Release();
  if (decoded->GetLastStatus() != Gdiplus::Ok) {
    delete decoded;
    freeBuffer();
    return false;
  }
  // The block stays locked while the bitmap lives.
  bitmap = decoded;
  return true;
}

bool loadPngResource(uint16_t id, CGdiPlusBitmapResource* bitmap)
{
  aip::BasePlugin* plugin = aip::BasePlugin::instance();
  if (id == 0 || !bitmap || !plugin)
    return false;
  char* bytes = nullptr;
  int32_t size = 0;
  if (!plugin->loadResourceById(int32_t(0x504E4749), int16_t(id), &bytes, &size))  // "PNGI"
    return false;
  // A resource that does not decode is a failure, not an empty success: painters then draw nothing.
  const bool loaded = bitmap->loadFromMemory(bytes, uint32_t(size));
  delete[] bytes;
  return loaded;
}

}  // namespace pui
}  // namespace qor
