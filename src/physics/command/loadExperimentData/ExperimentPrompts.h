#pragma once
// ExperimentPrompts: the prompts that tell the user an experiment could not
// be saved or a file could not be opened, shown by the alert presenter for
// kShowMs in the current language.

#include <cstddef>
#include <string>

namespace physics {

class ExperimentPrompts {
 public:
  static constexpr double kShowMs = 2000;
  static void saveFailed();
  // The experiment of that title is written.
  static void saved(const std::string& title);
  static void openFailed();
  // An experiment opened without `count` of its items.
  static void partlyOpened(std::size_t count);
};

}  // namespace physics
