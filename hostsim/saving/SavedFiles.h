#pragma once
// What a save written in place and the later run that finishes its stopped copy share: names cut to fit the
// folder, the kept name of a text that could not be put in place,
// the program's signals held while a drawing is being written, and the lines said on stderr.
#include <csignal>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace hostsim {
namespace savedFiles {

// The longest name the folder open as folderFd takes.
size_t longestName(int folderFd);

// The first size bytes of text at most, cut where a character starts.
std::string cutToCharacter(const std::string& text, size_t size);

// The start of a temporary file's name beside the file base in the folder: all of base where the folder
// takes names long enough for it and its marks, else as much as fits, cut where a character starts.
std::string temporaryStem(int folderFd, const std::string& base);

// A name in the folder for the text of a save that could not be put in place: NAME.unsaved.EXT for n 1,
// then NAME.unsaved-2.EXT and so on; the name's stem is shortened when the folder takes no longer, never its
// extension, unless the extension and the mark alone are as long as a name may be (it is then cut as stem).
std::string keptName(int folderFd, const std::string& base, int n);

// A text kept under the first free kept name of base in the folder: that name (empty when none could be
// given), and whether the file so named is a copy (else the file the text came from, cut to it).
struct Kept
{
  std::string name;
  bool copy = false;
};

// Keeps the first length bytes of the file open as from (this user's, the text of a save) beside the
// drawing base: in a new file of this user's alone, given its name, never replacing a file, only once it
// holds that text and nothing after it, so that a kill at any step leaves no file of that name holding
// anything else. Where no copy can be made (no room for it), from itself is cut to the text and given the
// name. Whatever name from has meanwhile (another program may have renamed it and put a file of its own
// in its place), the file named is the one the text came from or its copy. The folder is given as the
// user gave it, for the temporary file a copy may need.
Kept keepText(int folderFd, const std::string& folder, int from, uint64_t length, const std::string& base);

// Gives the file open as fd the name in the folder, whatever names it has now, never replacing a file:
// false with errno set (EEXIST where the name is taken).
bool linkTo(int fd, int folderFd, const std::string& name);

// Removes name from the folder when it still names the file open as fd: a file another program put in its
// place is left as it is.
void removeIfStill(int folderFd, const std::string& name, int fd);

// " , and its new text is kept in PATH", or that it could not be; the name escaped as printed names are.
std::string keptPhrase(const std::string& kept);

// The folder of a path as the user gave it: "." for a bare name, "/" for a name at the root.
std::string folderOf(const std::string& path);
// The path of name in such a folder ("." left out): what folderOf took the folder of.
std::string pathIn(const std::string& folder, const std::string& name);

// pathIn escaped as printed names are (a control character of either, another user's choice perhaps, would
// otherwise act on the terminal).
std::string shown(const std::string& folder, const std::string& name);

void notice(const std::string& text);

// For the tests of the host program, which stop it at chosen points of a save as a kill or a stop from
// outside would: HOSTSIM_SAVE_SIGNAL=SIGNAL@BYTES has an in-place copy send the program that signal once
// that many bytes of the new text are in the drawing (the text's length: after its last write, before the
// drawing is cut to it); SIGNAL@text:BYTES has a save send it once that many are in its temporary file;
// SIGNAL@step:NAME has the program send it each time it reaches the step of that name (reached). Several
// points are separated by commas (SIGSTOP at a byte of the copy, then SIGKILL at a step after it).
struct StopPoint
{
  enum Kind
  {
    none,
    inCopy,
    inText,
    atStep,
  };
  int signal = 0;
  Kind kind = none;
  unsigned long long at = 0;
  std::string step;

  // The first point of the kind given; none when there is none.
  static StopPoint fromEnvironment(Kind kind);
  void send() const;
  // The steps: "looked", once a run that finishes stopped copies has looked at a file named as a journal,
  // before it opens and locks it; "keep-copied", once a kept text is whole in a file of no name yet, before
  // it is named; "keep-named", once it has its name, before the file it came from is emptied; "keep-cut",
  // once that is empty, before its name goes.
  static void reached(const char* step);
};

// Every signal that ends the program by default and that another process may send (the real-time ones
// too): not SIGKILL and SIGSTOP, which cannot be caught; not the faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL),
// after which the program cannot go on; not SIGXFSZ, which fails the write instead.
void forEachHandledSignal(void (*each)(int signal, void* context), void* context);

// While a drawing is written in place, the signals the program acts on wait until the text is whole: this
// thread holds them, and one that another thread takes is noted (defer) and raised again afterwards.
class HoldSignals
{
public:
  HoldSignals();
  ~HoldSignals();
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

  // For the program's signal handler: whether a copy holds the signals now, the signal then noted to be
  // acted on once the copy is whole.
  static bool defer(int signal);

private:
  sigset_t previous_;
};

} // namespace savedFiles
} // namespace hostsim
