#pragma once
// The simulated application's open documents and which one is current. Suites reach the model through it.
#include "document/Document.h"
#include "saving/AtomicFile.h"

#include <memory>
#include <string>
#include <vector>

namespace hostsim {

class Workspace
{
public:
  static Workspace& instance();

  // A new empty document with one layer, one view and one 612 × 792 artboard; it becomes current.
  Document* newDocument(const std::string& name);
  // Reads an SVG drawing into a new current document; on failure returns null and sets error.
  Document* openSvg(const std::string& path, std::string& error);
  // The text is read where it is: a caller done with its text moves it in.
  Document* openSvgText(std::string text, const std::string& name, std::string& error);
  // named: whether the user gave the path or the program chose it (a drawing's result beside it), which
  // decides what links on it are followed (AtomicFile). error names the file escaped as printed names are.
  bool saveSvg(Document* doc, const std::string& path, std::string& error,
               AtomicFile::Named named = AtomicFile::Named::byUser) const;
  // Selects every art of the current document, or the art with the given ids; false names a missing id.
  bool select(const std::vector<std::string>& ids, std::string& error);

  // The current document: the application's current one when an application runs.
  Document* current() const;
  // The view behind a handle: one of the model's own, or one of the application's document list.
  View* view(const void* handle);
  // Forgets the application's document list (it is going away): every document closes.
  void detachHost();
  void setCurrent(Document* doc);
  void close(Document* doc);
  void closeAll();
  const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
  // How many documents were opened (or made) and how many closed since the program started.
  size_t openedCount() const { return openedCount_; }
  size_t closedCount() const { return closedCount_; }
  // The most documents open at one time.
  size_t mostOpen() const { return mostOpen_; }
  // Objects made while no document is open belong here.
  Document* scratch();
  // Failure injection for tests: the next creation of a spot colour fails.
  bool failNextCustomColor = false;

private:
  std::vector<std::unique_ptr<Document>> documents_;
  // Closed documents stay allocated while another document is open (its objects may point into
  // them); once none is open they are freed, and the next drawing reuses their memory.
  std::vector<std::unique_ptr<Document>> closed_;
  std::unique_ptr<Document> scratch_;
  Document* current_ = nullptr;
  size_t openedCount_ = 0;
  size_t closedCount_ = 0;
  size_t mostOpen_ = 0;
};

} // namespace hostsim
