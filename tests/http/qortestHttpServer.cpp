/*
 * A loopback HTTP server for tests: it listens on a port the kernel picks, gives each accepted
 * connection its own worker thread, parses the request, logs it and answers it with the Answer
 * registered for the path before any query. Answers can also close without a reply, hold the
 * connection until stop, cut the body in half, echo the request body, or stream a body by
 * repeating it in large chunks or one byte at a time. The mutex guards the answers, the log, the
 * list of open connections, the worker threads and the stopping flag. stop wakes every blocked
 * thread through socket shutdown, the condition variable and a pipe before joining them.
 */
#include "qortestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace qortest {

// Matches the name case-insensitively only when the colon follows it directly, then skips spaces:
// "content-length:  12" gives "12" for "Content-Length". The first match wins; an absent header
// gives an empty string, the same as an empty value.
std::string HttpServer::Request::header(const std::string& name) const
{
  for (const std::string& line : headerLines) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon != name.size())
      continue;
    if (!std::equal(name.begin(), name.end(), line.begin(),
                    [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); }))
      continue;
    std::size_t v = colon + 1;
    while (v < line.size() && line[v] == ' ')
      ++v;
    return line.substr(v);
  }
  return std::string();
}

// Same name match as header, for telling an absent header from an empty one.
bool HttpServer::Request::hasHeader(const std::string& name) const
{
  for (const std::string& line : headerLines)
    if (line.size() > name.size() && line[name.size()] == ':' &&
        std::equal(name.begin(), name.end(), line.begin(),
                   [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); }))
      return true;
  return false;
}

HttpServer::HttpServer()
{
  listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, read back below with getsockname.
  a.sin_port = 0;
  ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listenFd, 64);
  socklen_t len = sizeof a;
  ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // On failure both ends are -1, which stop checks before writing and closing.
  if (::pipe2(wakePipe, O_CLOEXEC) != 0)
    wakePipe[0] = wakePipe[1] = -1;
  // Started last, after the port and the pipe are set, since the loop reads both.
  acceptor = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer()
{
  stop();
}

// Replaces any earlier answer for the exact path; queries are stripped at lookup.
void HttpServer::on(const std::string& path, const Answer& answer)
{
  std::lock_guard<std::mutex> g(lock);
  answers[path] = answer;
}

std::string HttpServer::url(const std::string& path) const
{
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy taken under the lock, so callers can read it while workers keep logging.
std::vector<HttpServer::Request> HttpServer::requests() const
{
  std::lock_guard<std::mutex> g(lock);
  return log;
}

// Runs once; later calls, including the destructor's, return at the flag.
void HttpServer::stop()
{
  {
    std::lock_guard<std::mutex> g(lock);
    if (stopping)
      return;
    stopping = true;
    // Shutting down open connections ends any worker blocked in recv or send.
    for (int fd : connections)
      ::shutdown(fd, SHUT_RDWR);
  }
  // Wakes workers held in Stall or in a Drip pause.
  stopped.notify_all();
  // The byte makes the pipe readable so the acceptor's poll returns.
  if (wakePipe[1] >= 0) {
    const char c = 'x';
    (void)!::write(wakePipe[1], &c, 1);
  }
  // The acceptor is joined before the workers so the worker list no longer grows while it is
  // walked.
  if (acceptor.joinable())
    acceptor.join();
  for (std::thread& t : workers)
    t.join();
  workers.clear();
  ::close(listenFd);
  for (int fd : wakePipe)
    if (fd >= 0)
      ::close(fd);
}

int HttpServer::closedPort()
{
  // Binding to port 0 reserves a free port; closing the socket without listening leaves one where
  // connections are refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);  // bound but never listening: connections are refused
  return ntohs(a.sin_port);
}

void HttpServer::acceptLoop()
{
  for (;;) {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is retried.
    if (::poll(fds, 2, -1) < 0)
      continue;
    if (fds[1].revents)
      return;
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
      continue;
    std::lock_guard<std::mutex> g(lock);
    // Checked under the same lock stop sets the flag under, so a connection accepted during stop
    // is closed and gets no worker.
    if (stopping) {
      ::close(fd);
      return;
    }
    connections.push_back(fd);
    workers.emplace_back([this, fd] { serve(fd); });
  }
}

void HttpServer::serve(int fd)
{
  std::string data;
  char buf[65536];
  std::size_t headerEnd;
  // Reads until the blank line after the headers or until the peer stops sending; without it the
  // request is not answered.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0)
      break;
    data.append(buf, std::size_t(n));
  }
  Request r;
  Answer answer;
  bool ok = headerEnd != std::string::npos;
  if (ok) {
    std::size_t pos = data.find("\r\n");
    const std::string first = data.substr(0, pos);
    // The target lies between the first and last space of the request line.
    const std::size_t s1 = first.find(' '), s2 = first.rfind(' ');
    r.method = first.substr(0, s1);
    r.target = first.substr(s1 + 1, s2 - s1 - 1);
    pos += 2;
    while (pos < headerEnd) {
      const std::size_t e = data.find("\r\n", pos);
      r.headerLines.push_back(data.substr(pos, e - pos));
      pos = e + 2;
    }
    const std::string length = r.header("Content-Length");
    // A body is read only up to Content-Length; without the header it is whatever arrived with the
    // headers.
    const std::size_t want = length.empty() ? 0 : std::stoul(length);
    r.body = data.substr(headerEnd + 4);
    while (r.body.size() < want) {
      const ssize_t n = ::recv(fd, buf, std::min(sizeof buf, want - r.body.size()), 0);
      if (n <= 0)
        break;
      r.body.append(buf, std::size_t(n));
    }
    std::lock_guard<std::mutex> g(lock);
    log.push_back(r);
    const std::string path = r.target.substr(0, r.target.find('?'));
    auto it = answers.find(path);
    if (it != answers.end())
      answer = it->second;
    else
      answer = Answer{404, "<html>not found</html>", {}, Mode::Answer};
  }
  // held counts connections being kept open: stalled, dripping, or flooding with no length.
  const bool holds = ok && (answer.mode == Mode::Stall || answer.mode == Mode::Drip ||
                            (answer.mode == Mode::Flood && answer.length < 0));
  if (holds)
    ++held;
  if (ok && answer.mode == Mode::Stall) {
    std::unique_lock<std::mutex> g(lock);
    // A stalled connection waits for stop and then closes without a reply, as Close does at once.
    stopped.wait(g, [this] { return stopping; });
    ok = false;
  }
  if (ok && answer.mode == Mode::Close)
    ok = false;
  if (ok) {
    std::string body = answer.mode == Mode::Echo ? r.body : answer.body;
    const bool streamed = answer.mode == Mode::Flood || answer.mode == Mode::Drip;
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\n";
    for (const std::string& h : answer.headers)
      out += h + "\r\n";
    // A set length is declared as is; otherwise the body's size, except for streamed bodies, which
    // declare none.
    if (answer.length >= 0)
      out += "Content-Length: " + std::to_string(answer.length) + "\r\n";
    else if (!streamed)
      out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // Partial cuts the body after its full length was declared, so the client sees a short body.
    if (answer.mode == Mode::Partial)
      body.resize(body.size() / 2);
    if (body.empty())
      body = streamed ? "x" : "";
    // HEAD gets headers only.
    bool going = sendAll(fd, out) && r.method != "HEAD";
    if (going && answer.mode == Mode::Flood) {
      std::string chunk;
      // Repeats the body to at least 64 KiB; with body "x" the chunk is 65536 bytes.
      while (chunk.size() < 65536)
        chunk += body;
      // With a length of 100000 and that chunk, 65536 bytes go out and then 34464; a negative
      // length sends until a send fails.
      for (long long left = answer.length; going && left != 0;) {
        const std::size_t n = left < 0 ? chunk.size() : std::size_t(std::min<long long>(left, (long long)chunk.size()));
        going = sendBody(fd, chunk.substr(0, n));
        if (left > 0)
          left -= (long long)n;
      }
    } else if (going && answer.mode == Mode::Drip) {
      // One byte at a time, cycling through the body, until a send fails or stop ends the pause.
      for (std::size_t i = 0; going; i = (i + 1) % body.size())
        going = sendBody(fd, body.substr(i, 1)) && pause(answer.dripMs);
    } else if (going) {
      sendBody(fd, body);
    }
  }
  ::shutdown(fd, SHUT_WR);
  if (holds)
    --held;
  std::lock_guard<std::mutex> g(lock);
  // The fd leaves the list before it is closed, so stop never shuts down a descriptor number the
  // system has reused.
  connections.erase(std::remove(connections.begin(), connections.end(), fd), connections.end());
  ::close(fd);
}

bool HttpServer::sendAll(int fd, const std::string& data)
{
  std::size_t done = 0;
  while (done < data.size()) {
    // Loops over partial sends; MSG_NOSIGNAL makes a closed peer give an error instead of SIGPIPE.
    const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0)
      return false;
    done += std::size_t(n);
  }
  return true;
}

bool HttpServer::sendBody(int fd, const std::string& data)
{
  const bool ok = sendAll(fd, data);
  // Only body bytes that were fully sent count toward sent; headers are not counted.
  if (ok)
    sent += (long long)data.size();
  return ok;
}

bool HttpServer::pause(int ms)
{
  std::unique_lock<std::mutex> g(lock);
  // Returns true after the full wait, false as soon as stop is called.
  return !stopped.wait_for(g, std::chrono::milliseconds(ms), [this] { return stopping; });
}

}  // namespace qortest
