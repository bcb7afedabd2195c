/*
 * Runs a line-based JSON request server on non-blocking sockets, driven by repeated calls of
 * poll(). Each poll marks overdue connections, reads the ready ones, accepts newcomers, serves
 * complete lines in turn and then erases the marked connections. Within a poll a listed connection
 * is ended by setting its closed flag, so loops over the list stay valid. listen() makes the port
 * and token that publish() writes out, so it must come first. A Reply holds its connection weakly
 * and may outlive it.
 */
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
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "platform/core/Context.h"

namespace platform::runtime::automation {

namespace {
double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

struct AutomationServer::Connection {
  int fd = -1;
  bool authenticated = false;
  bool closed = false;
  bool probation = false;  // arrived while every slot was held
  double acceptedAt = 0;   // steady ms
  std::uint64_t acceptedInPoll = 0;
  // Received bytes; those before `head` are served already.
  std::string input;
  std::size_t head = 0;

  // The next complete line after `head`, without its line break.
  bool nextLine(std::string& line) {
    const std::size_t nl = input.find('\n', head);
    if (nl == std::string::npos) return false;
    line.assign(input, head, nl - head);
    head = nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  // Serving only moves head, so a run of short lines costs one erase here instead of one each.
  // head indexes into input and must return to 0 with it.
  void compact() {
    input.erase(0, head);
    head = 0;
  }
};

// Shared by the copies of one Reply, so answering through one marks them all. If the connection is
// gone when a kept reply is used, lock() gives null and the answer is dropped.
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
  // The reply's own fields win: a handler that passes {"id": 9, "n": 2} for request 5 sends {"id":
  // 5, "n": 2, "ok": true}.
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
  // The listening socket must not block, because accept() keeps taking connections until accept4
  // reports that none is left.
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
  // For port 0 the system chooses the port at bind, so the real number is read back from the
  // socket.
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
  // Set last, so that each failure above leaves listening() false.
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
  // The temporary file lies beside the target, so the rename stays within one file system and a
  // reader finds either the old file or the whole new one.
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
  // The data is flushed before the rename, so the final name is not given to a file still being
  // written.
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
  // A kept reply or the copied list in serve() may still reach these objects, so each one is
  // marked as well as dropped; send() then does nothing.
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
  const double start = nowMs();
  // Numbers this poll. accept() stamps it on newcomers, so roomOnProbation() can spare those that
  // have just arrived.
  ++polls_;
  for (auto& c : connections_)
    if (!c->authenticated &&
        start - c->acceptedAt >= (c->probation ? limits_.probationMs : limits_.tokenDeadlineMs))
      c->closed = true;
  // Entry 0 is the listening socket and entry i + 1 belongs to connections_[i], so the list must
  // not grow or shrink before the receive loop ends. An fd of -1 makes ::poll ignore a closed
  // connection while keeping the positions aligned.
  std::vector<pollfd> fds;
  fds.push_back({listenFd_, POLLIN, 0});
  for (auto& c : connections_) fds.push_back({c->closed ? -1 : c->fd, POLLIN, 0});
  // Requests left over from the last frame's budget are served without waiting.
  const int ready = ::poll(fds.data(), fds.size(), hasWaitingLine() ? 0 : timeoutMs);
  if (ready > 0) {
    for (std::size_t i = 0; i + 1 < fds.size(); ++i)
      if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) receive(*connections_[i]);
  }
  // Newcomers first, so a token that came with the connection is served in this poll.
  if (ready > 0 && (fds[0].revents & POLLIN)) accept(nowMs());
  serve(start);
  // Marked sockets are closed only at this point. Until then the descriptor number stays taken, so
  // a newcomer cannot be given the number of a connection still in the list.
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

// An unfinished line does not count: it needs more bytes from the socket, and counting it would
// make poll() spin instead of wait.
bool AutomationServer::hasWaitingLine() const {
  for (auto& c : connections_)
    if (!c->closed && c->input.find('\n', c->head) != std::string::npos) return true;
  return false;
}

void AutomationServer::accept(double now) {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    auto c = std::make_shared<Connection>();
    c->fd = fd;
    c->acceptedAt = now;
    c->acceptedInPoll = polls_;
    // Connections without the token count too if they came while a slot was free. With
    // maxConnections at 4, the fifth goes on probation.
    const auto held = std::count_if(connections_.begin(), connections_.end(),
                                    [](auto& o) { return !o->closed && !o->probation; });
    if (std::size_t(held) >= limits_.maxConnections) {
      // Taken and closed at once when there is no room: left in the
      // backlog, they would hold it full.
      if (!roomOnProbation()) {
        ::close(fd);
        continue;
      }
      c->probation = true;
    }
    receive(*c);  // a client's token comes with its connection
    connections_.push_back(c);
  }
}

bool AutomationServer::roomOnProbation() {
  std::shared_ptr<Connection> oldest;
  std::size_t waiting = 0;
  for (auto& o : connections_) {
    if (o->closed || !o->probation) continue;
    ++waiting;
    // Not one that came in this poll, nor one whose line is about to be served.
    const bool hadItsChance = o->acceptedInPoll < polls_ && o->input.find('\n', o->head) == std::string::npos;
    if (hadItsChance && (!oldest || o->acceptedAt < oldest->acceptedAt)) oldest = o;
  }
  if (waiting < limits_.maxConnections) return true;
  if (!oldest) return false;
  oldest->closed = true;
  return true;
}

bool AutomationServer::takeSlot(Connection& c) {
  c.probation = false;
  std::shared_ptr<Connection> oldest;
  std::size_t held = 0;
  for (auto& o : connections_) {
    // The caller sets authenticated only after this succeeds, so c must be skipped or it could be
    // picked as the connection to close.
    if (o->closed || o->probation || o.get() == &c) continue;
    ++held;
    if (!o->authenticated && (!oldest || o->acceptedAt < oldest->acceptedAt)) oldest = o;
  }
  if (held < limits_.maxConnections) return true;
  if (!oldest) return false;
  oldest->closed = true;
  return true;
}

void AutomationServer::receive(Connection& conn) const {
  // No more than one line's worth waits unserved; the rest stays in the
  // socket, so a flood slows its sender, not the frame.
  const std::size_t cap = conn.authenticated ? limits_.maxLine : limits_.maxTokenLine;
  char buf[4096];
  while (!conn.closed && conn.input.size() - conn.head <= cap) {
    // Reads at most one byte past the cap, which is enough to notice an overlong line: with a cap
    // of 1024, an unfinished line of 1024 bytes may wait and the 1025th closes the connection. The
    // loop condition keeps room at 1 or more; a zero-length read would return 0 and look like the
    // client hanging up.
    const std::size_t room = std::min(sizeof buf, cap + 1 - (conn.input.size() - conn.head));
    ssize_t n = ::recv(conn.fd, buf, room, 0);
    if (n > 0) {
      conn.compact();
      conn.input.append(buf, std::size_t(n));
      // The line being received may not outgrow the cap, however it continues.
      const std::size_t last = conn.input.rfind('\n');
      const std::size_t open = last == std::string::npos ? conn.input.size() : conn.input.size() - last - 1;
      if (open > cap) conn.closed = true;
      continue;
    }
    // Zero means the other side has finished sending. EAGAIN only means nothing more is there yet,
    // and after EINTR the rest waits for a later poll.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) conn.closed = true;
    break;
  }
}

void AutomationServer::serve(double start) {
  // One line of each connection in turn, until the budget is spent; the
  // first line of a poll is always served, so every frame makes headway.
  bool served = false, more = true;
  while (more) {
    more = false;
    auto current = connections_;  // a handler may add or close connections
    for (auto& c : current) {
      if (c->closed) continue;
      // Lines left here stay in input, and hasWaitingLine() keeps the next poll from sleeping
      // before it serves them.
      if (served && nowMs() - start >= limits_.frameBudgetMs) {
        more = false;
        break;
      }
      std::string line;
      // Blank lines are skipped without an answer. line is still empty afterwards when no complete
      // line with text was left.
      while (c->nextLine(line) && line.empty()) {
      }
      if (line.empty()) continue;
      served = more = true;
      handleLine(c, line);
    }
  }
  for (auto& c : connections_) c->compact();
}

void AutomationServer::handleLine(const std::shared_ptr<Connection>& c, const std::string& line) {
  // With exceptions off, bad JSON gives a discarded value that is no object, so it takes the same
  // refusals as a wrong type.
  Json request = Json::parse(line, nullptr, false);
  if (!c->authenticated) {
    // The first line must carry the token; anything else ends the connection.
    if (request.is_object() && request.contains("token") && request["token"].is_string() &&
        request["token"].get<std::string>() == token_ && !token_.empty()) {
      if (c->probation && !takeSlot(*c)) {
        c->closed = true;  // every slot is an authenticated client's
        return;
      }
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
  // Read only after the object check, since value() throws on other types. A request without an id
  // is answered with a null one.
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
  // If a handler throws after it has answered, the first answer stands, because fail() then does
  // nothing.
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
  // Invalid UTF-8 in an answer is replaced, where the default handling would throw.
  std::string text = answer.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a write to a vanished client into an error return; otherwise SIGPIPE
    // could end the program.
    ssize_t n = ::send(c.fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += std::size_t(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // A full send buffer holds the calling thread for up to a second per stall. If no room
      // appears, the connection is given up.
      pollfd p{c.fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) > 0) continue;
    }
    c.closed = true;  // the client stopped reading
    return;
  }
}

}  // namespace platform::runtime::automation
