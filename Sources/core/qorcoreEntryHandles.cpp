/*
 * Converts an image-id set between the core and platform entry types by copying each of the
 * ImageIDs::count slots in order.
 */
#include "core/qorcoreEntryHandles.h"

namespace qor {
namespace core {

pui::EntryImageIds toEntryImageIds(const ImageIDs& ids)
{
  pui::EntryImageIds out;
  for (int i = 0; i < ImageIDs::count; ++i)
    out.ids[i] = ids.ids[i];
  return out;
}

ImageIDs fromEntryImageIds(const pui::EntryImageIds& ids)
{
  ImageIDs out;
  for (int i = 0; i < ImageIDs::count; ++i)
    out.ids[i] = ids.ids[i];
  return out;
}

}  // namespace core
}  // namespace qor
