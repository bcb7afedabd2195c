#pragma once
// AlertViewAbstract: the base of every alert and of the prompt: a body
// background (550 × 350 by default) under an optional title bar, an optional
// title, a body text and/or picture, and OK and Cancel buttons. Shown by
// AlertViewCommand, centred on the stage.
//
// Made in two steps: a subclass's constructor sets the protected settings,
// then build() (run by make()) calls the factories, which subclasses override.

#include <functional>
#include <memory>
#include <string>

#include "physics/base/BaseButton.h"
#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "platform/core/Value.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"

namespace physics {

class AlertViewAbstract : public BaseSprite {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.alert::AlertViewAbstract";
  // The buttons' top stands this far above the alert's bottom; two stand this far apart.
  static constexpr double kButtonsFromBottom = 150;
  static constexpr double kButtonGap = 100;
  // Between a body picture and the text under it.
  static constexpr double kPictureGap = 25;
  // Colour of the OK and Cancel captions.
  static constexpr std::uint32_t kButtonLabelColor = 0x2E4A62;

  // Makes an alert of class T and builds it.
  template <class T = AlertViewAbstract, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    std::shared_ptr<T> alert(new T(std::forward<Args>(args)...));
    alert->build();
    return alert;
  }
  // Use make(): it builds the alert after the constructors ran.
  explicit AlertViewAbstract(std::string titleString = {});

  // The kind of alert: the type of "ALERT_TOOL_OK_HANDLE".
  std::string type = "AlertViewAbstract";
  // The body of "ALERT_TOOL_OK_HANDLE".
  platform::core::Value sendNotificationData = platform::core::Value::object();
  // Body background width; height of body plus title bar.
  double bgW = 0;
  double bgH = 0;
  std::function<void()> okButtonCallback, cancelButtonCallback;

  // The title (null when made without one); the body text, made on first access.
  const std::shared_ptr<platform::display::TextField>& titleTextField() const { return titleTextField_; }
  std::shared_ptr<platform::display::TextField> bodyTextField();
  const std::shared_ptr<platform::display::DisplayObject>& bodyDisplayObject() const {
    return bodyDisplayObject_;
  }
  void setBodyDisplayObject(std::shared_ptr<platform::display::DisplayObject> picture) {
    bodyDisplayObject_ = std::move(picture);
  }
  // Shows a text as body; empty removes the body text.
  void updateBodyTextField(const std::string& text);
  // Shows a picture above the text, the pair centred vertically.
  void updateBodyDisplayObject(std::shared_ptr<platform::display::DisplayObject> picture);

  const std::shared_ptr<BaseButton>& okButtonView() const { return _okButton; }
  const std::shared_ptr<BaseButton>& cancelButtonView() const { return _cancelButton; }
  double titleBarHeight() const { return titleBgHeight; }

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "AlertViewAbstract"; }

 protected:
  virtual void build();
  virtual std::shared_ptr<BaseScale9Image> alertBackgroundSkin();
  virtual std::shared_ptr<BaseScale9Image> alertBackgroundTitleSkin();
  virtual std::shared_ptr<BaseButton> okButton();
  virtual std::shared_ptr<BaseButton> cancelButton();
  // OK calls okButtonCallback, any other button cancelButtonCallback (each when set).
  virtual void buttonTriggered(platform::display::Event& event);
  void changeTitleText(const std::string& text);
  void changeOkButtonLabel(const std::string& text);
  void changeCancelButtonLabel(const std::string& text);

  double titleBgHeight = 0;
  std::string titleString_;
  std::shared_ptr<BaseButton> _okButton, _cancelButton;
  std::shared_ptr<BaseScale9Image> _alertBackgroundSkin, _alertBackgroundTitleSkin;
  std::shared_ptr<platform::display::TextField> titleTextField_, bodyTextField_;
  std::shared_ptr<platform::display::DisplayObject> bodyDisplayObject_;
  // Settings read while building; empty or 0 = the default.
  std::string okButtonLabel, cancelButtonLabel;  // "ok", "cancel" texts
  std::string okButtonDefaultSkin, okButtonDownSkin, cancelButtonDefaultSkin, cancelButtonDownSkin;
  std::string alertBackgroundSkinBgString;  // "popup_bg_skin"
  double alertBackgroundSkinWidth = 0;      // 550
  double alertBackgroundSkinHeight = 0;     // 350
  // Colour of the body text.
  std::uint32_t bodyTextColor = 0xCCCCCC;

 private:
  std::shared_ptr<BaseButton> makeButton(const std::string& label, const std::string& up,
                                         const std::string& down);
  void placeTitle();
  void placeBody();
};

}  // namespace physics
