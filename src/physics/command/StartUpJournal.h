#pragma once
// StartUpJournal: what the start-up sequence registered, in order
// ("alias:…", "proxy:…", "mediator:…", "module:mechanics"). Each entry also
// goes to the log, so a start-up that went wrong can be read back.

#include <string>
#include <vector>

namespace physics {

class StartUpJournal {
 public:
  static void note(const std::string& kind, const std::string& name);
  // Every entry of this program, oldest first.
  static const std::vector<std::string>& entries();
};

}  // namespace physics
