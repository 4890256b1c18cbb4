/*
 * Fills the ten-slot id arrays of the image-id types, leaving every slot that is not given a value
 * at 0.
 */
#include "core/qorcoreImageIDs.h"

namespace qor {
namespace core {

ImageIDs::ImageIDs() : ids{} {}

// Slots 3, 4, 8 and 9 (scales 3 and 4) are set to 0. For example, arguments 1 through 6 give
// {1,2,3,0,0,4,5,6,0,0}.
ImageIDs::ImageIDs(uint16_t light1, uint16_t light15, uint16_t light2, uint16_t dark1, uint16_t dark15,
                   uint16_t dark2)
    : ids{light1, light15, light2, 0, 0, dark1, dark15, dark2, 0, 0}
{
}

ImageIDs::ImageIDs(uint16_t light1, uint16_t light15, uint16_t light2, uint16_t light3, uint16_t light4,
                   uint16_t dark1, uint16_t dark15, uint16_t dark2, uint16_t dark3, uint16_t dark4)
    : ids{light1, light15, light2, light3, light4, dark1, dark15, dark2, dark3, dark4}
{
}

ImageIDs::~ImageIDs() = default;

ImageWithRolloverIDs::ImageWithRolloverIDs() : rolloverIds{} {}

// Only slot 0 (light, scale 1) and slot 5 (dark, scale 1) are filled in each array. For example,
// (1,2,3,4) gives ids {1,0,0,0,0,3,0,0,0,0} and rolloverIds {2,0,0,0,0,4,0,0,0,0}.
ImageWithRolloverIDs::ImageWithRolloverIDs(uint16_t normalLight, uint16_t rolloverLight, uint16_t normalDark,
                                           uint16_t rolloverDark)
    : ImageIDs(normalLight, 0, 0, 0, 0, normalDark, 0, 0, 0, 0),
      rolloverIds{rolloverLight, 0, 0, 0, 0, rolloverDark, 0, 0, 0, 0}
{
}

ImageWithRolloverIDs::~ImageWithRolloverIDs() = default;

}  // namespace core
}  // namespace qor
