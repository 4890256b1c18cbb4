// The shared record behind every client handle of one host art: the count of handles, the registry key,
// the implementation, the six facets and the text part.
#pragma once

#include "aip/qoraipArt.h"
#include "core/qorcoreArt.h"

#include <cstdint>

namespace qor {
namespace core {

// The text part: a record together with whether this part owns it. An owning one deletes its record
// (and with it the record's art object) when it goes; the host's art is not touched.

struct TextArt {
    TextArt(__IntArtData* record, bool owns) : art(record), ownsArt(owns) {}
    TextArt(const TextArt&) = delete;
    TextArt& operator=(const TextArt&) = delete;
    ~TextArt();

    __IntArtData* art = nullptr;
    bool ownsArt = false;
};

class __IntArtData {
public:
    __IntArtData() = default;
    __IntArtData(const __IntArtData&) = delete;
    __IntArtData& operator=(const __IntArtData&) = delete;
    virtual ~__IntArtData();

    // Builds the six facets and the text part (custom art, mask, mesh, path, placed, raster, text).
    void initFacets();
    void initHolderFacet();
    void releaseHolderFacet();

    int32_t count = 0;
    ArtHandle hostHandle = nullptr;
    // Whether the globals' registry took the record: another record may already stand for the handle.
    bool registered = false;
    aip::Art* impl = nullptr;
    Art::CustomArt* customArt = nullptr;
    Art::Mask* mask = nullptr;
    Art::Mesh* mesh = nullptr;
    Art::Path* path = nullptr;
    Art::PlacedArt* placed = nullptr;
    Art::Raster* raster = nullptr;
    TextArt* text = nullptr;
};

}  // namespace core
}  // namespace qor
