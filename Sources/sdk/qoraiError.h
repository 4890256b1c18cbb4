// The exception every failing host call of the SDK wrappers becomes: a host error code.
#pragma once

#include <cstdint>
#include <exception>

#include "hostapi/HostTypes.h"

namespace ai {

class Error : public std::exception
{
public:
  explicit Error(int32_t code) : code(code) {}
  int32_t code;
};

// Block allocation failure: the characters of "MEM!" read as a little-endian 32-bit integer, so the
// code's bytes in memory spell the text.
constexpr int32_t kOutOfMemoryErr = int32_t(uint32_t('M') | uint32_t('E') << 8 | uint32_t('M') << 16 | uint32_t('!') << 24);

inline void throwIfError(int32_t code)
{
  if (code != 0)
    throw Error(code);
}

}  // namespace ai
