/*
 * Defines a global stream that writes through a heap-allocated debug buffer and flushes after
 * every output operation; the destructor detaches that buffer and deletes it.
 */
#include "utils/qorutils__WinDebugOStream.h"

namespace qor {
namespace utils {

__WinDebugOStream winDebugStream;

__WinDebugOStream::__WinDebugOStream()
    : std::ostream(new __WinDebugBuf()), buffer_(static_cast<__WinDebugBuf*>(rdbuf()))
{
    setf(std::ios_base::unitbuf);
}

__WinDebugOStream::~__WinDebugOStream()
{
    rdbuf(nullptr);
    delete buffer_;  // synchronises
    buffer_ = nullptr;
}

}  // namespace utils
}  // namespace qor
