#pragma once
// MechaSetToggles: a switch row of the world settings panel: a label and a
// switch (the popup rows' switch). Every change of the switch, by touch or
// through setSelect, sends `messageType` with the switch state as body and
// `mvcType` as type.

#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace mech {

class ItemToggle;

class MechaSetToggles : public platform::display::Sprite {
 public:
  static std::shared_ptr<MechaSetToggles> create(const std::string& info, bool def);

  std::string messageType;
  std::string mvcType;

  bool isSelect() const;
  // Nothing when the switch already shows `on`; else it changes (and sends).
  void setSelect(bool on);
  // A switch that cannot be changed stays as it is, whatever is touched.
  void setEnabled(bool on);
  const std::shared_ptr<ItemToggle>& row() const { return row_; }

 private:
  MechaSetToggles() = default;
  void build(const std::string& info, bool def);
  std::shared_ptr<ItemToggle> row_;
};

}  // namespace mech
