/*
 * Shows short messages about saving and opening experiments. The public methods prepare an English
 * and a Chinese text and pass both to prompt(), which picks one by the current locale type and
 * hands it to the alert presenter.
 */
#include "physics/command/loadExperimentData/ExperimentPrompts.h"

#include <string>

#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"

namespace physics {

namespace {
// Locale types other than EN_US get the Chinese text. The pointers may belong to temporary
// strings, as in saved(), so they are valid only during the call.
void prompt(const char* english, const char* chinese) {
  AlertViewCommand::popUpPrompts(Locale::TYPE() == Locale::EN_US ? english : chinese,
                                 ExperimentPrompts::kShowMs);
}
}  // namespace

void ExperimentPrompts::saveFailed() { prompt("The experiment could not be saved.", "实验保存失败"); }

void ExperimentPrompts::saved(const std::string& title) {
  prompt(("Saved \u201C" + title + "\u201D.").c_str(), ("已保存「" + title + "」").c_str());
}

void ExperimentPrompts::openFailed() {
  prompt("This file is not an experiment that can be opened.", "无法打开这个实验文件");
}

void ExperimentPrompts::partlyOpened(std::size_t count) {
  const std::string n = std::to_string(count);
  // A count of 1 gives "1 item ... was left out", 3 gives "3 items ... were left out"; the Chinese
  // text needs no plural.
  const std::string english = count == 1 ? "1 item of this experiment could not be opened and was left out."
                                         : n + " items of this experiment could not be opened and were left out.";
  prompt(english.c_str(), ("实验中有 " + n + " 个器材无法打开，已略去").c_str());
}

}  // namespace physics
