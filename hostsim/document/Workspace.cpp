/*
 * Keeps the open documents, the closed ones still allocated, a lazily made scratch document, and
 * which document is current. When an application runs, each document is bound to an entry of the
 * application's document list. current(), setCurrent(), view() and close() keep the two in step,
 * and the application's choice of current document wins over current_. Saving goes through an
 * AtomicFile, optionally through a gzip compressor, and is committed only after the whole text is
 * written.
 */
#include "document/Workspace.h"

#include "app/App.h"
#include "document/DocumentList.h"
#include "saving/AtomicFile.h"
#include "svg/GzipOutput.h"
#include "svg/Svg.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace hostsim {

namespace hostsimWorkspace_detail {
// Null when no application runs; every caller then works from the model's own state alone.
DocumentList* hostList()
{
  HostApp* app = HostApp::current();
  return app ? &app->area<DocumentList>() : nullptr;
}
} // namespace hostsimWorkspace_detail

Workspace& Workspace::instance()
{
  // Builds the handle table before the workspace, so it exists before any document mints handles.
  Handles::instance();
  static Workspace workspace;
  return workspace;
}

Document* Workspace::newDocument(const std::string& name)
{
  documents_.push_back(std::make_unique<Document>(name));
  ++openedCount_;
  mostOpen_ = std::max(mostOpen_, documents_.size());
  Document* doc = documents_.back().get();
  doc->insertLayer(nullptr, 5);
  doc->views.push_back(doc->make<View>(doc));
  // Top 0 and bottom -792 keep the board upright with y up, giving the 612 × 792 page below the
  // origin.
  Rect board{0, 0, 612, -792};
  doc->artboards.push_back({doc->nextArtboardSerial(), board, "Artboard 1", {0, 0}});
  if (DocumentList* list = hostsimWorkspace_detail::hostList())
    doc->hostDocument = list->open(name);
  current_ = doc;
  return doc;
}

Document* Workspace::openSvgText(std::string text, const std::string& name, std::string& error)
{
  auto doc = std::make_unique<Document>(name);
  // On a failed read the unique_ptr frees the half-read document: nothing is counted and the
  // current document stays as it was.
  if (!Svg::read(std::move(text), *doc, error))
    return nullptr;
  View* view = doc->make<View>(doc.get());
  if (!doc->artboards.empty()) {
    const Rect& r = doc->artboards.front().bounds;
    // Centres the view on the first artboard. For example, bounds {0, 0, 612, -792} give a centre
    // of (306, -396).
    view->center = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  doc->views.push_back(view);
  if (DocumentList* list = hostsimWorkspace_detail::hostList())
    doc->hostDocument = list->open(name);
  documents_.push_back(std::move(doc));
  ++openedCount_;
  mostOpen_ = std::max(mostOpen_, documents_.size());
  current_ = documents_.back().get();
  return current_;
}

Document* Workspace::openSvg(const std::string& path, std::string& error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + qorwin::printedName(path);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Document* doc = openSvgText(text.str(), path, error);
  if (!doc)
    error = qorwin::printedName(path) + ": " + error;
  return doc;
}

bool Workspace::saveSvg(Document* doc, const std::string& path, std::string& error,
                        AtomicFile::Named named) const
{
  if (!doc) {
    error = "no document to save";
    return false;
  }
  // Never over the target directly: a failed write would leave neither the old drawing nor the new. The
  // text goes into the file as it is made: it is never held whole.
  AtomicFile file;
  const AtomicFile::ResultOf of{doc->name, doc->readFrom};
  if (!file.open(path, error, named, &of))
    return false;
  struct Into : Svg::Output
  {
    AtomicFile& file;
    explicit Into(AtomicFile& file) : file(file) {}
    void write(const char* data, size_t size) override { file.append(data, size); }
  } into(file);
  // A .svgz name is saved as gzip, the form its readers expect; only then is a compressor made.
  std::optional<GzipOutput> compressed;
  if (GzipOutput::wanted(path))
    compressed.emplace(into);
  std::string why;
  if (!Svg::write(*doc, compressed ? static_cast<Svg::Output&>(*compressed) : into, &why)) {
    error = "cannot write " + qorwin::printedName(path) + ": " + why;
    return false;
  }
  // finish writes out what the compressor still holds; returning before commit leaves the file
  // uncommitted.
  if (compressed && !compressed->finish()) {
    error = "cannot write " + qorwin::printedName(path) + ": compressing the drawing's text failed";
    return false;
  }
  return file.commit(error);
}

bool Workspace::select(const std::vector<std::string>& ids, std::string& error)
{
  Document* doc = current();
  if (!doc) {
    error = "no document is open";
    return false;
  }
  // Either an empty list or the single id "all" selects everything.
  if (ids.empty() || (ids.size() == 1 && ids[0] == "all")) {
    doc->selectAll();
    return true;
  }
  for (const std::string& id : ids) {
    Art* art = doc->findById(id);
    // Arts matched by earlier ids stay selected when a later id is missing.
    if (!art) {
      error = "no art with id \"" + qorwin::printedName(id) + "\"";
      return false;
    }
    struct Sel
    {
      static void all(Art* a)
      {
        // Marks every art in the subtree whose layer member is null.
        if (!a->layer)
          a->attrs |= Art::kSelected | Art::kFullySelected;
        for (Art* c = a->first; c; c = c->next)
          all(c);
      }
    };
    Sel::all(art);
  }
  return true;
}

Document* Workspace::current() const
{
  DocumentList* list = hostsimWorkspace_detail::hostList();
  // With an application running, current_ is ignored. The answer is null when the application's
  // current document is not bound to any document here.
  if (!list)
    return current_;
  DocumentHandle host = list->current();
  for (auto& d : documents_)
    if (host && d->hostDocument == host)
      return d.get();
  return nullptr;
}

void Workspace::setCurrent(Document* doc)
{
  current_ = doc;
  if (DocumentList* list = hostsimWorkspace_detail::hostList(); list && doc && doc->hostDocument)
    list->setCurrent(doc->hostDocument);
}

View* Workspace::view(const void* handle)
{
  // The model's own views come first. An application view handle is then bound once to a View,
  // kept in hostViews and returned again on later calls.
  if (View* own = lookup<View>(handle))
    return own;
  DocumentList* list = hostsimWorkspace_detail::hostList();
  if (!list || !handle)
    return nullptr;
  auto viewHandle = static_cast<DocViewHandle>(const_cast<void*>(handle));
  DocumentHandle host = list->documentOfView(viewHandle);
  for (auto& d : documents_) {
    if (!host || d->hostDocument != host)
      continue;
    for (auto& bound : d->hostViews)
      if (bound.first == viewHandle)
        return bound.second;
    // A newly bound view starts at the centre and zoom of the document's first view.
    View* v = d->make<View>(d.get());
    if (!d->views.empty()) {
      v->center = d->views.front()->center;
      v->zoom = d->views.front()->zoom;
    }
    d->hostViews.emplace_back(viewHandle, v);
    return v;
  }
  return nullptr;
}

void Workspace::detachHost()
{
  // Unbinding first stops close() from calling into the document list that is going away.
  for (auto& d : documents_)
    d->hostDocument = nullptr;
  while (!documents_.empty())
    close(documents_.back().get());
  current_ = nullptr;
}

void Workspace::close(Document* doc)
{
  auto it = std::find_if(documents_.begin(), documents_.end(), [doc](auto& d) { return d.get() == doc; });
  // A document not open here, including one already closed, is ignored.
  if (it == documents_.end())
    return;
  if (DocumentList* list = hostsimWorkspace_detail::hostList(); list && doc->hostDocument)
    list->close(doc->hostDocument);
  doc->close();
  ++closedCount_;
  closed_.push_back(std::move(*it));
  documents_.erase(it);
  // Once no document is open the closed ones are freed, unless the scratch document's objects (entries
  // and containers made while no document was open) may still hold some of theirs.
  if (documents_.empty() && !(scratch_ && scratch_->holdsLive()))
    closed_.clear();
  // Falls back to the last opened document, then defers to the application's current one when that
  // differs.
  if (current_ == doc)
    current_ = documents_.empty() ? nullptr : documents_.back().get();
  if (current_ && current_ != Workspace::current())
    if (Document* hostCurrent = Workspace::current())
      current_ = hostCurrent;
}

void Workspace::closeAll()
{
  while (!documents_.empty())
    close(documents_.back().get());
}

Document* Workspace::scratch()
{
  // Made on first use and kept apart from documents_, so it is never counted, closed or made
  // current.
  if (!scratch_)
    scratch_ = std::make_unique<Document>("scratch");
  return scratch_.get();
}

} // namespace hostsim
