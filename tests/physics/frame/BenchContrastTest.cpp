// The bench must carry what the apparatus draw on it: every white or light
// text and line reads at 4.5:1 or more (WCAG contrast of relative
// luminances), and drawn bodies stand out at 3:1 with an edge that does too.
// The bench is sampled pixel by pixel from the built background tile and the
// stage tone behind it; bodies by the mean tone of each built material.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "GpuMain.h"
#include "mech/base/MechanicsBase.h"
#include "physics/ShellFixture.h"
#include "platform/render/ImageCodec.h"

namespace {

double channel(std::uint32_t c8) {
  const double c = c8 / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb) {
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// Every opaque colour of a built picture, as 0xRRGGBB.
std::set<std::uint32_t> coloursOf(const platform::render::Pixels& p) {
  std::set<std::uint32_t> out;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((p.at(x, y) & 0xFF) == 0xFF) out.insert(p.at(x, y) >> 8);
  return out;
}

double meanLuminance(const platform::render::Pixels& p) {
  double sum = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) sum += luminance(p.at(x, y) >> 8);
  return sum / (double(p.width) * p.height);
}

class BenchContrastTest : public ShellFixture {
 protected:
  platform::render::Pixels picture(const std::string& path) {
    std::string error;
    auto p = platform::render::ImageCodec::decodeFile(appDir + "/" + path, &error);
    EXPECT_TRUE(p) << path << ": " << error;
    return p ? *p : platform::render::Pixels();
  }
  // The bench's tones: every pixel of the tile and the stage behind it.
  std::set<std::uint32_t> bench() {
    auto tones = coloursOf(picture("assets/shell/main_bg.png"));
    tones.insert(physics::GpuMain::kBackgroundTone);
    return tones;
  }
};

}  // namespace

TEST_F(BenchContrastTest, LightTextsAndLinesReadOnEveryBenchPixel) {
  // The light colours the apparatus ask for on the bench.
  struct Case {
    std::uint32_t colour;
    const char* what;
  } cases[] = {
      {0xFFFFFF, "readings, force arrows and labels, angle and size labels, plot lines"},
      {0xEAEAEA, "light labels"},
      {0xDADADA, "light labels"},
      {0xCCCCCC, "light grey lines"},
      {0xC3C3C3, "the pendulum's string"},
      {0xB8B8B8, "grey texts"},
      {0xA9AEB2, "grey texts"},
      {0xA9A9A9, "the darkest light grey"},
  };
  const auto tones = bench();
  ASSERT_GT(tones.size(), 1u) << "the tile and its grid";
  for (const auto& c : cases)
    for (auto tone : tones)
      EXPECT_GE(contrast(luminance(c.colour), luminance(tone)), 4.5)
          << std::hex << c.colour << " (" << c.what << ") on bench tone " << tone;
}

TEST_F(BenchContrastTest, BodiesAndTheirEdgeStandOutFromTheBench) {
  const auto tones = bench();
  for (const char* material : {"glass", "ice", "rubber", "steel", "wood", "aluminium", "stone"}) {
    auto skin = picture(std::string("assets/materials/") + material + ".png");
    ASSERT_FALSE(skin.empty()) << material;
    const double body = meanLuminance(skin);
    for (auto tone : tones) EXPECT_GE(contrast(body, luminance(tone)), 3.0) << material << " on " << std::hex << tone;
  }
  EXPECT_GE(mech::MechanicsBase::kSkinEdgeWidth, 2) << "an edge seen at half size";
  for (auto tone : tones)
    EXPECT_GE(contrast(luminance(mech::MechanicsBase::kSkinEdgeColour), luminance(tone)), 3.0) << std::hex << tone;
}
