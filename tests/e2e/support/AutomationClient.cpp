/*
 * Speaks JSON lines over one loopback TCP socket: connect opens it, authenticate sends the token,
 * and command writes a request and reads one line back. Received bytes gather in buffer_, which
 * outlasts a call, so a chunk holding two lines serves two reads. Answers are paired with requests
 * by order alone.
 */
#include "AutomationClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace labbench::e2e {

bool AutomationClient::connect(int port, std::string* error) {
  close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(std::uint16_t(port));
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // The reason is taken before close(), whose own system call could overwrite errno.
    if (error) *error = std::strerror(errno);
    close();
    return false;
  }
  return true;
}

void AutomationClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
}

bool AutomationClient::sendLine(const std::string& line) { return sendBytes(line + "\n"); }

bool AutomationClient::sendBytes(const std::string& text) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    // send may take only part of the text, so the loop resumes at `done`. MSG_NOSIGNAL turns a
    // write to a closed peer into an error return instead of a SIGPIPE that would end the test.
    ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

std::optional<AutomationClient::Json> AutomationClient::readAnswer(int timeoutMs) {
  // One deadline spans all the reads: if a first piece of a line takes 10000 of 30000 ms, the next
  // poll waits at most 20000.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      // With exceptions off, a malformed line yields a discarded value; it has already left the
      // buffer, so the next read starts at the line after it.
      Json j = Json::parse(line, nullptr, false);
      if (j.is_discarded()) return std::nullopt;
      return j;
    }
    if (fd_ < 0) return std::nullopt;
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0) return std::nullopt;
    char buf[4096];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return std::nullopt;
    buffer_.append(buf, std::size_t(n));
  }
}

bool AutomationClient::authenticate(const std::string& token) {
  if (!sendLine(Json{{"token", token}}.dump())) return false;
  auto a = readAnswer();
  return a && a->value("ok", false);
}

AutomationClient::Json AutomationClient::command(Json request, int timeoutMs) {
  int id = nextId_++;
  request["id"] = id;
  if (!sendLine(request.dump())) return {{"ok", false}, {"error", "not connected"}};
  auto a = readAnswer(timeoutMs);
  if (!a) return {{"ok", false}, {"error", "no answer"}};
  return *a;
}

bool AutomationClient::closedByServer(int timeoutMs) {
  if (fd_ < 0) return true;
  // Poll reports both waiting data and an end of stream as readable; the peek tells them apart and
  // leaves a waiting byte for readAnswer.
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char c;
  // A server that closes with our bytes unread resets the connection.
  const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

}  // namespace labbench::e2e
