#pragma once
// MyExperimentCreatePopup: the form that saves the bench as an experiment: a
// small picture of the stage taken as the form opens, a title (at most 20
// characters) and a description (at most 100), and the day. Saving needs a
// logged-in user; without one the header asks for a login and the form
// stays as it is. Its inputs are refilled from the current experiment's file
// at every showing and emptied after a save.

#include <memory>
#include <string>

#include "physics/command/loadExperimentData/IExperimentCreateForm.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/render/Pixels.h"
#include "platform/ui/TextInput.h"

namespace physics {

class MyExperimentCreatePopup : public PopupViewAbstract, public IExperimentCreateForm {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::MyExperimentCreatePopup";
  static constexpr int kTitleMaxChars = 20;
  static constexpr int kContextMaxChars = 100;
  // The bench picture is the stage drawn at this scale.
  static constexpr double kPictureScale = 0.15;

  static std::shared_ptr<MyExperimentCreatePopup> create() { return make<MyExperimentCreatePopup>(); }
  // Makes the popup mediator build this form and take a new picture before each showing.
  static void registerPopupClass();

  // Takes a new picture of the stage for the form.
  void cameraButtonTriggered();
  // Shows these pixels as the bench picture (empty: no picture).
  void showPicture(platform::render::Pixels pixels);
  // The save button: checks the login, sends the save and closes the form.
  void saveButtonTriggered();

  void setTitleInputText(const std::string& text) override { titleInputText->setText(text); }
  void setContextInputText(const std::string& text) override { contextInputText->setText(text); }

  std::shared_ptr<platform::ui::TextInput> titleInputText;
  std::shared_ptr<platform::ui::TextInput> contextInputText;
  // The day shown (YYYY-M-D), and the day the form was built, which the
  // default title carries.
  const std::shared_ptr<platform::display::TextField>& dateTextField() const { return date_; }
  // The note shown while the title is as long as it can be.
  const std::shared_ptr<platform::display::TextField>& titleFullNote() const { return titleFull_; }
  const std::string& buildDate() const { return buildDate_; }
  // The picture and its frame (null until the first picture).
  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }
  const std::shared_ptr<platform::display::Quad>& pictureFrame() const { return frame_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "MyExperimentCreatePopup"; }

  MyExperimentCreatePopup() = default;

 protected:
  friend class PopupViewAbstract;  // make() builds it
  void build() override;

 private:
  void placeDate();

  std::shared_ptr<platform::display::TextField> date_;
  std::shared_ptr<platform::display::TextField> titleFull_;
  std::shared_ptr<platform::display::DisplayObject> contextBox_;
  std::shared_ptr<platform::display::Image> picture_;
  std::shared_ptr<platform::display::Texture> pictureTexture_;
  std::shared_ptr<platform::display::Quad> frame_;
  platform::render::Pixels pixels_;
  std::string buildDate_;
  // The description was just filled with its two blanks; the tap that gave
  // the focus must not move the caret out from between them.
  bool caretBetweenBlanks_ = false;
};

}  // namespace physics
