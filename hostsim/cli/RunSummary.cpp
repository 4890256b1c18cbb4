#include "cli/RunSummary.h"

#include "cli/PrintedName.h"
#include "document/Document.h"
#include "document/Workspace.h"

#include <cstring>
#include <utility>

namespace hostsim {

namespace hostsimRunSummary_detail {

void mix(uint64_t& hash, uint64_t value)
{
  hash = (hash ^ value) * 0x100000001b3ull;
}

void mix(uint64_t& hash, double value)
{
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  mix(hash, bits);
}

std::string plural(size_t n, const char* one, const char* many)
{
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace hostsimRunSummary_detail

RunSummary::Counts RunSummary::Counts::of(const Document* doc)
{
  using namespace hostsimRunSummary_detail;
  Counts counts;
  counts.fingerprint = 0xcbf29ce484222325ull;
  if (!doc)
    return counts;
  doc->forEachArt([&](Art* art) {
    mix(counts.fingerprint, uint64_t(art->type) << 1 | uint64_t(art->closed));
    if (art->type != Art::kPath)
      return;
    ++counts.paths;
    counts.closed += art->closed;
    mix(counts.fingerprint, uint64_t(art->segments.size()));
    for (const Segment& s : art->segments)
      for (double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v})
        mix(counts.fingerprint, v);
  });
  return counts;
}

namespace hostsimRunSummary_detail {

const Document* documentOf(const void* handle)
{
  Object* o = Handles::instance().findAny(handle);
  return o && o->kind() == ObjKind::Document ? static_cast<const Document*>(o) : nullptr;
}

} // namespace hostsimRunSummary_detail

void RunSummary::begin(Drawing drawing)
{
  // A drawing whose work was not said done (a caller in a test) is said now.
  if (current_)
    finish(std::string());
  current_ = std::move(drawing);
}

void RunSummary::opened(const Document* doc, const std::string& path)
{
  Drawing drawing;
  drawing.doc = doc ? doc->handle() : nullptr;
  drawing.path = path;
  drawing.in = Counts::of(doc);
  begin(std::move(drawing));
}

void RunSummary::notOpened(const std::string& path)
{
  Drawing drawing;
  drawing.path = path;
  drawing.skipped = "it could not be opened";
  begin(std::move(drawing));
}

void RunSummary::skipped(const std::string& reason)
{
  if (current_)
    current_->skipped = reason;
}

void RunSummary::passedOver(const std::string& path, const std::string& reason)
{
  Drawing drawing;
  drawing.path = path;
  drawing.skipped = reason;
  begin(std::move(drawing));
}

void RunSummary::saveAsked()
{
  if (current_)
    current_->saveAsked = true;
}

void RunSummary::saved(const std::string& path)
{
  if (current_) {
    current_->saved = path;
    current_->failedSave = false;
  }
}

void RunSummary::saveFailed(const std::string& path)
{
  if (current_) {
    current_->saved = path;
    current_->failedSave = true;
  }
}

void RunSummary::commandRan(const std::string& options)
{
  ++commandsRun_;
  if (current_)
    current_->options = options;
}

void RunSummary::leftAsItWas(const std::string& reason)
{
  leftAsItWas_ = reason;
}

std::optional<std::string> RunSummary::takeLeftAsItWas()
{
  return std::exchange(leftAsItWas_, std::nullopt);
}

std::string RunSummary::currentPath() const
{
  return current_ ? current_->path : std::string();
}

RunSummary::Counts RunSummary::current() const
{
  return current_ ? Counts::of(hostsimRunSummary_detail::documentOf(current_->doc)) : Counts();
}

void RunSummary::finish(const std::string& optionsInForce)
{
  using namespace hostsimRunSummary_detail;
  if (!current_)
    return;
  const Drawing drawing = std::move(*current_);
  current_.reset();
  ++linesMade_;
  std::string line;
  if (!drawing.skipped.empty()) {
    line = printedName(drawing.path) + ": skipped, " + drawing.skipped;
  } else {
    const Counts out = Counts::of(documentOf(drawing.doc));
    const Counts& in = drawing.in;
    line = printedName(drawing.path) + ": " + plural(in.paths, "path", "paths") + " in, " +
           std::to_string(out.paths) + " out, " +
           plural(in.paths > out.paths ? in.paths - out.paths : 0, "join", "joins") + " made, " +
           plural(out.closed > in.closed ? out.closed - in.closed : 0, "path", "paths") + " closed";
    const std::string& options = drawing.options.empty() ? optionsInForce : drawing.options;
    if (!options.empty())
      line += " (" + options + ")";
    line += "; ";
    if (drawing.failedSave)
      line += "the result was not saved (saving " +
              (drawing.saved.empty() ? "to no file name" : printedName(drawing.saved)) + " failed)";
    else
      line += !drawing.saved.empty() ? "result: " + printedName(drawing.saved)
              : drawing.saveAsked    ? "the result was not saved (an action before its save failed)"
                                     : "the result was not saved (--save FILE.svg saves it)";
  }
  if (onLine)
    onLine(line);
}

} // namespace hostsim
