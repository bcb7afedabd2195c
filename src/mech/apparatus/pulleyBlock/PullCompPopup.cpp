/*
 * Builds the popup's five rows as Value records in `dp` and carries values between them and the
 * PullComp block. `init` lays the rows out, and `load` copies the block into them. Edits come back
 * through `groupListHandle` and `sliderChange`, which find the row by comparing the event's label
 * with the row's own caption. Changes to the wheels or the rope end rebuild the block with
 * `freshPull`, while weight and track changes do not.
 */
#include "mech/apparatus/pulleyBlock/PullCompPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mech/event/GroupListEvent.h"
#include "mech/popup/GroupList2.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/apparatus/pulleyBlock/PullComp.h"
#include "mech/apparatus/pulleyBlock/PullPath.h"
#include "physics/model/Locale.h"

namespace mech {

using platform::core::Value;

namespace {

// Indices into `dp`, so the order must match the list built in `init`. kTrack is last, which is
// why `dp.size() <= kTrack` tests that all five rows exist.
enum Row { kTop, kBottom, kLink, kWeight, kTrack };

std::string text(const std::string& key) { return physics::Locale::getInstance().getProperty(key); }

// Entries run from 0 to 3 in order, so the selected index is the wheel count itself and needs no
// conversion.
Value countList(const std::string& key, int selected) {
  Value row = Value::object();
  row["itemType"] = GroupList2::kClassName;
  Value names = Value::array();
  for (int i = 0; i <= 3; ++i) names.push(Value(text("pull_count_" + std::to_string(i))));
  row["itemTypeParam"] = names;
  row["textLeft"] = text(key);
  row["selectedIndex"] = selected;
  return row;
}

}  // namespace

void PullCompPopup::init() {
  Value link = Value::object();
  link["itemType"] = GroupList2::kClassName;
  // Index 0 or 1 is stored directly as `linkType`, although the captions read 1 and 2.
  link["itemTypeParam"] = Value::array({Value(std::string("1")), Value(std::string("2"))});
  link["textLeft"] = text("link-line");
  link["selectedIndex"] = 0;

  Value weight = Value::object();
  weight["itemType"] = ItemSlider::kClassName;
  weight["textLeft"] = text("pull-weight");
  weight["textRight"] = "g";
  weight["slider"]["min"] = 0;
  weight["slider"]["max"] = 100;
  weight["slider"]["step"] = 1;
  weight["slider"]["value"] = 0;

  Value track = Value::object();
  track["itemType"] = ItemToggle::kClassName;
  track["info"] = text("openTrack");
  track["def"] = false;

  dp = {countList("top-pull", 1), countList("bottom-pull", 1), link, weight, track};
  MechanicPopupBase::init();
  // The listener holds a weak pointer, so it does not keep the popup alive and does nothing once
  // the popup is gone.
  std::weak_ptr<PullCompPopup> weak = std::static_pointer_cast<PullCompPopup>(shared_from_this());
  viewPort()->addEventListener(GroupListEvent::WOODSLOPES_PLANE_LIST, [weak](platform::display::Event& e) {
    if (auto self = weak.lock()) self->groupListHandle(e);
  });
}

std::shared_ptr<PullComp> PullCompPopup::block() const { return std::dynamic_pointer_cast<PullComp>(component()); }

void PullCompPopup::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  MechanicPopupBase::setCurrentEquipmentShell(std::move(shell));
  load();
}

void PullCompPopup::load() {
  auto b = block();
  if (!b || dp.size() <= kTrack) return;
  dp[kTop]["selectedIndex"] = b->topNum;
  dp[kBottom]["selectedIndex"] = b->bottomNum;
  dp[kLink]["selectedIndex"] = b->linkType;
  dp[kWeight]["slider"]["value"] = b->bottomWeight;
  dp[kTrack]["def"] = b->isOpenTrack();
  update(false);
}

void PullCompPopup::groupListHandle(platform::display::Event& event) {
  auto b = block();
  if (!b || !handChange || dp.size() <= kTrack) return;
  const Value data = event.data().value();
  const std::string label = data["label"].toString();
  const int chosen = data["selected"].toInt();
  if (label == dp[kTop]["textLeft"].toString() || label == dp[kBottom]["textLeft"].toString()) {
    if (chosen < 0 || chosen > 3) return;
    const bool upper = label == dp[kTop]["textLeft"].toString();
    int& mine = upper ? b->topNum : b->bottomNum;
    int& other = upper ? b->bottomNum : b->topNum;
    // With both counts at 1, choosing 3 upper wheels moves the lower count to 2. `load` runs only
    // after both counts are written, since it reads them back from the block.
    const int followed = PullPath::follow(chosen, other);
    mine = chosen;
    if (followed != other) {
      other = followed;
      load();
    }
  } else if (label == dp[kLink]["textLeft"].toString()) {
    if (chosen < 0 || chosen > 1) return;
    // Stored even while the counts differ; PullPath::build reads it only when they are equal.
    b->linkType = chosen;
  } else {
    return;
  }
  dp[kTop]["selectedIndex"] = b->topNum;
  dp[kBottom]["selectedIndex"] = b->bottomNum;
  dp[kLink]["selectedIndex"] = b->linkType;
  b->freshPull();
}

void PullCompPopup::sliderChange(platform::display::Event& event) {
  auto b = block();
  if (!b || !handChanging() || dp.size() <= kTrack) return;
  const Value data = event.data().value();
  const std::string label = data["label"].toString();
  if (label == dp[kWeight]["textLeft"].toString()) {
    const double w = data["num"].toNumber();
    // A non-finite number leaves the old weight in place, and 130 becomes 100. No rebuild is
    // needed, because the rope path does not depend on the weight.
    if (std::isfinite(w)) b->bottomWeight = std::clamp(w, 0.0, 100.0);
    dp[kWeight]["slider"]["value"] = b->bottomWeight;
  } else if (label == dp[kTrack]["info"].toString()) {
    b->setIsOpenTrack(data["num"].toBool());
    dp[kTrack]["def"] = b->isOpenTrack();
  }
}

void PullCompPopup::resetClick(platform::display::Event*) {
  if (auto b = block()) {
    b->topNum = 1;
    b->bottomNum = 1;
    b->linkType = 0;
    // Runs after all three settings are back, so the rope is rebuilt once from a complete set.
    b->freshPull();
    b->bottomWeight = 0;
    b->setIsOpenTrack(false);
  }
  load();
}

}  // namespace mech
