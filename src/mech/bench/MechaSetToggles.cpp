#include "mech/bench/MechaSetToggles.h"

#include "mech/popup/ItemToggle.h"
#include "physics/PhysicsFacade.h"
#include "platform/ui/Label.h"

namespace mech {

using platform::core::Value;

std::shared_ptr<MechaSetToggles> MechaSetToggles::create(const std::string& info, bool def) {
  auto row = std::shared_ptr<MechaSetToggles>(new MechaSetToggles());
  row->build(info, def);
  return row;
}

void MechaSetToggles::build(const std::string& info, bool def) {
  setName("mechaSetToggles");
  row_ = ItemToggle::create();
  Value record = Value::object();
  record["info"] = info;
  record["def"] = def;
  row_->setData(record);  // no parent yet: nothing is sent
  // Read as plainly as the slider's label: the panel has no dimmed captions.
  row_->label()->setAlpha(1);
  addChild(row_);
  // The popup row reports its changes on its parent, this row.
  std::weak_ptr<MechaSetToggles> weak = std::static_pointer_cast<MechaSetToggles>(shared_from_this());
  addEventListener(platform::display::Event::CHANGE, [weak](platform::display::Event& e) {
    auto self = weak.lock();
    if (!self || e.target() != self.get() || self->messageType.empty()) return;
    physics::PhysicsFacade::getInstance().sendNotification(self->messageType, self->isSelect(),
                                                           self->mvcType);
  });
}

bool MechaSetToggles::isSelect() const { return row_->toggle()->isSelected(); }

void MechaSetToggles::setSelect(bool on) {
  if (on != isSelect()) row_->toggle()->setSelected(on);
}

void MechaSetToggles::setEnabled(bool on) { row_->toggle()->setEnabled(on); }

}  // namespace mech
