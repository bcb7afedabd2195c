#pragma once
// HeaderView: the strip across the top of the screen: the logo (a toggle
// for the circuit blackboard), the software's name, the account button with
// the user's name and avatar, the mute toggle and the settings button. Its
// background's height becomes AppStr::HEADER_VIEW_HEIGHT().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "physics/base/BaseButton.h"
#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "physics/base/BaseToggleButton.h"
#include "physics/data/UserData.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace physics {

class HeaderView : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view::HeaderView";
  // The separator's distance from the right edge: the toolbox column's width.
  static constexpr double kToolboxColumn = 474;
  // The largest avatar picture fetched, in bytes.
  static constexpr std::size_t kAvatarMaxBytes = 2u << 20;
  static std::shared_ptr<HeaderView> create();

  // Where the software's name comes from: the equipment catalogue's `menu`
  // element's `name` (Chinese) and `ename`. Empty until the catalogue is set.
  static void setCatalogueNames(std::function<std::pair<std::string, std::string>()> names);

  // The account button.
  std::shared_ptr<BaseButton> headButton;
  // Shows the account state: the record's name and avatar, or "not logged in".
  void changeState(const std::shared_ptr<UserData>& userData, bool isLogin = true);
  // Marks the shown profile as the stored one that the account server has not
  // confirmed (no answer yet, or none to be had); hidden while logged out.
  void showOffline(bool offline);
  // The marker, with the language text of "offline_mark".
  const std::shared_ptr<platform::display::TextField>& offlineMark() const { return offline_; }
  // The account icon by gender: the man for 1, the lady for every other value.
  void changeHeader(int gender);
  // Shows whether sound is off (the toggle selected) without sending anything.
  void showMuted(bool muted);

  // The fetched avatar of the current record (null when none).
  const std::shared_ptr<platform::display::Texture>& userIconBitmapData() const { return avatarTexture_; }
  // Drops any avatar fetch under way (a logout).
  void dropAvatarFetch() { ++avatarRequest_; }
  // Takes a fetched avatar's bytes (the answer to the fetch of `request`).
  void avatarArrived(std::uint64_t request, const std::string& bytes);
  std::uint64_t avatarRequest() const { return avatarRequest_; }

  const std::shared_ptr<BaseToggleButton>& logoButton() const { return logo_; }
  const std::shared_ptr<BaseToggleButton>& muteButton() const { return mute_; }
  const std::shared_ptr<BaseButton>& setButton() const { return set_; }
  const std::shared_ptr<platform::display::TextField>& softwareName() const { return name_; }
  const std::shared_ptr<platform::display::Image>& separator() const { return separator_; }
  const std::shared_ptr<platform::display::Sprite>& avatar() const { return avatarHolder_; }
  double headerHeight() const { return headerH_; }
  // Places every part again (also after the account button changed size).
  void layout();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "HeaderView"; }

 private:
  HeaderView() = default;
  void build();
  void updateIcon();
  void setHeadIcons(std::shared_ptr<platform::display::DisplayObject> up,
                    std::shared_ptr<platform::display::DisplayObject> down);
  std::shared_ptr<platform::display::Image> genderIcon(const char* name);

  double headerH_ = 0;
  std::shared_ptr<BaseScale9Image> background_, logoBackground_;
  std::shared_ptr<BaseToggleButton> logo_, mute_;
  std::shared_ptr<BaseButton> set_;
  std::shared_ptr<platform::display::TextField> name_, offline_;
  std::shared_ptr<platform::display::Image> separator_;
  std::shared_ptr<platform::display::Sprite> avatarHolder_;
  std::shared_ptr<platform::display::Image> avatarImage_;
  std::shared_ptr<platform::display::Texture> avatarTexture_;
  std::uint64_t avatarRequest_ = 0;
  bool quiet_ = false;  // showing a state, not a press
};

}  // namespace physics
