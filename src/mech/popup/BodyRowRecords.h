#pragma once
// BodyRowRecords: the row records the generic body popups share (density,
// mass, friction, elasticity, collision layers, force analysis, material
// presets) and the look-ups between them and a body: labels are the
// language texts of the row keys, so a row event is matched by its label.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mech/base/SetMaterialVo.h"
#include "platform/core/Value.h"
#include "platform/phys/Body.h"

namespace mech {

class MechanicsBase;

class BodyRowRecords {
 public:
  // The language keys of the rows.
  static constexpr const char* DENSITY = "density";
  static constexpr const char* MASS = "mass";
  static constexpr const char* FRICTION = "friction";
  static constexpr const char* ELASTICITY = "elasticity";
  static constexpr const char* COLLISION_LAYER = "collision-layer";
  static constexpr const char* FORCE_ANALYSIS = "forceAnalysis";

  // The shown text of a key.
  static std::string text(const std::string& key);
  // A slider row {textLeft: text(key), textRight: unit, slider {min, max, value, step}}.
  static platform::core::Value slider(const std::string& key, double min, double max, double value,
                                      double step, const std::string& unit);
  // A switch row {info: text(key), def: on}.
  static platform::core::Value toggle(const std::string& key, bool on);
  // The collision-layer row {textLeft, selectedArr: [1]}.
  static platform::core::Value layers();
  // The material row {data: the presets}.
  static platform::core::Value materials(const std::vector<SetMaterialVo>& presets);
  // The presets of the tools-menu configuration ("viewConfigProxy"); none without the proxy.
  static std::vector<SetMaterialVo> configuredPresets();

  // The label a row event carries ("" when it has none).
  static std::string labelOf(const platform::core::Value& eventData);
  // The item that owns the body (its view), or null.
  // What a body popup does with a change of each of its value rows.
  struct RowActions {
    std::function<void(double)> density, mass, friction, elasticity;
    std::function<void(bool)> forceAnalysis;
  };
  // Hands a row's change (a row event's data) to the action of the row its
  // label names; false when no value row has that label.
  static bool route(const platform::core::Value& eventData, const RowActions& actions);
  static std::shared_ptr<MechanicsBase> viewOf(const std::shared_ptr<platform::phys::Body>& body);
  // Sum of the shapes' areas, px².
  static double areaOf(const platform::phys::Body& body);
  // Several bodies edited as one piece: the sum of their masses (g), and a
  // mass shared out over them in proportion to their areas.
  static double massOf(const std::vector<std::shared_ptr<platform::phys::Body>>& bodies);
  static void shareMass(const std::vector<std::shared_ptr<platform::phys::Body>>& bodies, double grams);
  // The item's own material record follows the first shape's material, so
  // that its save record (undo, copy, files) keeps what the popup set.
  static void keepMaterial(const std::shared_ptr<platform::phys::Body>& body);
  // Writes a number into a record's slider value / the mass range for an
  // area and a density range (mass g = area × density × 0.001).
  static void setValue(platform::core::Value& record, double value);
  static void setMassRange(platform::core::Value& massRecord, double area, double minDensity,
                           double maxDensity);
};

}  // namespace mech
