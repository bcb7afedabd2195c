#pragma once
// IrregularPlasticplate: the centre-of-gravity plate: a thin wooden plate of
// irregular six-sided outline with six hooks near its edge, lettered A to F.
// While it hangs by a hook, a red plumb line runs from that hook straight
// down to the plate's edge; the line stays on the plate when it is taken
// off, and the lines from two hooks cross at the plate's centre of gravity.
// The plate damps its own motion every frame, also while paused. Hooks and
// lines are not saved: a restored plate comes back without lines.
//
// Plate coordinates: origin at the picture's centre, y down, px.

#include <array>
#include <memory>
#include <vector>

#include "mech/base/MechanicsBase.h"

namespace mech {

class IPHook;
class PlasLine;

class IrregularPlasticplate : public MechanicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.plasticplate::IrregularPlasticplate";
  static constexpr const char* kAtlas = "irregularplasticplate";
  static constexpr const char* kPopup = "cn.com.mirelo.mech.view.popup::SimpleMechanicPopup";
  static std::shared_ptr<IrregularPlasticplate> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "IrregularPlasticplate"; }
  std::string getPropertySetClassName() const override { return kPopup; }

  // The hooks h1 … h6 (A, F, B, C, D, E) and their lines (null until drawn).
  const std::vector<std::shared_ptr<IPHook>>& vecHook() const { return _hooks; }
  std::shared_ptr<PlasLine> lineOf(std::size_t hook) const { return _lines.at(hook); }
  // Each hook's place in plate coordinates, in the order of vecHook().
  static const std::array<platform::phys::Vec2, 6>& hookPoints();

  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  void init() override;
  // Draws the line of every hook in use, then damps the plate.
  void update() override;
  void destory() override;

 protected:
  IrregularPlasticplate();

 private:
  void drawLines();
  void damp();

  std::vector<std::shared_ptr<IPHook>> _hooks;
  std::array<std::shared_ptr<PlasLine>, 6> _lines;
  std::vector<std::uint64_t> _unbind;
  std::uint64_t _dragBegin = 0, _dragEnd = 0;
};

}  // namespace mech
