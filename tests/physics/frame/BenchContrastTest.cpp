// The bench must carry what the apparatus draw on it: every white or light
// text and line reads at 4.5:1 or more (WCAG contrast of relative
// luminances), and drawn bodies stand out at 3:1 with an edge that does too.
// The bench is sampled pixel by pixel from the built background tile and the
// stage tone behind it; bodies by the mean tone of each built material.
// The apparatus themselves are drawn in the whole lab started headless:
// every text they show is measured against what is drawn behind it (its
// box's commonest tone), so a label on its own picture, its liquid or the
// bench counts alike; and the About pane's logo against its badge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GpuMain.h"
#include "mech/apparatus/beaker/WaterBeaker.h"
#include "mech/apparatus/momentum/MomentumExp.h"
#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "mech/apparatus/tickerTimer/TapeReading.h"
#include "mech/base/MechanicsBase.h"
#include "mech/popup/ScaleShapeEx.h"
#include "physics/HeadlessLabFixture.h"
#include "physics/PhysicsBridge.h"
#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/data/AppStr.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "physics/view/popup_view/AboutUsView.h"
#include "platform/display/Juggler.h"
#include "platform/display/TextField.h"
#include "platform/render/ImageCodec.h"

namespace {

double channel(std::uint32_t c8) {
  const double c = c8 / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t rgb) {
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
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
    for (auto tone : tones)
      EXPECT_GE(contrast(body, luminance(tone)), 3.0) << material << " on " << std::hex << tone;
  }
  EXPECT_GE(mech::MechanicsBase::kSkinEdgeWidth, 2) << "an edge seen at half size";
  for (auto tone : tones)
    EXPECT_GE(contrast(luminance(mech::MechanicsBase::kSkinEdgeColour), luminance(tone)), 3.0)
        << std::hex << tone;
}

TEST_F(BenchContrastTest, ContainerScalesAndTheAboutLogoReadOnWhatLiesBehindThem) {
  // The containers' scale, ticks and numbers, on the bench and on water
  // seen through the glass (the water's tone over the bench at its alpha).
  const auto tones = bench();
  for (auto tone : tones)
    EXPECT_GE(contrast(luminance(mech::WaterBeaker::kScaleColour), luminance(tone)), 4.5) << std::hex << tone;
  EXPECT_GE(mech::ScaleShapeEx::kContainerLine, 2);
  EXPECT_GE(mech::ScaleShapeEx::kContainerSmall, 20);
  // The About pane's logo is white: its badge must carry it.
  EXPECT_GE(contrast(luminance(0xFFFFFF), luminance(physics::AboutUsView::kLogoBadgeColour)), 4.5);
}

namespace {

// The whole lab started headless, as the program starts it; the parameter
// names a group of apparatus (a group a test, so that each stays short).
class ApparatusContrastTest : public HeadlessLabFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    HeadlessLabFixture::SetUp();
    if (HasFatalFailure()) return;
    // The blackboard slid away, the splash gone.
    physics::PhysicsFacade::getInstance().sendNotification(physics::AppStr::LOGO_BUTTON_TRIGGERED, false);
    app.step(120);
  }
  // Every shown text under `o` (itself and its parents visible), with its
  // box in stage units.
  static void texts(const platform::display::DisplayObject& o,
                    std::vector<const platform::display::TextField*>& out) {
    if (!o.visible() || o.alpha() <= 0) return;
    if (auto* t = dynamic_cast<const platform::display::TextField*>(&o)) {
      if (!t->text().empty()) out.push_back(t);
      return;
    }
    if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&o))
      for (int i = 0; i < c->numChildren(); ++i) texts(*c->getChildAt(i), out);
  }
  // The commonest tone of the window pixels under a stage box: what lies
  // behind a text drawn in it (its glyphs cover the lesser part).
  static std::uint32_t behind(const platform::render::Pixels& shot, const platform::display::Rectangle& b) {
    std::map<std::uint32_t, int> count;
    const int x0 = std::max(0, int(b.x / 2)), x1 = std::min(shot.width - 1, int((b.x + b.width) / 2));
    const int y0 = std::max(0, int(b.y / 2)), y1 = std::min(shot.height - 1, int((b.y + b.height) / 2));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++count[shot.at(x, y) >> 8];
    std::uint32_t best = 0;
    int most = -1;
    for (auto [tone, n] : count)
      if (n > most) {
        best = tone;
        most = n;
      }
    return best;
  }
};

}  // namespace

TEST_P(ApparatusContrastTest, EveryTextAnApparatusShowsReadsOnWhatLiesBehindIt) {
  auto bench = std::dynamic_pointer_cast<physics::BodyView>(physics::PhysicsBridge::getContainerView());
  ASSERT_TRUE(bench);
  const auto reach = physics::BenchScene::reach(*bench);
  struct Case {
    int group;
    const char* cls;
    std::function<void(platform::display::DisplayObject&)> act;
  } cases[] = {
      {0, "cn.com.mirelo.mech.view.sprintTool::SpringTension", nullptr},
      {0, "cn.com.mirelo.mech.view::WaterBeaker", nullptr},
      {0, "cn.com.mirelo.mech.view::Graduate", nullptr},
      {0, "cn.com.mirelo.mech.view::OverflowCup", nullptr},
      {0, "cn.com.mirelo.mech.view::LittlePail", nullptr},
      {1, "cn.com.mirelo.mech.view::PhasePosition", nullptr},
      {1, "cn.com.mirelo.mech.view::Torricelli", nullptr},
      {1, "cn.com.mirelo.mech.view::MomentumExp",
       [](platform::display::DisplayObject& o) {
         if (auto* m = dynamic_cast<mech::MomentumExp*>(&o)) m->toggleSheet();
       }},
      {2, "cn.com.mirelo.mech.view.form::Form", nullptr},
      {2, "cn.com.mirelo.mech.view::HpaperTicker",
       [](platform::display::DisplayObject& o) {
         auto* tape = dynamic_cast<mech::HpaperTicker*>(&o);
         if (!tape || !tape->body()) return;
         std::vector<platform::display::Point> dots;
         for (int i = 0; i < 120; ++i) dots.push_back({231.75 - 3.0 * i - 0.02 * i * i, 0});
         const auto at = tape->body()->position();
         tape->neibuPaperJointBreak(mech::TapeReading::record({-1, {at.x, at.y}, dots}));
         tape->finishOpening();
         tape->menuCommand(mech::PaperMenu::SPEED);
       }},
  };
  int measured = 0;
  for (const auto& c : cases) {
    if (c.group != GetParam()) continue;
    SCOPED_TRACE(c.cls);
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{800, 800};
    o.playSound = false;
    o.isCreateNew = true;
    o.sendStats = false;
    o.keepWithinReach = true;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, c.cls, o);
    ASSERT_TRUE(shell);
    auto apparatus = shell->component();
    ASSERT_TRUE(apparatus);
    app.step(2);
    if (c.act) c.act(*apparatus);
    for (int i = 0; i < 2; ++i) {
      platform::display::Juggler::instance().advanceTime(0.6);  // tweens end (a sheet lifted)
      app.step(2);
    }
    const auto shot = app.capture();
    std::vector<const platform::display::TextField*> shown;
    texts(*shell, shown);
    for (const auto* t : shown) {
      const auto b = t->getBounds(nullptr);
      // Only what lies wholly on the bench a hand reaches (not under the toolbox or the header).
      if (b.x < reach.x || b.y < reach.y || b.x + b.width > reach.x + reach.width ||
          b.y + b.height > reach.y + reach.height || !(b.width > 0 && b.height > 0))
        continue;
      const std::uint32_t back = behind(shot, b);
      if (back == (t->color() & 0xFFFFFF)) continue;  // a box filled by its text: nothing to measure
      ++measured;
      EXPECT_GE(contrast(luminance(t->color() & 0xFFFFFF), luminance(back)), 4.5)
          << "\"" << t->text() << "\" " << std::hex << t->color() << " on " << back << std::dec << " at "
          << b.x << ", " << b.y;
    }
    shell->removeFromParent();
    app.step(2);
  }
  EXPECT_GT(measured, 5) << "the texts were found and measured";
}

// Containers and the spring scale; pendulum, tube and momentum; table and tape.
INSTANTIATE_TEST_SUITE_P(Groups, ApparatusContrastTest, ::testing::Values(0, 1, 2));
