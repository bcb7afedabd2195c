#pragma once
// AutomationClient: the test side of the automation protocol: one loopback
// connection, JSON lines out and in.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace labbench::e2e {

class AutomationClient {
 public:
  using Json = nlohmann::json;
  AutomationClient() = default;
  ~AutomationClient() { close(); }
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  bool connect(int port, std::string* error = nullptr);
  void close();
  bool sendLine(const std::string& line);
  // The bytes as they are, no line break added.
  bool sendBytes(const std::string& bytes);
  // The next answer line, parsed; nothing on timeout or when the server closed.
  std::optional<Json> readAnswer(int timeoutMs = 30000);
  // Sends the token line; true when it is answered {"ok": true}.
  bool authenticate(const std::string& token);
  // Sends a request with the next id and waits for its answer
  // ({"ok": false, "error": "no answer"} when none comes).
  Json command(Json request, int timeoutMs = 60000);
  // True when the server has closed the connection (within timeoutMs).
  bool closedByServer(int timeoutMs = 5000);

 private:
  int fd_ = -1;
  std::string buffer_;
  int nextId_ = 1;
};

}  // namespace labbench::e2e
