#pragma once
// PhysicsStartUpCommand: the command of "START_UP" (body: GpuMain). Its
// steps, fixed when it is made, register everything the running program
// consists of: model set-up, view set-up (and through it the first bench
// screen), the uncaught-error logger, the desktop update check, the
// command-line listener, the start-up advert (not on "ISO") and, last, the
// mechanics module. All of it runs inside the one send.

#include <string>
#include <vector>

#include "platform/mvc/Command.h"

namespace physics {

class PhysicsStartUpCommand : public platform::mvc::MacroCommand {
 public:
  PhysicsStartUpCommand();
  // The steps' command class names, in order.
  const std::vector<std::string>& stepNames() const { return names_; }

 private:
  template <class T>
  void step(const char* name) {
    addSubCommand<T>();
    names_.push_back(name);
  }
  std::vector<std::string> names_;
};

}  // namespace physics
