/*
 * Builds a check box with a caption beside it and reports the box's changes as an event that
 * carries a curve. The constructor makes the box from two atlas pictures, ticks it, and then
 * starts to listen. On a change the handler reads the box's state and the curve held at that
 * moment, so the curve can be set after the row is made. destory() ends the listening before the
 * row is disposed.
 */
#include "mech/oscillator/PhaseCheck.h"

#include "assets/EmbeddedAssets.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "physics/manager/RManager.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/model/Locale.h"
#include "platform/display/Sprite.h"

namespace mech {

namespace display = platform::display;
namespace ui = platform::ui;

namespace {
constexpr double kBoxSide = 32;
constexpr double kLabelGap = 10;
constexpr double kLabelW = 420;
}  // namespace

std::shared_ptr<PhaseCheck> PhaseCheck::create(const std::string& bl, const std::string& mass,
                                               std::uint32_t color, double size) {
  return std::shared_ptr<PhaseCheck>(new PhaseCheck(bl, mass, color, size));
}

std::shared_ptr<display::Image> PhaseCheck::picture(const char* name) {
  const char* atlas = physics::ThermalTextureStr::PHASE_CHECK_TEXTURE;
  // The atlas is registered the first time a picture is missing from it; later calls find the
  // texture and skip the decoding. Without both the picture and its descriptor nothing is
  // registered.
  if (!getTexture(atlas, name)) {
    auto png = assets::EmbeddedAssets::atlasPicture(atlas);
    auto xml = assets::EmbeddedAssets::atlasDescriptor(atlas);
    if (png && xml) addTextureAtlas(atlas, physics::Picture::encoded(*png), *xml);
  }
  return getImage(atlas, name);
}

PhaseCheck::PhaseCheck(std::string bl_, std::string mass_, std::uint32_t color, double size)
    : bl(std::move(bl_)), mass(std::move(mass_)) {
  auto bg = picture("bg");
  // The ticked icon needs its own "bg" image, since a display object has one parent at a time and
  // the first one serves as the unticked icon.
  auto ticked = display::Sprite::create();
  ticked->addChild(picture("bg"));
  ticked->addChild(picture("select"));
  ui::ButtonParams params;
  params.defaultSkin = ui::Skins::quad(kBoxSide, kBoxSide, 0, 0);
  params.downSkin = params.defaultSkin;
  params.defaultIcon = ui::Skins::object(bg);
  params.defaultSelectedIcon = ui::Skins::object(ticked);
  params.paddingLeft = params.paddingRight = params.paddingTop = params.paddingBottom = 0;
  box_ = ui::ToggleButton::create(params);
  // Ticked before the listener below is added, so building a row sends no "showOnceImg".
  box_->setSelected(true);
  addChild(box_);

  label_ = display::TextField::create(kLabelW, kBoxSide, physics::Locale::getInstance().formatted("pendulum_legend", {bl, mass}));
  label_->setFontName("Arial");
  label_->setFontSize(size);
  label_->setColor(color);
  label_->setLetterSpacing(2);
  label_->setHAlign("left");
  label_->setVAlign("center");
  // The text starts at 32 + 10 = 42, just right of the box.
  label_->setX(kBoxSide + kLabelGap);
  addChild(label_);

  // The handler holds a bare pointer to the row, so it must be removed before the row goes;
  // destory() does that with the stored id.
  changeId_ = box_->addEventListener("change", [this](display::Event&) {
    auto data = std::make_shared<ShowOnceImg>();
    data->boo = box_->isSelected();
    data->ln = line;
    PhasePositionEvent e(PhasePositionEvent::SHOW_ONCE_IMG, false, data);
    dispatchEvent(e);
  });
}

bool PhaseCheck::isSelected() const { return box_->isSelected(); }

void PhaseCheck::setIsSelected(bool on) { box_->setSelected(on); }

void PhaseCheck::setCheckLabel(const std::string& text) { label_->setText(text); }

void PhaseCheck::destory() {
  if (changeId_) box_->removeEventListener("change", changeId_);
  changeId_ = 0;
  box_->removeFromParent(true);
  removeFromParent(true);
}

}  // namespace mech
