#pragma once
// An FNV-1a digest of what the program holds of an object, taken when it is read and again when it is
// saved: equal digests say the object is as it was read.
#include <cstddef>
#include <cstdint>

namespace hostsim {

struct Digest
{
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, size_t n)
  {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
      h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T> void value(const T& v) { bytes(&v, sizeof v); }
  // A string or a list of plain values, its length first, so that two lists never run together.
  template <class S> void text(const S& s)
  {
    value(s.size());
    bytes(s.data(), s.size() * sizeof(s[0]));
  }
};

} // namespace hostsim
