#pragma once
// PopupViewAbstract: the base of every modal window: a body background with
// a title bar above it, a title, up to three title-bar buttons and a
// scrolling body (`bodyScrollContainer`) that subclasses fill. Shown centred
// in the upper layer while the lower layer takes no touches.
//
// Made in two steps: a subclass's constructor sets the protected settings,
// then build() (run by make()) calls the background factories, which a
// subclass may override. Sizes are in stage units.

#include <functional>
#include <memory>
#include <string>

#include "physics/base/BaseButton.h"
#include "physics/base/BasePanelScreen.h"
#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "platform/core/Value.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace physics {

class PopupViewAbstract : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.popup_view::PopupViewAbstract";
  // Width and height of full-width buttons and rules inside a popup.
  static constexpr double BUTTON_WIDTH = 850;
  static constexpr double BUTTON_HEIGHT = 90;
  // Title-bar margins: from the side edges, and added to the vertical centring.
  static constexpr double kSideMargin = 30;
  static constexpr double kButtonDrop = 10;

  // Makes a popup of class T (constructor arguments passed on) and builds it.
  template <class T = PopupViewAbstract, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    std::shared_ptr<T> popup(new T(std::forward<Args>(args)...));
    popup->build();
    return popup;
  }

  // Popup width (the body background's) and height (body plus title bar).
  double bgW = 0;
  double bgH = 0;
  // The scrolling body; subclasses fill its content().
  std::shared_ptr<BasePanelScreen> bodyScrollContainer;
  // Holds the full-size touch quad and the body; clipped to x 15, width bgW - 31.
  std::shared_ptr<platform::display::Sprite> contentDisplayObjectContainer;
  // Called by the title-bar buttons (the right one then closes the popup).
  std::function<void()> leftButtonTriggeredCallback, rightButtonTriggeredCallback,
      backButtonTriggeredCallback;

  // Sets the title, centred in the bar.
  void setTitleTextFieldText(const std::string& text);
  // A non-empty text shows the button with that label; empty hides it.
  void setLeftButtonLabel(const std::string& text);
  void setRightButtonLabel(const std::string& text);
  // The title-bar buttons, made on first access.
  std::shared_ptr<BaseButton> leftButton();
  std::shared_ptr<BaseButton> rightButton();
  std::shared_ptr<BaseButton> backButton();
  // Fades the back button in and the left and right ones out over 0.5 s (or at once).
  void showBackButton(bool tween = true);
  void hideBackButton(bool tween = true);

  // Shows the popup centred on the stage, on top of the upper layer.
  void addToDisplayList(bool showTopBg = false);
  // Takes it off the stage.
  void removeFromDisplayList();
  // Called by the popup mediator just before it shows a popup that is not on
  // the stage: subclasses go back to their first pane and refresh.
  virtual void knockDoor(const platform::core::Value& data = platform::core::Value::null());

  const std::shared_ptr<platform::display::TextField>& titleTextField() const { return titleTextField_; }
  const std::shared_ptr<BaseScale9Image>& alertBackgroundSkinImage() const { return _alertBackgroundSkin; }
  const std::shared_ptr<BaseScale9Image>& alertBackgroundTitleSkinImage() const {
    return _alertBackgroundTitleSkin;
  }
  double titleBarHeight() const { return titleBgHeight; }
  // The dim layer (made the first time a showing asks for it).
  const std::shared_ptr<platform::display::Quad>& dimLayer() const { return dim_; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PopupViewAbstract"; }

  // Use make(): it builds the popup after the constructors ran.
  PopupViewAbstract() = default;

 protected:
  // Builds the popup; make() runs it once, after the constructors.
  virtual void build();
  // The body background and the title bar (null: no title bar).
  virtual std::shared_ptr<BaseScale9Image> alertBackgroundSkin();
  virtual std::shared_ptr<BaseScale9Image> alertBackgroundTitleSkin();

  double titleBgHeight = 0;
  std::shared_ptr<platform::display::TextField> titleTextField_;
  std::shared_ptr<BaseScale9Image> _alertBackgroundSkin, _alertBackgroundTitleSkin;
  // Settings the factories read; set them in a subclass's constructor.
  std::string alertBackgroundSkinBgString;       // "" = "popup_bg_skin"
  double alertBackgroundSkinWidth = 0;           // 0 = 1080
  double alertBackgroundSkinHeight = 0;          // 0 = 1155/1536 × H
  std::string alertBackgroundTitleSkinBgString;  // "" = "popup_bg_title_skin"
  double alertBackgroundTitleSkinWidth = 0;      // 0 = 550 (then stretched to the body)
  double alertBackgroundTitleSkinHeight = 0;     // 0 = 111

 private:
  std::shared_ptr<BaseButton> makeTitleButton(const char* up, const char* down);
  void setLabel(const std::shared_ptr<BaseButton>& button, const std::string& text);
  void fade(const std::shared_ptr<BaseButton>& button, bool in, bool tween);

  std::shared_ptr<BaseButton> left_, right_, back_;
  std::shared_ptr<platform::display::Quad> dim_;
};

}  // namespace physics
