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

const Document* RunSummary::document(const Drawing& drawing) const
{
  Object* o = Handles::instance().findAny(drawing.doc);
  return o && o->kind() == ObjKind::Document ? static_cast<const Document*>(o) : nullptr;
}

void RunSummary::opened(const Document* doc, const std::string& path)
{
  Drawing drawing;
  drawing.doc = doc ? doc->handle() : nullptr;
  drawing.path = path;
  drawing.in = Counts::of(doc);
  drawings_.push_back(drawing);
}

void RunSummary::notOpened(const std::string& path)
{
  Drawing drawing;
  drawing.path = path;
  drawing.skipped = "it could not be opened";
  drawings_.push_back(drawing);
}

void RunSummary::skipped(const std::string& reason)
{
  if (!drawings_.empty())
    drawings_.back().skipped = reason;
}

void RunSummary::passedOver(const std::string& path, const std::string& reason)
{
  Drawing drawing;
  drawing.path = path;
  drawing.skipped = reason;
  drawings_.push_back(drawing);
}

void RunSummary::saveAsked()
{
  if (!drawings_.empty())
    drawings_.back().saveAsked = true;
}

void RunSummary::saved(const std::string& path)
{
  if (!drawings_.empty()) {
    drawings_.back().saved = path;
    drawings_.back().failedSave = false;
  }
}

void RunSummary::saveFailed(const std::string& path)
{
  if (!drawings_.empty()) {
    drawings_.back().saved = path;
    drawings_.back().failedSave = true;
  }
}

void RunSummary::commandRan(const std::string& options)
{
  ++commandsRun_;
  if (!drawings_.empty())
    drawings_.back().options = options;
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
  return drawings_.empty() ? std::string() : drawings_.back().path;
}

RunSummary::Counts RunSummary::current() const
{
  return drawings_.empty() ? Counts() : Counts::of(document(drawings_.back()));
}

std::vector<std::string> RunSummary::lines() const
{
  using namespace hostsimRunSummary_detail;
  std::vector<std::string> lines;
  for (const Drawing& drawing : drawings_) {
    if (!drawing.skipped.empty()) {
      lines.push_back(printedName(drawing.path) + ": skipped, " + drawing.skipped);
      continue;
    }
    const Counts out = Counts::of(document(drawing));
    const Counts& in = drawing.in;
    std::string text = printedName(drawing.path) + ": " + plural(in.paths, "path", "paths") + " in, " +
                       std::to_string(out.paths) + " out, " +
                       plural(in.paths > out.paths ? in.paths - out.paths : 0, "join", "joins") + " made, " +
                       plural(out.closed > in.closed ? out.closed - in.closed : 0, "path", "paths") + " closed";
    const std::string& options = drawing.options.empty() ? currentOptions_ : drawing.options;
    if (!options.empty())
      text += " (" + options + ")";
    text += "; ";
    if (drawing.failedSave)
      lines.push_back(text + "the result was not saved (saving " +
                      (drawing.saved.empty() ? "to no file name" : printedName(drawing.saved)) + " failed)");
    else
      lines.push_back(text + (!drawing.saved.empty() ? "result: " + printedName(drawing.saved)
                              : drawing.saveAsked ? "the result was not saved (an action before its save failed)"
                                                  : "the result was not saved (--save FILE.svg saves it)"));
  }
  if (lines.empty())
    lines.push_back("no drawing was opened");
  return lines;
}

} // namespace hostsim
