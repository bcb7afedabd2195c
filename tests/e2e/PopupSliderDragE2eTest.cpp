// The popup sliders under the hand: in every popup with sliders (a drawn
// box's, a spring's, the trolley's, the world settings), a slider's thumb
// taken off its centre and let go at a point sets what a tap at that point
// sets. A trolley's mass set so on the pulley board gives the run of that
// mass: the load pulls the cart at M·g/(M+m).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Hand.h"
#include "support/LabbenchProcess.h"
#include "support/SceneQueries.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kBoard = "cn.com.mirelo.mech.view::PulleyLongBoard";
constexpr const char* kCar = "cn.com.mirelo.mech.view::QxCar";
constexpr const char* kWeight = "cn.com.mirelo.mech.view.hockcode::Hockcode";

struct Rect {
  double x, y, w, h;
};
Rect rectOf(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

class PopupSliderDragE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(lab.start({}, &error)) << error;
    hand.frames(30);
    hand.pause();
  }
  void TearDown() override { EXPECT_EQ(lab.stop(), 0); }
  void doubleTap(double x, double y) {
    hand.tap(x, y);
    hand.tap(x, y);
    hand.frames(5);
  }
  void dragLine(double x0, double y0, double x1, double y1) {
    Json points = Json::array();
    for (int i = 0; i <= 6; ++i) points.push_back({x0 + (x1 - x0) * i / 6, y0 + (y1 - y0) * i / 6});
    hand.drag(std::move(points));
  }
  std::vector<Json> sliders() {
    return labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("class", "") == "QxSlider"; });
  }
  // The slider's thumb (its button).
  static Rect thumbOf(const Json& slider) {
    for (const auto& c : slider["children"])
      if (c.value("class", "") == "Button") return rectOf(c);
    ADD_FAILURE() << "a slider without a thumb";
    return {};
  }
  std::vector<std::string> shownTexts() {
    std::vector<std::string> all;
    labbench::e2e::texts(lab.command({{"cmd", "tree"}})["tree"], all);
    return all;
  }
  // Moves the thumb of slider `i` to the place `along` (0 the minimum's, 1
  // the maximum's) by a drag that takes it 0.85 of its width from its left.
  void dragThumb(std::size_t i, double along) {
    auto all = sliders();
    ASSERT_LT(i, all.size());
    const Rect b = rectOf(all[i]), t = thumbOf(all[i]);
    const double to = b.x + t.w / 2 + along * (b.w - t.w), y = t.y + t.h / 2;
    dragLine(t.x + t.w * 0.85, y, to, y);
  }
  void tapTrack(std::size_t i, double along) {
    auto all = sliders();
    ASSERT_LT(i, all.size());
    const Rect b = rectOf(all[i]), t = thumbOf(all[i]);
    hand.tap(b.x + t.w / 2 + along * (b.w - t.w), t.y + t.h / 2);
  }

  LabbenchProcess lab;
  labbench::e2e::Hand hand{lab};
};

}  // namespace

TEST_F(PopupSliderDragE2eTest, EveryPopupSlidersThumbLetGoAtAPointSetsWhatATapThereSets) {
  hand.tool("rect");
  dragLine(500, 500, 700, 600);
  hand.tool("spring");
  dragLine(600, 550, 1000, 350);
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kCar, 1300, 500)["ok"].get<bool>());
  hand.frames(3);
  const Json car = labbench::e2e::bodyOf(lab, kCar);
  ASSERT_TRUE(car.is_object());
  hand.tool("drag");

  struct Case {
    const char* popup;
    std::size_t sliders;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"CommonMechanicPopup", 4, [&] { doubleTap(550, 580); }},
      {"SpringJointPopup", 2, [&] { doubleTap(800, 450); }},
      {"QxCarPopup", 1, [&] { doubleTap(car["x"].get<double>(), car["y"].get<double>() - 20); }},
      {"MechanicsSetView", 1, [&] { hand.tap(1882, 54); }},  // the header's settings button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    c.open();
    const Json popups = lab.command({{"cmd", "state"}})["popups"];
    ASSERT_TRUE(popups.size() == 1 && popups[0] == c.popup) << popups.dump();
    ASSERT_EQ(sliders().size(), c.sliders);
    for (std::size_t i = 0; i < c.sliders; ++i) {
      SCOPED_TRACE(i);
      const double along = i % 2 ? 0.3 : 0.7;
      tapTrack(i, along);
      const auto tapped = shownTexts();
      tapTrack(i, 0.0);
      dragThumb(i, along);
      const auto dragged = shownTexts();
      ASSERT_EQ(dragged.size(), tapped.size());
      for (std::size_t k = 0; k < tapped.size(); ++k)
        EXPECT_EQ(dragged[k], tapped[k]) << "a thumb let go at " << along << " of the track";
    }
    hand.tap(600, 300);  // the popup closes
    hand.frames(10);
  }
}

TEST_F(PopupSliderDragE2eTest, ATrolleysMassSetByItsThumbGivesThatMassesRunOnThePulleyBoard) {
  // The pulley board fixed and made smooth, the trolley on its cart hook.
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kBoard, 900, 700)["ok"].get<bool>());
  hand.frames(2);
  const Json board = labbench::e2e::bodyOf(lab, kBoard);
  ASSERT_TRUE(board.is_object());
  const double cx = board["x"].get<double>(), cy = board["y"].get<double>();
  hand.tool("fixed");
  hand.tap(cx - 300, cy + 15);
  hand.tool("drag");
  doubleTap(cx + 100, cy + 15);
  auto smooth = labbench::e2e::nodesWhere(lab, [](const Json& n) { return n.value("class", "") == "QxMechToggleSwitch"; });
  ASSERT_EQ(smooth.size(), 1u);
  const Rect s = rectOf(smooth[0]);
  hand.tap(s.x + s.w / 2, s.y + s.h / 2);
  hand.tap(600, 300);
  hand.frames(10);
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kCar, cx - 32, cy - 55)["ok"].get<bool>());
  hand.frames(3);

  // 122 g by the thumb (range 50 to 500 g), the popup closed again.
  Json car = labbench::e2e::bodyOf(lab, kCar);
  doubleTap(car["x"].get<double>(), car["y"].get<double>() - 20);
  ASSERT_EQ(lab.command({{"cmd", "state"}})["popups"], Json::array({"QxCarPopup"}));
  dragThumb(0, (122.0 - 50) / 450);
  EXPECT_TRUE(labbench::e2e::shows(lab, "122.00g"));
  hand.tap(600, 300);
  hand.frames(10);

  // A 50 g weight on the hanging hook; the run.
  ASSERT_TRUE(labbench::e2e::addApparatus(lab, kWeight, cx + 560 - 2.7, cy + 120 + 36.1)["ok"].get<bool>());
  hand.frames(3);
  lab.command({{"cmd", "notify"}, {"name", "playOrPause"}, {"body", true}});
  hand.frames(20);
  const double v0 = labbench::e2e::bodyOf(lab, kCar)["vx"].get<double>();
  hand.frames(15);
  const double v1 = labbench::e2e::bodyOf(lab, kCar)["vx"].get<double>();
  // px/s² to m/s² (1 m = 204.08 px); the wheels' turning and the hooks on
  // the string take a few per cent.
  const double a = (v1 - v0) / (15 / 60.0) / 204.0816326530612;
  const double law = 50 * 9.8 / (50 + 122);
  EXPECT_NEAR(a, law, 0.05 * law) << "a = " << a << " m/s²";
}
