#pragma once
// The journal of a copy into a drawing written in place: the save's temporary file, which holds the whole
// new text, renamed beside the drawing as .NAME.~copy-INODE.tmp before the drawing's first byte changes.
// After the text it carries a record: the drawing's device, inode, owner, birth and plain name, the new
// text's length and hash, the drawing's old text with its length and hash, the record's own hash, and a
// progress slot the copy sets before each chunk it writes (where the chunk starts, and the drawing's change
// time then).
//
// A later run finishes a stopped copy only from a journal its own user's save left as it is (that user's,
// one link, no access for others, nothing done to it since its last write, its record whole and its texts
// matching their hashes), and only into the drawing the record names while that drawing holds exactly what
// the copy left in it: the new text up to a point within the chunk the slot names, the old text after it,
// and, where the drawing changed since the slot was set, the copy's own first byte of that chunk.
// Anything else named as a journal is never copied, cut or renamed.
#include <cstdint>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace hostsim {

class CopyJournal
{
public:
  CopyJournal();
  ~CopyJournal();
  CopyJournal(const CopyJournal&) = delete;
  CopyJournal& operator=(const CopyJournal&) = delete;

  // The new text, as the save writes it into its temporary file.
  void addText(const char* data, size_t size);
  size_t textLength() const { return textLength_; }

  // Writes the record after the new text in fd (the save's temporary file) and flushes it: the drawing
  // open as drawingFd, described by drawing, named name in its folder, and its old text where it could be
  // read (none otherwise: no later run can then prove what the drawing holds). False with errno set.
  bool writeRecord(int fd, int drawingFd, const struct stat& drawing, const std::string& name,
                   const std::string* old);
  bool hasRecord() const { return recordEnd_ > 0; }
  // Leaves the new text alone in fd, the record gone.
  bool cutRecord(int fd);

  // Copies the new text from from into to, from offset at, setting the progress slot through slotFd before
  // each chunk; ends to where the text does and flushes it. An error number, 0 when done.
  int copy(int from, int slotFd, int to, size_t at) const;

  // The journal's name for the copy into the file of inode ino named base: .BASE.~copy-INO.tmp (the n-th
  // of them: -N before .tmp), base cut where a character starts when the folder (open as folderFd) takes
  // no longer.
  static std::string nameFor(int folderFd, const std::string& base, ino_t ino, int n = 1);

  // Finishes the copies that stopped saves of this user left in the folder, or keeps their texts beside
  // their drawings, saying so; with only, just the journals of that file. Each folder is looked at once a
  // run; files named as journals that this user's saves did not leave as they are, are counted and said in
  // one line for the folder.
  static void finishCopies(int folderFd, const std::string& folder, const struct stat* only);

private:
  struct Hash;
  std::unique_ptr<Hash> hash_;
  size_t textLength_ = 0;
  uint32_t chunk_ = 0;
  // Where the record ends in the file, and so where its progress slot is; 0 before it is written. The old
  // text follows the new in the file.
  uint64_t recordEnd_ = 0;
  uint64_t oldLength_ = 0;
};

} // namespace hostsim
