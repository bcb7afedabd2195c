#pragma once
// LabbenchProcess: the real program started for an end-to-end test: with
// "-t --automation-port 0", a fresh storage folder and deterministic
// frames; it waits for the automation file, connects and authenticates.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AutomationClient.h"

namespace labbench::e2e {

class LabbenchProcess {
 public:
  using Json = nlohmann::json;
  LabbenchProcess() = default;
  ~LabbenchProcess();
  LabbenchProcess(const LabbenchProcess&) = delete;
  LabbenchProcess& operator=(const LabbenchProcess&) = delete;

  // Starts the program with `extraArgs` after the test switches; false with
  // the reason when it does not come up within `timeoutMs`. The mechanics
  // bench starts clear: no circuit blackboard covers its top left corner.
  bool start(const std::vector<std::string>& extraArgs = {}, std::string* error = nullptr,
             int timeoutMs = 30000);
  // One command (see AutomationClient::command). The frames that frames,
  // tap and drag run are not drawn unless the request says "draw": true
  // (or LB_E2E_DRAW=1 is set, to watch a run in a window): a test reads
  // the world and the tree, and a screenshot draws what it shows, so
  // drawing every frame would only cost time.
  Json command(Json request) { return client_.command(undrawn(std::move(request))); }
  AutomationClient& client() { return client_; }
  const std::string& storage() const { return storage_; }
  const std::string& token() const { return token_; }
  int port() const { return port_; }

  // Sends "quit" and waits for the exit; the exit status, or -1 when it had
  // to be killed.
  int stop(int timeoutMs = 60000);
  // Saves the bench as an experiment titled `title` and copies the saved file
  // to the temporary folder (so it outlives this storage folder); empty when
  // the save was refused or wrote no file.
  std::filesystem::path saveExperimentCopy(const std::string& title);

 private:
  pid_t pid_ = -1;
  std::string storage_, token_;
  int port_ = 0;
  AutomationClient client_;
  static Json undrawn(Json request);
};

}  // namespace labbench::e2e
