#pragma once
// What a save written in place and the later run that finishes its stopped copy share: whole reads and
// writes at an offset, names cut to fit the folder, the kept name of a text that could not be put in place,
// the program's signals held while a drawing is being written, and the lines said on stderr.
#include <csignal>
#include <string>
#include <sys/types.h>

namespace hostsim {
namespace savedFiles {

// size bytes at offset at, going on after a short transfer or an interruption; false with errno set (EIO
// where the file ends first).
bool readAllAt(int fd, char* data, size_t size, off_t at);
bool writeAllAt(int fd, const char* data, size_t size, off_t at);

// The longest name the folder takes.
size_t longestName(const std::string& folder);

// The first size bytes of text at most, cut where a character starts.
std::string cutToCharacter(const std::string& text, size_t size);

// A name in the folder for the text of a save that could not be put in place: NAME.unsaved.EXT for n 1,
// then NAME.unsaved-2.EXT and so on; the name's stem is shortened when the folder takes no longer, never its
// extension.
std::string keptName(const std::string& folder, const std::string& base, int n);

// Gives the file name of the folder (open as folderFd) the first free kept name of base, never replacing a
// file: that name, or empty when it could not be given one.
std::string keepAs(int folderFd, const std::string& folder, const std::string& name, const std::string& base);

// " , and its new text is kept in PATH", or that it could not be.
std::string keptPhrase(const std::string& kept);

// folder/name as the user gave the folder ("." left out).
std::string shown(const std::string& folder, const std::string& name);

void notice(const std::string& text);

// For the tests of the host program, which stop it at a chosen point of a save as a kill or a stop from
// outside would: HOSTSIM_SAVE_SIGNAL=SIGNAL@BYTES has an in-place copy send the program that signal once
// that many bytes of the new text are in the drawing (the text's length: after its last write, before the
// drawing is cut to it); SIGNAL@text:BYTES has a save send it once that many are in its temporary file.
struct StopPoint
{
  int signal = 0;
  bool inText = false;
  unsigned long long at = 0;

  static StopPoint fromEnvironment();
  void send() const;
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
