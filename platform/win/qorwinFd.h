#pragma once
// A file descriptor owned: closed once, when its owner goes. It moves and never copies, so that no way out
// of a function leaves it open, and no copy closes it a second time (perhaps after the number was given to
// another file). And what the layer's files and lines and the host's saves do with descriptors alike:
// read or write a whole text, and ask whether a name still gives the file held.
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <utility>

namespace qorwin {

class Fd
{
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept
  {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }

  int get() const { return fd_; }
  // The descriptor, no longer owned.
  int release() { return std::exchange(fd_, -1); }
  // Closes it now, if any.
  void reset();

private:
  int fd_;
};

// Writes size bytes of data to fd, going on after a short write or an interruption: false with errno set
// (EIO where a write takes nothing). It calls only write, so a signal handler may use it.
bool writeAll(int fd, const char* data, std::size_t size);
// The same at offset at, and the read of size bytes there (EIO where the file ends first).
bool writeAllAt(int fd, const char* data, std::size_t size, off_t at);
bool readAllAt(int fd, char* data, std::size_t size, off_t at);

// Whether name, in the folder open as folder, gives the file open as fd (a link there is not followed):
// false with errno ENOENT where it gives no file, else EEXIST (another file there, or one that cannot be
// looked at).
bool namesFile(int folder, const std::string& name, int fd);

} // namespace qorwin
