#pragma once
// A drawing's text compressed as it is made, for a file whose name ends in .svgz or .gz: the gzip form goes
// on to another output in pieces, so the text is never held whole, compressed or not.
#include "svg/Svg.h"

#include <memory>
#include <string>

namespace hostsim {

class GzipOutput : public Svg::Output
{
public:
  explicit GzipOutput(Svg::Output& into);
  ~GzipOutput() override;
  GzipOutput(const GzipOutput&) = delete;
  GzipOutput& operator=(const GzipOutput&) = delete;

  void write(const char* data, size_t size) override;
  // Ends the gzip stream; false when the compressor failed on the way.
  bool finish();

  // Whether a file of this name is saved compressed: it ends in .svgz or .gz, in any case.
  static bool wanted(const std::string& path);

private:
  struct Stream;
  bool deflateInto(const char* data, size_t size, bool last);
  Svg::Output& into_;
  std::unique_ptr<Stream> stream_;
  bool failed_ = false;
};

} // namespace hostsim
