#pragma once
// PersonalCenterPopup: the profile of the logged-in account: avatar,
// nickname, account address, grade, gender, school and profession, and a
// button that opens the user group. There is no save button: closing the
// popup sends the profile fields the user changed since it opened (and
// nothing when none changed), so that fields the user never touched keep the
// server's values. Sizes are in stage units.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "physics/base/BaseButton.h"
#include "physics/view/popup_view/PopupViewAbstract.h"
#include "platform/core/Value.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleGroup.h"

namespace physics {

class PersonalCenterPopup : public PopupViewAbstract {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::PersonalCenterPopup";
  static constexpr const char* CHANGE_HEADER = "CHANGE_HEADER";
  static constexpr int kNicknameMaxChars = 20;
  static constexpr int kSchoolMaxChars = 40;

  static std::shared_ptr<PersonalCenterPopup> create() { return make<PersonalCenterPopup>(); }
  // Makes the popup mediator build this popup on first need.
  static void registerPopupClass();

  // Fills the popup from the current user record (the argument is ignored).
  void knockDoor(const platform::core::Value& data = platform::core::Value::null()) override;

  // The profile fields that differ from what the popup showed when it
  // opened ({nickname, gender, schoolname, zhiwei}, each only when changed).
  platform::core::Value changedFields() const;

  // 1 man, 2 lady: the selected radio.
  int genderType = 1;
  // The label text of the profession tab last selected; empty while none.
  std::string zhiwei;

  // The user's own picture (null: none, the gender icon shows). Defaults to
  // the header's fetched avatar.
  std::function<std::shared_ptr<platform::display::Texture>()> pictureSource;

  const std::shared_ptr<platform::ui::TextInput>& nicknameInput() const { return nickname_; }
  const std::shared_ptr<platform::ui::TextInput>& schoolInput() const { return school_; }
  const std::shared_ptr<platform::display::TextField>& accountText() const { return account_; }
  const std::shared_ptr<platform::display::TextField>& gradeText() const { return grade_; }
  const std::shared_ptr<platform::ui::ToggleGroup>& genderGroup() const { return genderGroup_; }
  const std::shared_ptr<platform::ui::TabBar>& professionBar() const { return profession_; }
  const std::shared_ptr<BaseButton>& joinGroupButton() const { return joinGroup_; }
  // The avatar's picture now shown ("header_man", "header_lady" or the user's picture).
  std::shared_ptr<platform::display::Texture> avatarTexture() const;
  // Hides the join-group button (English builds and iOS).
  void setJoinGroupVisible(bool on);

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PersonalCenterPopup"; }

  PersonalCenterPopup() = default;

 protected:
  friend class PopupViewAbstract;
  void build() override;

 private:
  struct Shown {
    std::string nickname, schoolname, zhiwei;
    int gender = 0;
  };
  std::shared_ptr<platform::display::TextField> label(const std::string& key);
  std::shared_ptr<platform::ui::TextInput> input(int maxChars, std::uint32_t color);
  void genderChanged();
  void professionChanged();
  void showGenderIcon();
  void close();
  void leftStage();
  void sendStats(const char* label);
  std::shared_ptr<platform::display::Texture> picture() const;

  std::shared_ptr<BaseButton> head_;
  std::shared_ptr<platform::display::Image> avatar_;
  std::shared_ptr<platform::ui::TextInput> nickname_, school_;
  std::shared_ptr<platform::display::TextField> account_, grade_;
  std::shared_ptr<platform::ui::ToggleGroup> genderGroup_;
  std::vector<std::shared_ptr<platform::ui::Radio>> radios_;
  std::shared_ptr<platform::ui::TabBar> profession_;
  std::shared_ptr<BaseButton> joinGroup_;
  Shown shown_;
  // While knockDoor fills the controls, their changes send no analytics.
  bool filling_ = false;
};

}  // namespace physics
