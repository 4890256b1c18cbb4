#pragma once
// A file descriptor owned: closed once, when its owner goes. It moves and never copies, so that no way out
// of a function leaves it open, and no copy closes it a second time (perhaps after the number was given to
// another file).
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

} // namespace qorwin
