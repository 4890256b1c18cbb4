/*
 * Builds one summary line per drawing. When a drawing opens, its path counts, a fingerprint of its
 * shapes and the reason none of its paths may be joined are recorded in current_. Later events
 * (skips, commands, saves) mark that same record. finish() counts the document again through its
 * handle, compares the two counts, builds the line and passes it to onLine. begin() finishes any
 * drawing still pending, so at most one drawing is open in the summary at a time.
 */
#include "cli/RunSummary.h"

#include "document/Document.h"
#include "document/Paint.h"
#include "document/Workspace.h"
#include "win/qorwinPrintedName.h"

#include <cctype>
#include <cstring>
#include <utility>

namespace hostsim {

namespace hostsimRunSummary_detail {

void mix(uint64_t& hash, uint64_t value)
{
  // XOR, then multiply, wrapping modulo 2^64. The order of mixing matters, so the same shapes in
  // another order give another fingerprint.
  hash = (hash ^ value) * 0x100000001b3ull;
}

void mix(uint64_t& hash, double value)
{
  // A double is mixed by its bit pattern, so 0.0 and -0.0 differ. memcpy reads those bits without
  // breaking aliasing rules.
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  mix(hash, bits);
}

std::string plural(size_t n, const char* one, const char* many)
{
  // plural(1, "join", "joins") gives "1 join"; plural(0, ...) gives "0 joins".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace hostsimRunSummary_detail

RunSummary::Counts RunSummary::Counts::of(const Document* doc)
{
  using namespace hostsimRunSummary_detail;
  Counts counts;
  // A null document keeps this fixed starting value and zero counts, the same as a document with
  // no art.
  counts.fingerprint = 0xcbf29ce484222325ull;
  if (!doc)
    return counts;
  doc->forEachArt([&](Art* art) {
    // The type is shifted up one bit so that the closed flag takes the low bit; both are mixed as
    // one value.
    mix(counts.fingerprint, uint64_t(art->type) << 1 | uint64_t(art->closed));
    if (art->type != Art::kPath)
      return;
    ++counts.paths;
    counts.closed += art->closed;
    // The segment count is mixed before the coordinates, so paths whose points run on across a
    // boundary still hash apart.
    mix(counts.fingerprint, uint64_t(art->segments.size()));
    for (const Segment& s : art->segments)
      for (double v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v})
        mix(counts.fingerprint, v);
  });
  return counts;
}

namespace hostsimRunSummary_detail {

// Counts the paths of an art tree; false when told to stop at an open path that may be joined and one is
// found.
bool census(const Art* group, bool reachable, bool stop, RunSummary::Census& paths)
{
  for (const Art* art = group->first; art; art = art->next) {
    if (art->type == Art::kGroup) {
      // Below a locked or hidden group, reachable stays false for every descendant.
      if (!census(art, reachable && !(art->attrs & (Art::kLocked | Art::kHidden)), stop, paths))
        return false;
    } else if (art->type == Art::kCompoundPath) {
      // A subpath closed or of one anchor is counted as such, to say why a compound of them is not joined.
      for (const Art* sub = art->first; sub; sub = sub->next)
        if (sub->type == Art::kPath)
          ++(sub->segments.size() < 2 ? paths.single : sub->closed ? paths.closed : paths.inCompound);
    } else if (art->type == Art::kPath) {
      // Checks run in order: one anchor first, then closed, then unreachable. A closed one-anchor
      // path counts only as single.
      if (art->segments.size() < 2)
        ++paths.single;
      else if (art->closed)
        ++paths.closed;
      else if (!reachable)
        ++paths.shut;
      else if (++((art->attrs & Art::kSelected) ? paths.selected : paths.unselected); stop)
        return false;
    }
  }
  return true;
}

// Whether markup kept as written holds a shape element (<path>, <rect>, <svg:line>...).
bool marksUpAShape(const std::string& text)
{
  static const char* const kShapes[] = {"path", "line", "polyline", "polygon", "rect", "circle", "ellipse"};
  // Each '<' starts a name made of letters, digits, ":_-." and bytes of 0x80 or above. "<svg:rect"
  // gives "svg:rect", then "rect", which matches. "</path>" gives an empty name, so closing tags
  // never match.
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || std::strchr(":_-.", text[end]) ||
            static_cast<unsigned char>(text[end]) >= 0x80))
      ++end;
    std::string name = text.substr(at + 1, end - at - 1);
    if (const size_t colon = name.rfind(':'); colon != std::string::npos)
      name.erase(0, colon + 1);
    for (const char* shape : kShapes)
      if (name == shape)
        return true;
  }
  return false;
}

// Whether an art tree holds a path in markup kept as written, or, a tree of definitions (a symbol's, a
// pattern's), any path.
bool holdsAPath(const Art* art, bool definitions)
{
  if (!art)
    return false;
  // In a tree of definitions any path counts. Elsewhere only foreign markup's text is searched,
  // depth first through first/next.
  if ((definitions && art->type == Art::kPath) ||
      (art->type == Art::kForeign && marksUpAShape(art->more().text)))
    return true;
  for (const Art* child = art->first; child; child = child->next)
    if (holdsAPath(child, definitions))
      return true;
  return false;
}

bool keptPaths(const Document* doc)
{
  // Checks layers first, then markup kept outside them, then live symbols and patterns; the first
  // hit ends the search.
  for (const Layer* layer : doc->layers)
    if (holdsAPath(layer->group, false))
      return true;
  for (const auto& kept : doc->svgOutside)
    if (marksUpAShape(kept.second))
      return true;
  for (const Symbol* symbol : doc->live<Symbol>())
    if (holdsAPath(symbol->art, true))
      return true;
  for (const Pattern* pattern : doc->live<Pattern>())
    if (holdsAPath(pattern->art, true))
      return true;
  return false;
}

const Document* documentOf(const void* handle)
{
  // A handle that names no live object, or one that is not a document, gives nullptr, which counts
  // as zero paths out.
  Object* o = Handles::instance().findAny(handle);
  return o && o->kind() == ObjKind::Document ? static_cast<const Document*>(o) : nullptr;
}

} // namespace hostsimRunSummary_detail

RunSummary::Census RunSummary::Census::of(const Document* doc, bool whole)
{
  using namespace hostsimRunSummary_detail;
  Census paths;
  if (!doc)
    return paths;
  // A layer is reachable only when both visible and editable. Unless whole, the census stops at
  // the first joinable path it finds.
  for (const Layer* layer : doc->layers)
    if (!census(layer->group, layer->visible && layer->editable, !whole, paths))
      return paths;
  // kept is worked out only when nothing is joinable, the one case whyNoneJoinable reads it.
  if (paths.joinable())
    return paths;
  paths.kept = keptPaths(doc);
  return paths;
}

std::string RunSummary::Census::whyNoneJoinable() const
{
  if (joinable())
    return std::string();
  std::vector<const char*> reasons;
  if (closed)
    reasons.push_back("closed");
  if (single)
    reasons.push_back("of one anchor");
  if (inCompound)
    reasons.push_back("subpaths of compound paths");
  if (shut)
    reasons.push_back("on locked or hidden layers or groups");
  if (kept)
    reasons.push_back("kept as written, which the count of paths in leaves out");
  std::string why;
  // Joins the reasons as "a", "a or b", "a, b or c".
  for (size_t i = 0; i < reasons.size(); ++i)
    why += (i == 0 ? "" : i + 1 == reasons.size() ? " or " : ", ") + std::string(reasons[i]);
  return why;
}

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
  // The handle is kept rather than the pointer; finish() looks it up again, so a document closed
  // since then counts as zero paths out.
  drawing.doc = doc ? doc->handle() : nullptr;
  drawing.path = path;
  drawing.in = Counts::of(doc);
  const Census paths = Census::of(doc, false);
  drawing.noneJoinable = paths.whyNoneJoinable();
  drawing.noPaths = drawing.in.paths == 0 && !paths.kept;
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
    // Each save overwrites the outcome, so the summary names the last save made.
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
  // Commands count toward commandsRun_ even with no drawing current.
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
  // Leaves the reason empty, so each one is taken once.
  return std::exchange(leftAsItWas_, std::nullopt);
}

std::string RunSummary::currentPath() const
{
  return current_ ? current_->path : std::string();
}

void RunSummary::finish(const std::string& optionsInForce)
{
  using namespace hostsimRunSummary_detail;
  if (!current_)
    return;
  // current_ is cleared before the line is built; skipped drawings also count in linesMade_.
  const Drawing drawing = std::move(*current_);
  current_.reset();
  ++linesMade_;
  std::string line;
  if (!drawing.skipped.empty()) {
    line = qorwin::printedName(drawing.path) + ": skipped, " + drawing.skipped;
  } else {
    const Counts out = Counts::of(documentOf(drawing.doc));
    const Counts& in = drawing.in;
    // For 5 paths in with 1 closed, and 3 out with 2 closed, this reads "5 paths in, 3 out, 2
    // joins made, 1 path closed". Each difference stops at zero instead of wrapping.
    line = qorwin::printedName(drawing.path) + ": " + plural(in.paths, "path", "paths") + " in, " +
           std::to_string(out.paths) + " out, " +
           plural(in.paths > out.paths ? in.paths - out.paths : 0, "join", "joins") + " made, " +
           plural(out.closed > in.closed ? out.closed - in.closed : 0, "path", "paths") + " closed";
    // Options a command reported for this drawing take the place of those in force for the run.
    const std::string& options = drawing.options.empty() ? optionsInForce : drawing.options;
    if (!options.empty())
      line += " (" + options + ")";
    // The reason is said only when neither count changed, i.e. nothing was joined or closed.
    if (!drawing.noneJoinable.empty() && in.paths == out.paths && in.closed == out.closed)
      line += "; none of its paths may be joined, as they are " + drawing.noneJoinable;
    line += "; ";
    // A failed save with no path is said as saving "to no file name".
    if (drawing.failedSave)
      line += "the result was not saved (saving " +
              (drawing.saved.empty() ? "to no file name" : qorwin::printedName(drawing.saved)) + " failed)";
    else
      line += !drawing.saved.empty() ? "result: " + qorwin::printedName(drawing.saved)
              : drawing.saveAsked    ? "the result was not saved (an action before its save failed)"
                                     : "the result was not saved (--save FILE.svg saves it)";
  }
  // With no onLine set, the line is dropped but still counted in linesMade_.
  if (onLine)
    onLine(line);
}

} // namespace hostsim
