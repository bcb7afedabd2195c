#pragma once
// IExperimentCreateForm: the save form as the command that fills it sees it
// (sent as a shared_ptr<IExperimentCreateForm> with
// "experiment_create_popup_added_to_stage").

#include <string>

namespace physics {

class IExperimentCreateForm {
 public:
  virtual ~IExperimentCreateForm() = default;
  // Sets the text of the title input and of the description input.
  virtual void setTitleInputText(const std::string& text) = 0;
  virtual void setContextInputText(const std::string& text) = 0;
};

}  // namespace physics
