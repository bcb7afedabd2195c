// Joints never add energy to what they hold: total energy (kinetic,
// gravitational and the spring's elastic) stays within 1 % of the hanging
// mass's lift energy above its start over a minute, nothing runs away, and a
// pin at rest keeps its two anchors together (JointScenes.h). Pins and
// springs from 1 : 1e5 to 1e5 : 1 between rod and load, at rest and swung
// from 45°; ropes of 10 g to 2 kg.

#include <gtest/gtest.h>

#include "platform/phys/JointScenes.h"

namespace platform::phys::test {
namespace {

using scenes::EnergyCase;
using scenes::Hold;

class JointEnergyTest : public testing::TestWithParam<EnergyCase> {};

TEST_P(JointEnergyTest, KeepsTheEnergyItStartedWith) {
  const EnergyCase c = GetParam();
  const auto r = scenes::HangingChain(c).run(60);
  EXPECT_LT(r.gainOfLift, 0.01);
  EXPECT_LT(r.maxSpeed, 1e4) << "px/s";
  if (c.hold != Hold::Rope && c.hold != Hold::Spring && c.swingDeg == 0) {
    EXPECT_LT(r.maxSeparation, 1.0) << "px";
  }
}

std::vector<EnergyCase> cases() {
  std::vector<EnergyCase> out;
  for (Hold hold : {Hold::Pin, Hold::SoftPin, Hold::Spring})
    for (double ratio : {1e-5, 1e-3, 1.0, 64.0, 1e3, 1e5})
      for (double swing : {0.0, 45.0})
        out.push_back({hold, 10 * ratio, 10, 0, swing});
  for (int links : {7, 14, 28}) out.push_back({Hold::Rope, 10, 10, links, 0});
  for (int links : {7, 14}) out.push_back({Hold::Rope, 10, 10, links, 45});
  // Loads 30, 70 and 570 times a link: the world takes sub-steps for them, and
  // the links' turning is stiffened by the tension of the load.
  for (int links : {7, 14, 28})
    for (double load : {108.0, 243.0, 2000.0})
      for (double swing : {0.0, 45.0}) out.push_back({Hold::Rope, load, 10, links, swing});
  return out;
}

std::string name(const testing::TestParamInfo<EnergyCase>& info) {
  const EnergyCase& c = info.param;
  const char* hold = c.hold == Hold::Rope      ? "Rope"
                     : c.hold == Hold::Pin     ? "Pin"
                     : c.hold == Hold::SoftPin ? "SoftPin"
                                               : "Spring";
  return std::string(hold) + (c.hold == Hold::Rope ? std::to_string(c.links) + "Links" : "") + "Load" +
         std::to_string(static_cast<long long>(c.loadGrams * 1e6)) + "ug" + (c.swingDeg > 0 ? "Swung" : "AtRest");
}

INSTANTIATE_TEST_SUITE_P(HangingChains, JointEnergyTest, testing::ValuesIn(cases()), name);

}  // namespace
}  // namespace platform::phys::test
