#include "core/qorcoreTextFrames.h"

#include "aip/qoraipArt.h"

namespace qor {
namespace core {

namespace qorcoreTextFrames_detail {

// A client frame of its own for the art the host gave for a frame (art to frame to art again): a new
// record holding the handle and a new art object for it.
std::unique_ptr<TextArt> frameOf(ArtHandle art)
{
  auto record = std::make_unique<__IntArtData>();
  record->hostHandle = art;
  record->impl = new aip::Art(art);
  return std::make_unique<TextArt>(record.release(), true);
}

}  // namespace qorcoreTextFrames_detail

std::vector<TextArt*> clientFrames(aip::WalkList<aip::TextArt>* list)
{
  aip::WalkListPtr<aip::TextArt> owned(list);
  std::vector<std::unique_ptr<TextArt>> made;
  if (owned)
    for (aip::TextArt* entry : *owned)
      if (entry)
        if (ArtHandle art = nullptr; aip::frameArt(*entry, art))
          made.push_back(qorcoreTextFrames_detail::frameOf(art));
  std::vector<TextArt*> out;
  for (std::unique_ptr<TextArt>& frame : made)
    out.push_back(frame.release());
  return out;
}

std::unique_ptr<TextArt> clientFrame(aip::TextArt* entry)
{
  // The text art (and its art object) goes before the client's frame is made.
  std::unique_ptr<aip::TextArt> owned(entry);
  ArtHandle art = nullptr;
  bool found = owned && aip::frameArt(*owned, art);
  owned.reset();
  return found ? qorcoreTextFrames_detail::frameOf(art) : nullptr;
}

}  // namespace core
}  // namespace qor
