#pragma once
// AutomatedTestingVO: the body of "automatedTestingCommand": what the
// automated open-files test opens, how often, and how far apart.

#include <string>

namespace physics {

struct AutomatedTestingVO {
  AutomatedTestingVO(std::string folder, int repeat, int delayMs)
      : testingFolder(std::move(folder)),
        repeatCount(repeat == 0 ? 1 : repeat),
        delay(delayMs == 0 ? 3000 : delayMs) {}
  // The folder whose direct entries are opened, or a single file.
  std::string testingFolder;
  // Passes over the whole list; a given 0 becomes 1.
  int repeatCount = 1;
  // Milliseconds between two openings; a given 0 becomes 3000.
  int delay = 3000;
};

}  // namespace physics
