/*
 * Builds the world settings panel from a list of records, one per row, and stacks the rows with
 * dividers between them. After that each row works on its own: a switch or the slider sends its
 * notification when it changes, and the link runs a callback set here. The setters and getters
 * only pass through to the rows kept in fields, and a setter given the value already shown sends
 * nothing, so outside state can be mirrored into the panel without an echo.
 */
#include "mech/bench/MechanicsSetView.h"

#include <cmath>

#include "mech/MechEngine.h"
#include "mech/model/MechConst.h"
#include "mech/model/MechStr.h"
#include "mech/bench/MechaSetLabel.h"
#include "mech/bench/MechaSetToggles.h"
#include "mech/bench/MechanicsSetSlider.h"
#include "mech/bench/MechanicsSetStyle.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/media/SoundConst.h"
#include "physics/model/Locale.h"
#include "physics/media/SoundChannelProxy.h"
#include "platform/runtime/RuntimeServices.h"

namespace mech {

using platform::core::Value;

namespace {

constexpr const char* kDivider = "set_line2";

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }

// Describes one switch row. A missing mvcType is stored as an explicit null, which build later
// turns into an empty string, while a missing name adds no entry at all.
Value toggleRecord(const char* key, bool def, const char* messType, const char* mvcType = nullptr,
                   const char* name = nullptr) {
  Value r = Value::object();
  r["type"] = "MechToggleSwitch";
  r["info"] = text(key);
  r["def"] = def;
  r["messType"] = messType;
  r["mvcType"] = mvcType ? Value(std::string(mvcType)) : Value::null();
  if (name) r["name"] = name;
  return r;
}

}  // namespace

std::shared_ptr<MechanicsSetView> MechanicsSetView::create() {
  auto view = std::shared_ptr<MechanicsSetView>(new MechanicsSetView());
  view->build();
  return view;
}

void MechanicsSetView::build() {
  setName("MechanicsSetView");
  setSize(MechanicsSetStyle::WIDTH, MechanicsSetStyle::HEIGHT);
  auto& engine = MechEngine::getInstance();
  // The air-resistance row starts with the world's state.
  const bool drag = engine.initialised() && engine.getWorldDragEnabled();
  // Sound starts as the program's sound is, so the switch never shows on while muted.
  auto sounds = physics::PhysicsFacade::getInstance().retrieveProxy<physics::SoundChannelProxy>(
      physics::SoundChannelProxy::NAME);
  // Without a sound proxy the switch starts on.
  const bool soundOn = !sounds || !sounds->mute();

  Value slider = Value::object();
  slider["type"] = "Slider";
  slider["leftInfo"] = text("acceleration_gravity");
  slider["rightInfo"] = "m/s²(N/kg)";
  slider["slider"]["min"] = 0;
  slider["slider"]["max"] = kGravityMax;
  slider["slider"]["value"] = MechConst::EARTH_GRAVITY;
  slider["slider"]["step"] = kGravityStep;
  slider["messType"] = MechStr::SET_GRAVITY_COMMAND;
  slider["mvcType"] = Value::null();
  Value link = Value::object();
  link["type"] = "Button";
  link["info"] = text("account_settings");
  link["messType"] = physics::AppStr::SET_BUTTON_CLICK_COMMAND;
  link["mvcType"] = Value::null();
  // The order here is the order on screen, and the order of the switches among themselves is what
  // the toggles.at calls below rely on. Moving or adding a switch means changing those indexes
  // too.
  records_ = {toggleRecord("forceAnalysis", false, MechStr::ENABLE_FORCE_ANALYSIS_COMMAND, nullptr,
                           "forceAnalysis"),
              toggleRecord("gyroscope", false, MechStr::USE_DEVICE_GRAVITY_COMMAND),
              toggleRecord("airResistance", drag, MechStr::CHNAGE_WORLD_DRAG_ENABLED, nullptr, "airFriction"),
              slider,
              toggleRecord("soundSetting", soundOn, physics::AppStr::DO_SOUND_CHANNEL_COMMAND,
                           physics::SoundConst::SET_MUTE),
              link};

  std::vector<std::shared_ptr<MechaSetToggles>> toggles;
  for (const Value& r : records_) {
    // The type picks the row class; a record of another type would add no row.
    const std::string type = r["type"].toString();
    if (type == "MechToggleSwitch") {
      auto row = MechaSetToggles::create(r["info"].toString(), r["def"].toBool());
      row->messageType = r["messType"].toString();
      row->mvcType = r["mvcType"].isNullish() ? "" : r["mvcType"].toString();
      toggles.push_back(row);
      addRow(row);
    } else if (type == "Slider") {
      gravity_ = MechanicsSetSlider::create(r["leftInfo"].toString(), r["rightInfo"].toString(), r["slider"]);
      gravity_->messageType = r["messType"].toString();
      addRow(gravity_);
    } else if (type == "Button") {
      account_ = MechaSetLabel::create(r["info"].toString());
      // Sends the account command first and then the one that closes the settings. The callback
      // captures nothing, so it does not depend on the panel's lifetime.
      account_->onClick = [] {
        auto& facade = physics::PhysicsFacade::getInstance();
        facade.sendNotification(physics::AppStr::SET_BUTTON_CLICK_COMMAND);
        facade.sendNotification(MechStr::CLOSE_SETTING);
      };
      addRow(account_);
    }
  }
  // The indexes count switches only: sound is the fifth record, but the slider before it is not in
  // this list, so it is number 3.
  forceAnalysis_ = toggles.at(0);
  deviceGravity_ = toggles.at(1);
  airFriction_ = toggles.at(2);
  sound_ = toggles.at(3);
  // Without an accelerometer there is nothing to follow: the switch stays off.
  if (!platform::runtime::RuntimeServices::instance().accelerometer()) deviceGravity_->setEnabled(false);
}

// Places a row one margin below the previous one and moves nextY_ to its bottom edge. With nextY_
// at 100 and a divider 2 high, the divider goes to 100 + (30 - 2) / 2 = 114 and the row to 130; a
// row 60 high then leaves nextY_ at 190. While nextY_ is 0 no divider is drawn, so the first row
// has none above it.
void MechanicsSetView::addRow(const std::shared_ptr<platform::display::DisplayObject>& row) {
  const double x = MechanicsSetStyle::MARGIN;
  if (nextY_ > 0) {
    // A divider in the middle of the gap to the row above.
    auto line = PopupRowLabel::image(kDivider);
    line->setX(x);
    line->setY(nextY_ + (MechanicsSetStyle::MARGIN - line->height()) / 2);
    line->setTouchable(false);
    addItem(line);
  }
  row->setX(x);
  row->setY(nextY_ + MechanicsSetStyle::MARGIN);
  addItem(row);
  // The bounds are taken in the row's own coordinates, so its y has to be added.
  nextY_ = row->y() + row->getBounds(row.get()).bottom();
}

// A real change made through these setters sends the row's notification just as a touch would.
void MechanicsSetView::setGravityValue(double g) { gravity_->setGravity(g); }
void MechanicsSetView::setUseAirFriction(bool on) { airFriction_->setSelect(on); }
void MechanicsSetView::setUseForceAnalysis(bool on) { forceAnalysis_->setSelect(on); }

double MechanicsSetView::gravityValue() const { return gravity_->value(); }
bool MechanicsSetView::useAirFriction() const { return airFriction_->isSelect(); }
bool MechanicsSetView::useForceAnalysis() const { return forceAnalysis_->isSelect(); }

}  // namespace mech
