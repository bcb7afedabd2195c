#pragma once
// AutomationServer: the test-automation transport ("-t"). It listens on the
// loopback address only and speaks newline-delimited JSON. The first line
// of a connection must be {"token": T} (answered {"ok": true}); anything
// else closes the connection. Then each request {"id": n, "cmd": C, ...}
// goes to the handler registered under C, which answers once with
// {"id": n, "ok": true, ...} or {"id": n, "ok": false, "error": "..."},
// at once or later (a reply may be kept). The server works on the frame
// thread: poll() accepts, reads and runs handlers. publish() writes
// {"port": P, "token": T} to the automation file, owner-only, atomically,
// once the program has started up.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform::runtime::automation {

class AutomationServer {
 public:
  using Json = nlohmann::json;
  // The port of a default run.
  static constexpr int kDefaultPort = 61111;

  // What one client may cost the frame it is served in. A line longer than
  // `maxLine` bytes (`maxTokenLine` before the token) closes the connection
  // as soon as that many bytes have arrived; one that sends no token within
  // `tokenDeadlineMs` is closed; the requests of one poll are served until
  // `frameBudgetMs` have passed (at least one), the rest in later polls.
  //
  // At most `maxConnections` hold a slot. Connections that arrive while
  // every slot is held wait on probation (as many again at most): one that
  // shows the token within `probationMs` takes the slot of the oldest
  // connection that has not shown it, so connections without the token never
  // keep out a client that holds it; one that does not is closed. A full
  // probation makes room by closing its oldest connection that has had a
  // poll to show the token; when there is none the newcomer is closed.
  struct Limits {
    std::size_t maxLine = 1 << 20;     // no request needs more
    std::size_t maxTokenLine = 1024;   // {"token": 64 hex digits} with room to spare
    std::size_t maxConnections = 4;    // a test driver needs one or two
    double tokenDeadlineMs = 5000;
    double probationMs = 100;          // a client sends its token as it connects
    double frameBudgetMs = 8;          // under half a 20 ms frame
  };

  // Answers one request, once; later calls do nothing. Copies share the answer.
  class Reply {
   public:
    // {"id": n, "ok": true} plus the fields of `fields` (an object).
    void ok(const Json& fields = Json::object()) const;
    // {"id": n, "ok": false, "error": message}.
    void fail(const std::string& message) const;
    bool answered() const;

   private:
    friend class AutomationServer;
    struct State;
    std::shared_ptr<State> state_;
  };
  using Handler = std::function<void(const Json& request, Reply reply)>;

  // The server of the current context.
  static AutomationServer& instance();
  AutomationServer();
  ~AutomationServer();
  AutomationServer(const AutomationServer&) = delete;
  AutomationServer& operator=(const AutomationServer&) = delete;

  // Listens on 127.0.0.1:port (0: a free port); false with the reason.
  bool listen(int port, std::string* error = nullptr);
  bool listening() const { return listenFd_ >= 0; }
  int port() const { return port_; }
  // 32 random bytes in hex, made when the server listens.
  const std::string& token() const { return token_; }

  // Writes the automation file and marks the server ready.
  bool publish(const std::string& path, std::string* error = nullptr);
  bool ready() const { return ready_; }

  void setLimits(const Limits& limits) { limits_ = limits; }
  const Limits& limits() const { return limits_; }

  // Registers (or replaces) the handler of a command name.
  void registerHandler(const std::string& cmd, Handler handler);
  bool hasHandler(const std::string& cmd) const { return handlers_.count(cmd) != 0; }

  // Serves what has arrived, waiting up to `timeoutMs` for something to.
  void poll(int timeoutMs = 0);
  // Closes every connection and the listening socket.
  void close();
  // Open connections (authenticated or not).
  std::size_t connectionCount() const { return connections_.size(); }

 private:
  struct Connection;
  void accept(double now);
  void receive(Connection& c) const;
  void serve(double start);
  bool hasWaitingLine() const;
  void handleLine(const std::shared_ptr<Connection>& c, const std::string& line);
  static void send(Connection& c, const Json& answer);

  // Makes room for a newcomer on probation; false when there is none.
  bool roomOnProbation();
  // An authenticated connection from probation takes a slot; false when every slot is authenticated.
  bool takeSlot(Connection& c);

  int listenFd_ = -1, port_ = 0;
  std::uint64_t polls_ = 0;
  std::string token_;
  bool ready_ = false;
  Limits limits_;
  std::map<std::string, Handler> handlers_;
  std::vector<std::shared_ptr<Connection>> connections_;
};

}  // namespace platform::runtime::automation
