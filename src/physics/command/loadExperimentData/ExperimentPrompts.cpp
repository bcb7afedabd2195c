#include "physics/command/loadExperimentData/ExperimentPrompts.h"

#include <string>

#include "physics/model/Locale.h"
#include "physics/view/alert/AlertViewCommand.h"

namespace physics {

namespace {
void prompt(const char* english, const char* chinese) {
  AlertViewCommand::popUpPrompts(Locale::TYPE() == Locale::EN_US ? english : chinese,
                                 ExperimentPrompts::kShowMs);
}
}  // namespace

void ExperimentPrompts::saveFailed() { prompt("The experiment could not be saved.", "实验保存失败"); }

void ExperimentPrompts::openFailed() {
  prompt("This file is not an experiment that can be opened.", "无法打开这个实验文件");
}

}  // namespace physics
