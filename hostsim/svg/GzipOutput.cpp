/*
 * Compresses text to gzip as it is written and passes each compressed piece straight on to another
 * output through a 64 KB buffer, so neither form is held whole. The constructor opens the zlib
 * stream, write feeds each piece through deflateInto without flushing, and finish feeds an empty
 * last piece with Z_FINISH so the trailer gets written; finish belongs after the last write. A
 * failure to open, or a stream error, sets failed_: from then on input is dropped without a word
 * and finish returns false.
 */
#include "svg/GzipOutput.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <zlib.h>

namespace hostsim {

struct GzipOutput::Stream
{
  z_stream z{};
  bool open = false;
  char buffer[1 << 16];
};

GzipOutput::GzipOutput(Svg::Output& into) : into_(into), stream_(std::make_unique<Stream>())
{
  // 16 + the window bits: a gzip header and trailer around the deflated text, as .svgz readers expect.
  stream_->open = deflateInit2(&stream_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                               Z_DEFAULT_STRATEGY) == Z_OK;
  failed_ = !stream_->open;
}

GzipOutput::~GzipOutput()
{
  if (stream_->open)
    deflateEnd(&stream_->z);
}

bool GzipOutput::deflateInto(const char* data, size_t size, bool last)
{
  z_stream& z = stream_->z;
  while (!failed_) {
    // zlib counts in unsigned ints: a larger piece goes in parts.
    const size_t part = std::min<size_t>(size, UINT_MAX);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(part);
    // Z_FINISH goes only with the final part of the last call; for finish's empty input, that is
    // its single pass with size 0.
    const int flush = last && part == size ? Z_FINISH : Z_NO_FLUSH;
    int rc = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(stream_->buffer);
      z.avail_out = sizeof stream_->buffer;
      rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) {
        failed_ = true;
        return false;
      }
      if (const size_t made = sizeof stream_->buffer - z.avail_out)
        into_.write(stream_->buffer, made);
    } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    data += part;
    size -= part;
    if (size == 0)
      return true;
  }
  return false;
}

void GzipOutput::write(const char* data, size_t size)
{
  if (size > 0)
    deflateInto(data, size, false);
}

bool GzipOutput::finish()
{
  return deflateInto("", 0, true) && !failed_;
}

bool GzipOutput::wanted(const std::string& path)
{
  for (const std::string suffix : {".svgz", ".gz"}) {
    const size_t n = suffix.size();
    if (path.size() >= n &&
        std::equal(suffix.begin(), suffix.end(), path.end() - std::ptrdiff_t(n),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
      return true;
  }
  return false;
}

} // namespace hostsim
