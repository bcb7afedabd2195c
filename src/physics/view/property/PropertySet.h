#pragma once
// PropertySet: the numeric property panel of an apparatus with preset values
// (`numerical`). Page 1 holds Delete, Edit, Repair (only while the apparatus
// is damaged) and the preset stepper between two arrows; page 2 holds OK,
// Cancel and one or two number inputs with their unit letters. The pages lie
// side by side on a strip (`propertyOverlay`) seen through a 380-unit
// window. One panel serves the whole program; the bench mediator binds it
// to a shell and places it by its reference point (230, 225), the tip of
// its background. A touch that begins outside the panel takes it off.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "physics/base/BaseSprite.h"
#include "physics/interfaces/IPropertySet.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Value.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"

namespace platform::display {
class Tween;
class TouchEvent;
}  // namespace platform::display

namespace physics {

class QxLabel;
class StringicStepper;

class PropertySet : public BaseSprite, public IPropertySet {
 public:
  using Value = platform::core::Value;

  static constexpr const char* kClassName = "cn.com.mirelo.physics.view.property::PropertySet";
  // The panel's reference point in its own units: where the bench puts it.
  static constexpr double kPivotX = 230, kPivotY = 225;
  // The window on the page strip: its left edge in the panel and its width.
  static constexpr double kWindowX = 40, kWindowWidth = 380;
  // Strip offsets of the two pages, and how long a slide between them takes.
  static constexpr double kPage1 = 0, kPage2 = -376;
  static constexpr double kSlideSeconds = 0.5;
  // After arriving on the stage the panel looks at the apparatus's damage
  // hint this much later, once the apparatus has shown or hidden it.
  static constexpr double kDamageCheckMs = 150;
  // What the number inputs take: digits and one point, four characters.
  static constexpr const char* kRestrictWithPoint = "0-9.";
  static constexpr const char* kRestrictDigits = "0-9";
  static constexpr int kMaxChars = 4;
  static constexpr unsigned kInputFontSize = 30;

  static std::shared_ptr<PropertySet> create();
  ~PropertySet() override;

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PropertySet"; }

  // IPropertySet.
  platform::display::DisplayObject& propertyView() override { return *this; }
  std::shared_ptr<EquipmentShell> currentEquipmentShell() const override { return shell_.lock(); }
  // Binds the panel: Repair follows the apparatus's damage, the stepper is
  // rebuilt from `numerical` when the shell is not the one bound before, and
  // the inputs and unit letters show the stepper's current preset. Null only
  // unbinds.
  void setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> shell) override;
  // Size of the background picture, units.
  double bgW() const override;
  double bgH() const override;
  bool direction() const override { return above_; }
  // false turns the background upside down (the panel stands below the
  // apparatus) and puts the button row at the bottom.
  void setDirection(bool above) override;

  // Stops a running slide of the page strip where it stands.
  void killTween();

  // The number inputs and the page strip; the bench mediator sets their
  // texts and the strip's offset from the shell's panel memory.
  std::shared_ptr<platform::ui::TextInput> textInput1, textInput2;
  std::shared_ptr<platform::display::Sprite> propertyOverlay;

  // What the controls do.
  // Delete sound, "DEL_ONE_EQUIPMENT" with the bound shell, unbinds, closes.
  void deleteApparatus();
  // Slides to page 2; the inputs show the values assigned to the apparatus.
  void edit();
  // Slides back to page 1.
  void cancel();
  // Slides back to page 1 and puts the typed values in force: the current
  // preset's label and values are rewritten, in the stepper and in the
  // apparatus's list. An input that holds no number keeps its old value.
  void ok();
  // Repair sound; the current preset is assigned again and the apparatus repaired.
  void repairApparatus();

  const std::shared_ptr<StringicStepper>& stepper() const { return stepper_; }
  const std::shared_ptr<platform::display::Sprite>& deleteLabel() const { return delete_; }
  const std::shared_ptr<platform::display::Sprite>& editLabel() const { return edit_; }
  const std::shared_ptr<platform::display::Sprite>& repairLabel() const { return repair_; }
  const std::shared_ptr<platform::display::Sprite>& okLabel() const { return ok_; }
  const std::shared_ptr<platform::display::Sprite>& cancelLabel() const { return cancel_; }
  const std::shared_ptr<platform::ui::Button>& leftArrow() const { return left_; }
  const std::shared_ptr<platform::ui::Button>& rightArrow() const { return right_; }
  const std::shared_ptr<QxLabel>& unitLabel1() const { return unit1_; }
  const std::shared_ptr<QxLabel>& unitLabel2() const { return unit2_; }

  // The label of a preset after its values were edited from `oldValues` to
  // `newValues` (one or two numbers): each value's own number in the label
  // is replaced, the one before its unit letter (the last character; for
  // the first of two, the character before the first comma). A label that
  // ends in a digit has no unit: the second of two values is then followed
  // by the whole text once more, as it always was. Where no number stands
  // in a value's place, the first (or, for the second value, last) textual
  // occurrence of its old value is replaced.
  static std::string editedLabel(const std::string& label, const Value& oldValues, const Value& newValues);
  // The number an input's text holds; none for an empty text, a lone point
  // or anything else that is not a number.
  static std::optional<double> inputNumber(const std::string& text);
  // The unit letter of a value: the label's last character (`first` false)
  // or the character before its first comma (`first` true); "" where a
  // digit or "+" stands there.
  static std::string unitOf(const std::string& label, bool first);

  // Plays a sound by name; empty: the resource manager's sound. Held in the
  // Context, so a reset empties it.
  static std::function<void(const std::string&)>& playSound();

 private:
  PropertySet() = default;
  void build();
  void arrived();
  void departed();
  void onStageTouch(platform::display::TouchEvent& e);
  void stepperChanged(const Value& data);
  // Assigns the values, follows the damage, records the change, shows the values.
  void putInForce(const Value& data);
  void slideTo(double offset);
  void showValues(const Value& data);
  // Inputs, unit letters and values of the stepper's current preset.
  void showPreset();
  void showInputs(bool two);
  void followDamage();
  void layoutRows();
  void restrictInput(platform::ui::TextInput& input);
  void play(const std::string& sound);

  std::weak_ptr<EquipmentShell> shell_, previous_;
  bool bound_ = false;
  bool above_ = true;
  bool twoValues_ = false;
  std::shared_ptr<platform::display::Image> bg_;
  std::shared_ptr<platform::display::Sprite> window_;
  std::shared_ptr<StringicStepper> stepper_;
  std::shared_ptr<platform::display::Sprite> delete_, edit_, repair_, ok_, cancel_;
  std::shared_ptr<platform::ui::Button> left_, right_;
  std::shared_ptr<QxLabel> unit1_, unit2_;
  std::shared_ptr<platform::display::Tween> slide_;
  std::weak_ptr<platform::display::DisplayObject> listenedStage_;
  platform::display::EventDispatcher::ListenerId stageTouchId_ = 0;
  platform::core::TimerQueue::Id damageCheck_ = 0;
};

}  // namespace physics
