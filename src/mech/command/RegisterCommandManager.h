#pragma once
// RegisterCommandManager: registers the mechanics module's commands through
// the module bridge, in the order of its table (one row, the header's
// settings button, replacing the shell's command), then the serialisation
// aliases of the module's records. Making one does the registrations; the
// world's init() makes one, once.

#include <vector>

#include "platform/mvc/Command.h"

namespace mech {

class RegisterCommandManager {
 public:
  // One row: the notification, the command's class and whether it replaces
  // the shell's command. A row without a factory registers nothing.
  struct Row {
    const char* notification;
    const char* commandClass;
    platform::mvc::CommandFactory factory;
    bool replace = false;
  };
  static const std::vector<Row>& table();
  // The alias under which records keep the engine's 2D vector (members x, y).
  static constexpr const char* kVec2Alias = "platform.phys::Vec2";

  RegisterCommandManager();
};

}  // namespace mech
