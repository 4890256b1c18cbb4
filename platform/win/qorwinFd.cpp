#include "win/qorwinFd.h"

#include <unistd.h>

namespace qorwin {

void Fd::reset()
{
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

} // namespace qorwin
