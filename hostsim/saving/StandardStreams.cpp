#include "saving/StandardStreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace hostsim {

namespace hostsimStandardStreams_detail {

// Bit fd set: descriptor fd was closed at start and is held.
unsigned heldStreams = 0;

} // namespace hostsimStandardStreams_detail

void StandardStreams::holdClosed()
{
  using namespace hostsimStandardStreams_detail;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // The lowest free descriptor: fd itself, as those below it are open or held already.
    const int hold = ::open("/dev/null", O_PATH | O_CLOEXEC);
    if (hold < 0)
      continue;
    if (hold != fd) {
      const bool moved = ::dup3(hold, fd, O_CLOEXEC) == fd;
      ::close(hold);
      if (!moved)
        continue;
    }
    heldStreams |= 1u << fd;
  }
}

bool StandardStreams::held(int fd)
{
  using namespace hostsimStandardStreams_detail;
  return fd >= 0 && fd <= 2 && (heldStreams >> fd & 1u);
}

} // namespace hostsim
