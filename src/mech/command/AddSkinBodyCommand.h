#pragma once
// AddSkinBodyCommand ("addSkinBodyCommand", key W): asks the user for a
// picture file (jpg, png, gif) and puts a selectable body of that picture's
// outline on the bench at (0, 0), without an undo step. A cancelled choice
// adds nothing; a file that is no usable picture (unreadable, wider or
// higher than 2048 px, without an opaque pixel) adds nothing and says so in
// a prompt.

#include <optional>
#include <string>

#include "platform/mvc/Command.h"

namespace mech {

class AddSkinBodyCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
  // What the answer of the file browser leads to (also the tests' way in).
  static void onFileChosen(const std::optional<std::string>& nativePath);
};

}  // namespace mech
