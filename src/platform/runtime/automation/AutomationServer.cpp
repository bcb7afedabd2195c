#include "platform/runtime/automation/AutomationServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/rand.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "platform/core/Context.h"

namespace platform::runtime::automation {

namespace {
// A request line longer than this closes the connection (no request needs it).
constexpr std::size_t kMaxLine = 1 << 20;
}  // namespace

struct AutomationServer::Connection {
  int fd = -1;
  bool authenticated = false;
  bool closed = false;
  std::string input;
};

struct AutomationServer::Reply::State {
  std::weak_ptr<Connection> connection;
  Json id;
  bool answered = false;
};

bool AutomationServer::Reply::answered() const { return !state_ || state_->answered; }

void AutomationServer::Reply::ok(const Json& fields) const {
  if (!state_ || state_->answered) return;
  state_->answered = true;
  auto c = state_->connection.lock();
  if (!c || c->closed) return;
  Json answer = {{"id", state_->id}, {"ok", true}};
  if (fields.is_object())
    for (auto& [k, v] : fields.items())
      if (k != "id" && k != "ok") answer[k] = v;
  send(*c, answer);
}

void AutomationServer::Reply::fail(const std::string& message) const {
  if (!state_ || state_->answered) return;
  state_->answered = true;
  auto c = state_->connection.lock();
  if (!c || c->closed) return;
  send(*c, {{"id", state_->id}, {"ok", false}, {"error", message}});
}

AutomationServer& AutomationServer::instance() {
  return core::Context::current().instance<AutomationServer>();
}

AutomationServer::AutomationServer() = default;

AutomationServer::~AutomationServer() { close(); }

bool AutomationServer::listen(int port, std::string* error) {
  close();
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never another address
  addr.sin_port = htons(std::uint16_t(port));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
    if (error) *error = "port " + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    if (error) *error = "no random bytes for the token";
    ::close(fd);
    return false;
  }
  token_.clear();
  char hex[3];
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, "%02x", b);
    token_ += hex;
  }
  listenFd_ = fd;
  return true;
}

bool AutomationServer::publish(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  if (!listening()) {
    if (error) *error = "not listening";
    return false;
  }
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());  // created readable and writable by its user only
  if (fd < 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  std::string text = Json{{"port", port_}, {"token", token_}}.dump() + "\n";
  bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(name.data(), path.c_str()) != 0) {
    if (error) *error = path + ": " + std::strerror(errno);
    ::unlink(name.data());
    return false;
  }
  ready_ = true;
  return true;
}

void AutomationServer::registerHandler(const std::string& cmd, Handler handler) {
  handlers_[cmd] = std::move(handler);
}

void AutomationServer::close() {
  for (auto& c : connections_) {
    if (c->fd >= 0) ::close(c->fd);
    c->fd = -1;
    c->closed = true;
  }
  connections_.clear();
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  ready_ = false;
}

void AutomationServer::poll(int timeoutMs) {
  if (!listening()) return;
  std::vector<pollfd> fds;
  fds.push_back({listenFd_, POLLIN, 0});
  for (auto& c : connections_) fds.push_back({c->fd, POLLIN, 0});
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  // Connections first, in order; a handler may add or close connections.
  auto current = connections_;
  for (std::size_t i = 0; i < current.size(); ++i)
    if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) read(*current[i]);
  if (fds[0].revents & POLLIN) accept();
  connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                    [](auto& c) {
                                      if (c->closed && c->fd >= 0) {
                                        ::close(c->fd);
                                        c->fd = -1;
                                      }
                                      return c->closed;
                                    }),
                     connections_.end());
}

void AutomationServer::accept() {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    auto c = std::make_shared<Connection>();
    c->fd = fd;
    connections_.push_back(c);
  }
}

void AutomationServer::read(Connection& conn) {
  std::shared_ptr<Connection> self;
  for (auto& c : connections_)
    if (c.get() == &conn) self = c;
  if (!self) return;
  char buf[4096];
  for (;;) {
    ssize_t n = ::recv(conn.fd, buf, sizeof buf, 0);
    if (n > 0) {
      conn.input.append(buf, std::size_t(n));
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) conn.closed = true;
    break;
  }
  std::size_t nl;
  while (!conn.closed && (nl = conn.input.find('\n')) != std::string::npos) {
    std::string line = conn.input.substr(0, nl);
    conn.input.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    handleLine(self, line);
  }
  if (conn.input.size() > kMaxLine) conn.closed = true;
}

void AutomationServer::handleLine(const std::shared_ptr<Connection>& c, const std::string& line) {
  Json request = Json::parse(line, nullptr, false);
  if (!c->authenticated) {
    // The first line must carry the token; anything else ends the connection.
    if (request.is_object() && request.contains("token") && request["token"].is_string() &&
        request["token"].get<std::string>() == token_ && !token_.empty()) {
      c->authenticated = true;
      send(*c, {{"ok", true}});
    } else {
      c->closed = true;
    }
    return;
  }
  Reply reply;
  reply.state_ = std::make_shared<Reply::State>();
  reply.state_->connection = c;
  if (!request.is_object()) {
    reply.fail("not a JSON object");
    return;
  }
  reply.state_->id = request.value("id", Json());
  if (!request.contains("cmd") || !request["cmd"].is_string()) {
    reply.fail("no cmd");
    return;
  }
  std::string cmd = request["cmd"];
  auto it = handlers_.find(cmd);
  if (it == handlers_.end()) {
    reply.fail("unknown command: " + cmd);
    return;
  }
  Handler handler = it->second;  // a handler may replace itself
  try {
    handler(request, reply);
  } catch (const std::exception& e) {
    reply.fail(std::string("failed: ") + e.what());
  } catch (...) {
    reply.fail("failed");
  }
}

void AutomationServer::send(Connection& c, const Json& answer) {
  if (c.closed || c.fd < 0) return;
  std::string text = answer.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::send(c.fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += std::size_t(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      pollfd p{c.fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) > 0) continue;
    }
    c.closed = true;  // the client stopped reading
    return;
  }
}

}  // namespace platform::runtime::automation
