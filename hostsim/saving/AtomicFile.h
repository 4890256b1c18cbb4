#pragma once
// Writes a whole file so that a reader finds either the old contents or the new, never a part of them:
// the bytes go to a temporary file of a unique name beside the target, which is flushed to disk and then
// renamed over the target; the folder is synced after the rename. Everything is done in the target's folder
// held open, by the name there, so that a folder or link swapped in meanwhile sends nothing elsewhere. Every
// file, whether the program chose its name or the user typed it, a drawing's result or a picture, is walked
// to a name at a time (a link followed is kept, the file it names replaced or made): a link on it
// of another user's is followed only into what that user owns, and in a sticky folder that anyone may
// write only where it is this user's, the drawing owner's or the folder owner's (else the save is refused,
// naming the link); a file, pipe or device there that is not this user's is written only where no one may
// read it who could not read the drawing's file (ResultOf), and never in such a folder unless it is the
// drawing owner's or the folder owner's (a pipe or device the user typed, in a folder no one else may
// write, is written into); a new result lets read no one that file did not, and root's is the drawing
// owner's under a name the program chose, root's own under a typed one. The temporary file is never readable
// by more users than the target is; an existing target keeps its mode, its owner and its group, but a file
// of this user's that another user may have put there (in a folder others may write, or with another name)
// lets read no one the drawing did not: its mode is narrowed where it would (one of more than one name is
// replaced by a new file, so that its other names keep their text). A target
// whose owner or group a new file cannot be given (another user's file that this user may write) is written
// in place once the whole text is in the temporary file: under a lock on the target (a second such save
// waits; a lock another program holds is waited for a while, saying so), with room for the whole text set
// aside first (when it cannot be, the save is refused and the target left as it was), and with the signals
// the program acts on held until the copy is whole. During the copy the temporary file is its journal
// (CopyJournal), from which a later run of the same user finishes a copy that a killed save left; a save that
// ends, however, empties it before its name goes. A copy that fails puts the old text back; one that cannot
// be made safely (the lock not let go, neither room set aside nor the old text readable, the target replaced
// or moved away) is not made; either way the new text is kept in a file of the target's folder that the error
// names, a copy of the save's own file (keepText). What a rename must not replace is not renamed over: a pipe
// or a character device (the null device, a terminal) is written into as it is, and so is a descriptor named
// as a file ("-" for standard output, /dev/stdout, /dev/fd/N), as it was opened, a file it is open on cut
// after the result unless it appends; a read-only file, one the user may not write, a folder, a block device
// or a socket is refused. The temporary files of saves whose process is gone, in the target's folder, are
// removed (a journal is finished or kept instead). Names in errors and notices are escaped as the program
// prints names.
#include "saving/FileReaders.h"

#include <memory>
#include <string>
#include <sys/stat.h>

namespace hostsim {

class CopyJournal;

class AtomicFile
{
public:
  // Whether the target's name was given by the user (typed on the command line) or chosen by the program
  // (a drawing's result beside it): links on the way are followed accordingly.
  enum class Named
  {
    byUser,
    byProgram,
  };

  // What a result is made from: the drawing, its name as typed, and who could read the file the run read
  // it from, as it was then. A file that is no drawing's (a picture) is made as from a new file of this
  // user's (newFile).
  struct ResultOf
  {
    std::string name;
    FileReaders readers;

    // A file that anyone this user's umask lets read a new file of theirs may read.
    static ResultOf newFile();
  };

  // On failure sets error to "cannot write PATH: REASON" (for an empty path: "no file name given") and
  // leaves the target as it was. A result is given what it is made from; without it, it stands for a
  // drawing that no one but this user may read.
  static bool write(const std::string& path, const std::string& bytes, std::string& error,
                    Named named = Named::byUser, const ResultOf* of = nullptr);

  // The same for bytes that come in pieces, none of them held here: open, append each piece, commit.
  // Until the commit the target is as it was; a file that is not committed (abandoned, destroyed, or a
  // piece failed) leaves it so and leaves no temporary file. A pipe or a device keeps what it was given.
  AtomicFile();
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  // False, with error set as write sets it, when the target cannot be written.
  bool open(const std::string& path, std::string& error, Named named = Named::byUser,
            const ResultOf* of = nullptr);
  // After a piece fails (a full disk, a reader gone), the pieces after it are dropped and the commit
  // fails with its reason.
  bool append(const char* data, size_t size);
  bool commit(std::string& error);
  void abandon();

  // For the program: a signal that ends it (Ctrl-C, a hang-up, kill's default, a CPU-time limit, a
  // real-time signal: any another process may send but SIGKILL) first removes the temporary files it is
  // writing; a file-size limit fails the write (with its reason) instead of killing the program.
  static void removeTemporaryFilesOnSignals();

  // An in-place save that died before its copy was whole leaves the whole new text as the copy's
  // journal beside the drawing: the next save of its user into that folder, or this, called as the
  // drawing at path is opened, finishes the copy where the drawing holds just what the copy left (else
  // keeps the text beside the drawing under its kept name) and says so.
  static void finishUnfinishedCopy(const std::string& path);

  // The descriptor of this process that path names: 1 for "-", /dev/stdout and /dev/fd/1, and so on
  // (/dev/stdin, /dev/stderr, /dev/fd/N, /proc/self/fd/N); -1 when it names none.
  static int descriptorOf(const std::string& path);

  // The file a save of path replaces or makes: where links at the name lead, through links to links, also
  // to a name not made yet; path itself where it names no link. False where the links loop or lead into
  // no folder.
  static bool linkedTarget(const std::string& path, std::string& target);

  // For a look ahead before a run: why a save of path with this result would be refused as things are
  // now, where something stands at the name, in the words of its error after the name (a link followed
  // says where it leads); empty where it would not be, or where the save says itself why it fails. It
  // walks to the name through its links as the save does, a link the save would not follow refused as
  // such and what it leads to never looked at, asks the save's own rule of what it may write over and
  // whether the folder it makes its file in may be written, and makes nothing and opens nothing but to
  // look; the save asks it all again when it comes (AtomicFileLookAhead.cpp).
  static std::string refusedNow(const std::string& path, Named named, const ResultOf& of);

private:
  // Copies the temporary file's text into the target in place; an error number (0 when done), with
  // what the target holds then for the error message.
  int writeInPlace(std::string& outcome);
  // Takes the lock on the target, waiting a while (and saying so) for another program to let go; false,
  // errno set, when it does not.
  bool lockInPlace();
  // Whether the target's name in its folder still gives the target written in place, and the folder is
  // still where its path leads: 0, else ENOENT when it names nothing (the target or its folder was moved
  // away or removed) or EEXIST when it names another file.
  int stillNamed() const;
  bool folderStillNamed() const;
  // Why the new text is not in the target, for the error: what stillNamed found.
  static std::string notNamedReason(int found);
  // Renames the temporary file as the journal of the copy into target: false, errno set, when it cannot
  // be given a journal's name.
  bool beginJournal(const struct stat& target);
  // Keeps the new text alone under the target's kept name: that path, or empty when it cannot be.
  std::string keepNewText();
  // Removes the temporary file (or journal) while its name still gives it.
  void removeTemporary();
  // The save's walk to the file a save of path replaces or makes (target, where the links at the name
  // lead): its folder held (folderFd_; opened for reading where saving, else only to look in, and then
  // nothing at the knob's stop point), the name there (base) and what stands at it (existing, where
  // exists). Why the save refuses it (a link not followed, what stands there not for this result), or
  // empty with code the error number where the walk failed, else 0.
  std::string reachTarget(const std::string& path, bool saving, std::string& target, std::string& base,
                          struct stat& existing, bool& exists, int& code);
  // For a name the program chose: why the file open as at (found described) may not take this result, or
  // empty where it may; ledTo the file a link there leads to, when one does.
  std::string notForThisResult(int at, const struct stat& found, const std::string& ledTo) const;
  // The mode of a new result of that owner and group: the drawing file's, less the umask, narrowed.
  mode_t newResultMode(uid_t owner, gid_t group) const;
  // The mode of a file of that owner and group, with what would let read anyone the drawing file did not
  // let read taken away: its group's read, then everyone's.
  mode_t narrowedMode(mode_t mode, uid_t owner, gid_t group) const;
  // Moves the temporary file to the target's name in the folder, for a name the program chose: over nothing
  // but what was there when it was looked at, or a link or file of this user's or the drawing owner's put
  // there since. An error number, 0 when done; -1 (with outcome) when something else is there.
  int moveToName(std::string& outcome);

  std::string path_;
  Named named_ = Named::byUser;
  // What its result is made from, and what was at the name when looked at.
  ResultOf of_;
  bool existed_ = false;
  struct stat looked_{};
  // The file replaced (a link's), its folder as the user gave it, and its name there.
  std::string target_;
  std::string folder_;
  std::string targetName_;
  // Empty when the target is a pipe or a device, written into.
  std::string temporary_;
  // Its name in the folder, and the folder as it was opened: the file is removed from there even when
  // the folder is renamed meanwhile.
  std::string temporaryName_;
  dev_t temporaryDev_ = 0;
  ino_t temporaryIno_ = 0;
  int folderFd_ = -1;
  int fd_ = -1;
  // Whether the target is a file reached through a descriptor that does not append: cut where the
  // result ends.
  bool cutAfter_ = false;
  // The target itself, open for writing, when the temporary file's text goes into it rather than
  // replacing it.
  int inPlace_ = -1;
  // Whether that target could be opened for reading too, so that its old text can be put back.
  bool inPlaceReadable_ = false;
  // The journal of the copy into it: the new text's hash as it is written, then the record.
  std::unique_ptr<CopyJournal> journal_;
  // Whether the kept text is the temporary file itself (no copy could be made), which then stays whole.
  bool keptItself_ = false;
  // The mode of the target replaced; none when there was no target.
  int mode_ = -1;
  // The tests' knob (StopPoint): the signal to send once that many bytes are in the temporary file.
  int textStop_ = 0;
  unsigned long long textStopAt_ = 0;
  // The error number of the first piece that failed.
  int failure_ = 0;
  size_t written_ = 0;
};

} // namespace hostsim
