// A small HTTP/1.1 server on 127.0.0.1 for the tests: fixed answers per path, requests recorded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qortest {

class HttpServer
{
public:
  struct Request
  {
    std::string method;
    std::string target;
    std::vector<std::string> headerLines;  // exactly as received, without their CR LF
    std::string body;
    // The value of the first header of that name (case-insensitive), or "" when there is none.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
  };

  enum class Mode
  {
    Answer,   // status, headers and body
    Echo,     // 200 with the request's body
    Stall,    // reads the request and never answers
    Partial,  // announces the body's length, sends half of it and closes
    Close,    // reads the request and closes the connection without a word
    Flood,    // the body over and over, for length bytes (none: until the client goes), as fast as it is taken
    Drip,     // the headers, then the body one byte at a time, dripMs apart, over and over until the client goes
  };

  struct Answer
  {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    Mode mode = Mode::Answer;
    // The Content-Length announced: -1 for the body's own (Flood, Drip: none at all). An Answer that
    // announces more than its body sends the body and closes.
    long long length = -1;
    int dripMs = 20;
  };

  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void on(const std::string& path, const Answer& answer);
  int port() const { return port_; }
  std::string url(const std::string& path) const;
  std::vector<Request> requests() const;
  // Bytes of bodies sent so far, over every connection.
  long long bodyBytesSent() const { return sent.load(); }
  // Whether a connection is held open on purpose now (Stall, Drip, or a Flood without a length): only
  // the client's own time limits end it, so a test may move the clock on for them while this holds.
  bool holdingConnection() const { return held.load() > 0; }
  void stop();

  // A port on 127.0.0.1 where nothing listens.
  static int closedPort();

private:
  void acceptLoop();
  void serve(int fd);
  // Sends all of data; false when the client has gone or the server stops.
  bool sendAll(int fd, const std::string& data);
  // Sends body bytes, counting them.
  bool sendBody(int fd, const std::string& data);
  // Waits ms of real time, or less when the server stops; false when it stops.
  bool pause(int ms);

  int listenFd = -1;
  int wakePipe[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex lock;
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, Answer> answers;
  std::vector<Request> log;
  std::vector<int> connections;
  std::atomic<long long> sent{0};
  std::atomic<int> held{0};
  std::vector<std::thread> workers;
  std::thread acceptor;
};

}  // namespace qortest
