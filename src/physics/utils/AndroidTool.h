#pragma once
// AndroidTool: the network check through the Android device toolkit. The
// prompts ask it only on Android; elsewhere the check is not made.

#include <optional>
#include <string>

namespace physics {

class AndroidTool {
 public:
  static AndroidTool& getInstance();
  // True when the device toolkit reports a connection.
  bool isConnected();
  // The connection type's name while connected, else none. The device
  // toolkit reports no type, so a connection reads "unknown".
  std::optional<std::string> getNetType();
};

}  // namespace physics
