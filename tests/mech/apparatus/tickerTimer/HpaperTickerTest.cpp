// The paper tape: opening (turn, growth, mirrored dots, re-spacing from the
// seeded random source), markers, the scales it shows, free mode and tags,
// zoom and restore, numbering, docking a blank tape, guarded readings and
// its record.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "mech/apparatus/tickerTimer/TickerTimerFixture.h"
#include "mech/util/CallbackTypeStr.h"
#include "physics/data/AppStr.h"
#include "platform/display/TextField.h"
#include "platform/core/Random.h"
#include "platform/phys/World.h"

namespace {

using mech::HpaperTicker;
using mech::PaperMenu;
using mech::TapeReading;
using platform::display::Point;

class HpaperTickerTest : public mechtest::TickerTimerFixture {};

TEST_F(HpaperTickerTest, OpensTurningOverThenGrowingWithTheFirstStampLeftmost) {
  auto p = HpaperTicker::create();
  mechtest::BenchDouble::put(p, 0, 0);
  p->neibuPaperJointBreak(TapeReading::record({-1, {700, 500}, evenDots(200, 2)}));
  EXPECT_NEAR(p->body()->position().x, 700, 1e-9);
  EXPECT_NEAR(p->body()->rotation(), M_PI, 1e-9);
  EXPECT_FALSE(p->opened());
  p->finishOpening();
  EXPECT_TRUE(p->opened());
  EXPECT_NEAR(p->body()->rotation(), 0, 1e-9);
  ASSERT_EQ(p->dotAry().size(), 200u);
  for (std::size_t i = 1; i < 200; ++i) EXPECT_GT(p->dotAry()[i].x, p->dotAry()[i - 1].x);
  EXPECT_NEAR(p->dotAry()[0].x, -231.75 * HpaperTicker::W / 750, 1e-9);
  // The markers start on the dots nearest to -200 and 200.
  const double k = HpaperTicker::W / 750, first = -231.75 * k, gap = 2 * k;
  EXPECT_EQ(p->left_index, int(std::lround((-200 - first) / gap)));
  EXPECT_EQ(p->right_index, int(std::lround((200 - first) / gap)));
  EXPECT_NEAR(p->leftMarkerX(), p->dotAry()[std::size_t(p->left_index)].x, 1e-9);
  EXPECT_EQ(p->numberText(), "①");
  // Its body is the large picture's box, still a sensor.
  EXPECT_TRUE(p->sensorEnabled());
  EXPECT_TRUE(p->body()->cbTypes().has(mech::CallbackTypeStr::H_PAPER_TICKER()));
}

TEST_F(HpaperTickerTest, TearWithoutDotsOrWithABadRecordLeavesItBlank) {
  auto blank = openedTape({});
  EXPECT_FALSE(blank->isUsed);
  EXPECT_EQ(blank->numberText(), "");
  auto p = HpaperTicker::create();
  mechtest::BenchDouble::put(p, 300, 300);
  auto bad = TapeReading::record({-1, {700, 500}, evenDots(5)});
  bad["pos"]["x"] = std::nan("");
  p->neibuPaperJointBreak(bad);
  EXPECT_FALSE(p->isUsed);
  EXPECT_NEAR(p->body()->position().x, 300, 1e-9);
}

TEST_F(HpaperTickerTest, HandedOverAccelerationRespacesTheDotsFromTheSeededSource) {
  auto dotsOf = [&](std::uint64_t seed) {
    platform::core::Random::instance().seed(seed);
    return openedTape(evenDots(60), 1024, 600, 830)->dotAry();
  };
  const auto a = dotsOf(7), b = dotsOf(7), c = dotsOf(8);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].x, b[i].x);
  EXPECT_NE(a[5].x, c[5].x);
  const double k = HpaperTicker::W / 750;
  EXPECT_NEAR(a[0].x, -231.75 * k, 1e-9);  // the first dot stays
  const double gap = (a[1].x - a[0].x) / k;
  EXPECT_GE(gap, 0.163);
  EXPECT_LE(gap, 0.165);
}

// The trolley pulled over a pulley hands the timer the acceleration it
// predicts in world units with gravity scaled by 4.9/7.06; spaced at 0.02 s
// a dot, the tape reads it back in m/s² as the world's (the scale turns the
// dot clock back into world steps, to 0.06%).
TEST_F(HpaperTickerTest, HandedOverAccelerationReadsAsTheWorldsInMetresPerSecond2) {
  const double a = mech::QxCar::predictedAcceleration(60, 100, 0, 2000, true);
  auto p = openedTape(evenDots(300, 1.2), 1024, 600, a);
  p->moveMarker(true, p->dotAry()[0].x);
  p->moveMarker(false, p->dotAry().back().x);
  std::vector<double> xs;
  for (auto& d : p->dotAry()) xs.push_back(d.x);
  auto shown = TapeReading::acceleration(xs, p->left_index, p->right_index, 5);
  ASSERT_TRUE(shown);
  const double world = mech::MechConst::toMetresPerSecond2(100.0 / 160 * 2000);
  EXPECT_NEAR(*shown, world, 0.01 * world);
  EXPECT_NEAR(*shown, world * 0.99943, 0.002 * world);
}

TEST_F(HpaperTickerTest, MarkersKeep50ApartAndSnapToTheNearestDot) {
  auto p = openedTape(evenDots(200, 2));
  p->moveMarker(false, p->dotAry()[150].x + 1);
  EXPECT_EQ(p->right_index, 150);
  EXPECT_NEAR(p->rightMarkerX(), p->dotAry()[150].x, 1e-9);
  const int leftBefore = p->left_index;
  const double right = p->rightMarkerX();
  p->moveMarker(true, right - 10);  // held at the limit: stays there, keeps its dot
  EXPECT_NEAR(p->leftMarkerX(), right - 50, 1e-9);
  EXPECT_EQ(p->left_index, leftBefore);
  p->moveMarker(false, 5000);  // held within the tape
  EXPECT_LE(p->rightMarkerX(), HpaperTicker::W / 2);
  EXPECT_EQ(p->right_index, 199);
}

TEST_F(HpaperTickerTest, ScalesFollowTheMarkersAndTheMode) {
  // Dots 31.44 units apart on the opened tape: every interval of 5 reads 5 × 9.53 cm.
  const double k = HpaperTicker::W / 750;
  std::vector<Point> dots;
  for (int i = 0; i < 30; ++i) dots.push_back({300 - 31.44 / k * i, 0});
  auto p = openedTape(dots);
  p->moveMarker(true, p->dotAry()[0].x);
  p->moveMarker(false, p->dotAry()[20].x);
  auto& scale = *p->interval_scale();
  EXPECT_EQ(scale.values(), (std::vector<std::string>{"47.65", "47.65", "47.65", "47.65"}));
  EXPECT_EQ(scale.accText(), "");
  EXPECT_EQ(p->total_scale()->numbers(), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(p->total_scale()->tagTexts(), (std::vector<std::string>{"47.65", "95.30", "142.95", "190.60"}));
  p->menuCommand(PaperMenu::SPEED);
  EXPECT_EQ(scale.values()[0], "476.50");
  EXPECT_EQ(scale.accText(), "a=0.000m/s²");
  // The first dot of the tape reads 0; the others their two-interval mean.
  EXPECT_EQ(p->total_scale()->tagTexts()[0], "0");
  EXPECT_EQ(p->total_scale()->tagTexts()[1], "476.50");
  p->menuCommand(PaperMenu::DISPLACEMENT);
  EXPECT_EQ(scale.values()[0], "47.65");
  // Markers fewer than five dots apart: no interval, the running scale still numbers the left dot.
  p->moveMarker(false, p->dotAry()[3].x);
  EXPECT_TRUE(scale.values().empty());
  EXPECT_EQ(p->total_scale()->numbers(), (std::vector<std::string>{"0"}));
}

TEST_F(HpaperTickerTest, FreeModeMeasuresAndTagsDots) {
  auto p = openedTape(evenDots(200, 2));
  p->menuCommand(PaperMenu::HIDE);
  EXPECT_TRUE(p->isfreeHand);
  EXPECT_FALSE(p->interval_scale()->visible());
  const double d = p->rightMarkerX() - p->leftMarkerX();
  EXPECT_EQ(p->freeMeasureText(), TapeReading::fixed(TapeReading::cm(d), 2) + "cm");
  const Point dot = p->dotAry()[10];  // left of the band
  auto tapAt = [&](Point at) {
    p->touchBegan(at);
    p->touchEnded(at);
  };
  tapAt({dot.x + 1, 10});
  ASSERT_EQ(p->tagHis().count(10), 1u);
  tapAt({dot.x + 1, 10});  // near the dot, not on the tag: removed
  EXPECT_TRUE(p->tagHis().empty());
  tapAt({dot.x + 1, 30});  // more than 20 from every dot: nothing
  EXPECT_TRUE(p->tagHis().empty());
  // Neighbouring tags closer than a tag's width: the later one is raised.
  tapAt({p->dotAry()[20].x, 0});
  tapAt({p->dotAry()[22].x, 0});
  EXPECT_FALSE(p->tagHis().at(20)->isHeight);
  EXPECT_TRUE(p->tagHis().at(22)->isHeight);
  p->menuCommand(PaperMenu::SHOW);
  EXPECT_EQ(p->freeMeasureText(), "");
  EXPECT_TRUE(p->interval_scale()->visible());
}

TEST_F(HpaperTickerTest, ZoomShowsTheStretchOnACopyThatReadsTheSame) {
  struct Case {
    int from, to, step;
  } cases[] = {{0, 14, 1}, {0, 15, 5}, {20, 34, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.to);
    SetUp();
    std::vector<Point> dots;
    for (int i = 0; i < 60; ++i) dots.push_back({231.75 - (2 * i + 0.05 * i * i), 0});
    auto p = openedTape(dots);
    p->moveMarker(true, p->dotAry()[std::size_t(c.from)].x);
    p->moveMarker(false, p->dotAry()[std::size_t(c.to)].x);
    ASSERT_EQ(p->left_index, c.from);
    ASSERT_EQ(p->right_index, c.to);
    p->menuCommand(PaperMenu::SPEED);
    const auto tapeTags = p->total_scale()->tagTexts();
    p->menu()->tapItem(1);  // zoom
    ASSERT_TRUE(p->scalePaper());
    auto copy = p->scalePaper();
    EXPECT_FALSE(p->visible());
    EXPECT_TRUE(copy->visible());
    EXPECT_EQ(copy->interval_scale()->step, c.step);
    EXPECT_EQ(copy->numberText(), "");
    EXPECT_NEAR(copy->dotAry().front().x, -HpaperTicker::W / 2 + 90, 1e-9);
    EXPECT_NEAR(copy->dotAry().back().x, HpaperTicker::W / 2 - 90, 1e-9);
    if (c.step == 5) EXPECT_EQ(copy->total_scale()->tagTexts(), tapeTags);
    else EXPECT_EQ(copy->total_scale()->tagTexts().front(), tapeTags.front());
    if (c.from == 0) EXPECT_EQ(copy->total_scale()->tagTexts().front(), "0");
    p->menu()->tapItem(1);  // restore
    EXPECT_TRUE(p->visible());
    EXPECT_FALSE(copy->visible());
    EXPECT_EQ(p->total_scale()->tagTexts(), tapeTags);
    // Deleted, the tape takes its copy along.
    auto copyBody = copy->body();
    equipment->removeChild(p->parent());
    EXPECT_FALSE(copyBody->world());
    frame(2);
    TearDown();
  }
}

TEST_F(HpaperTickerTest, AnOpenedTapeLiesWhollyOnTheBench) {
  // Torn where its opened form would stand off an edge or under the header.
  const double top = physics::AppStr::HEADER_VIEW_HEIGHT(), bottom = physics::AppStr::H();
  struct Case {
    double x, y;
  } cases[] = {{1900, 700}, {150, 700}, {1024, 120}, {1024, bottom - 20}, {2040, bottom}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.x);
    auto p = openedTape(evenDots(200, 2), c.x, c.y);
    const auto reference = openedTape(evenDots(200, 2));
    frame();
    const auto b = p->shownBounds(nullptr);
    EXPECT_GE(b.x, HpaperTicker::kBenchMargin - 1e-6);
    EXPECT_LE(b.x + b.width, 2048 - HpaperTicker::kBenchMargin + 1e-6);
    EXPECT_GE(b.y, top + HpaperTicker::kBenchMargin - 1e-6);
    EXPECT_LE(b.y + b.height, bottom - HpaperTicker::kBenchMargin + 1e-6);
    EXPECT_DOUBLE_EQ(p->scaleX(), 1) << "a tape fits the bench's width at its own size";
    EXPECT_EQ(p->interval_scale()->values(), reference->interval_scale()->values()) << "it reads the same";
    EXPECT_NEAR(p->body()->position().x, p->x(), 1e-9) << "its body went along";
    EXPECT_NEAR(p->body()->position().y, p->y(), 1e-9);
    for (auto* t : {p.get(), reference.get()}) equipment->removeChild(t->parent());
  }
}

TEST_F(HpaperTickerTest, TheMenuNeverCoversTheTapesScalesOrTags) {
  auto menuOver = [](HpaperTicker& p) {
    const Point mid{(p.leftMarkerX() + p.rightMarkerX()) / 2, 0};
    p.touchBegan(mid);
    p.touchEnded(mid);
    EXPECT_EQ(p.menu()->parent(), &p) << "a tap on the band shows the menu";
    return p.menu()->getBounds(nullptr);
  };
  // No visible leaf under `part` (a number, a tick, a tag) meets the menu.
  std::function<bool(const platform::display::Rectangle&, const platform::display::DisplayObject&)> clear =
      [&clear](const platform::display::Rectangle& menu, const platform::display::DisplayObject& part) {
        if (!part.visible()) return true;
        auto* box = dynamic_cast<const platform::display::DisplayObjectContainer*>(&part);
        if (box && !dynamic_cast<const platform::display::TextField*>(&part) && box->numChildren() > 0) {
          for (int i = 0; i < box->numChildren(); ++i)
            if (!clear(menu, *box->getChildAt(i))) return false;
          return true;
        }
        if (auto* t = dynamic_cast<const platform::display::TextField*>(&part); t && t->text().empty()) return true;
        const auto b = part.getBounds(nullptr);
        return !(menu.x < b.x + b.width && b.x < menu.x + menu.width && menu.y < b.y + b.height &&
                 b.y < menu.y + menu.height);
      };
  // Mid-bench and high up under the header, where it goes below; in both modes.
  for (double y : {700.0, physics::AppStr::HEADER_VIEW_HEIGHT() + 60}) {
    SCOPED_TRACE(y);
    auto p = openedTape(evenDots(200, 2), 1024, y);
    p->menu()->tapItem(2);  // speed: the scale above, tags and the acceleration below
    auto menu = menuOver(*p);
    EXPECT_GE(menu.y, physics::AppStr::HEADER_VIEW_HEIGHT());
    EXPECT_TRUE(clear(menu, *p->interval_scale()));
    EXPECT_TRUE(clear(menu, *p->total_scale()));
    if (y > 500) EXPECT_LT(menu.y + menu.height, p->y() - HpaperTicker::H / 2) << "above the tape where there is room";
    p->menu()->tapItem(0);  // free mode: tags above the tape
    for (int i : {20, 22}) {
      p->touchBegan({p->dotAry()[std::size_t(i)].x, 0});
      p->touchEnded({p->dotAry()[std::size_t(i)].x, 0});
    }
    p->moveMarker(true, p->dotAry()[15].x);
    p->moveMarker(false, p->dotAry()[30].x);
    menu = menuOver(*p);
    for (auto& [i, tag] : p->tagHis()) EXPECT_TRUE(clear(menu, *tag)) << i;
    equipment->removeChild(p->parent());
  }
}

TEST_F(HpaperTickerTest, GuardedReadingsShowNoNumber) {
  // A two-dot tape in speed mode, and a zoomed copy of one dot.
  auto two = openedTape({{0, 0}, {-20, 0}});
  two->menuCommand(PaperMenu::SPEED);
  for (auto& t : two->total_scale()->tagTexts()) EXPECT_EQ(t.find("nan"), std::string::npos);
  auto one = openedTape({{0, 0}});
  one->menuCommand(PaperMenu::SPEED);
  one->menu()->tapItem(1);
  ASSERT_TRUE(one->scalePaper());
  EXPECT_EQ(one->scalePaper()->interval_scale()->accText(), "");
  EXPECT_TRUE(std::isfinite(one->scalePaper()->big_scale));
  EXPECT_EQ(one->scalePaper()->freeMeasureText().find("nan"), std::string::npos);
}

TEST_F(HpaperTickerTest, NumbersCloseUpWhenATapeIsDeleted) {
  std::vector<std::shared_ptr<HpaperTicker>> t;
  for (int i = 0; i < 21; ++i) t.push_back(openedTape(evenDots(3), 1024, 100 + i * 10));
  EXPECT_EQ(t[0]->numberText(), "①");
  EXPECT_EQ(t[2]->numberText(), "③");
  EXPECT_EQ(t[20]->numberText(), "");
  equipment->removeChild(t[1]->parent());
  EXPECT_EQ(t[2]->numberText(), "②");
  EXPECT_EQ(t[20]->numberText(), "⑳");
  EXPECT_EQ(HpaperTicker::numbered().size(), 20u);
}

TEST_F(HpaperTickerTest, BlankTapeDocksIntoAFreeTimerAndOpensAtItsNextTear) {
  auto running = timer(600, 400);
  running->togglePower();
  auto held = timer(1400, 400);
  auto earlier = HpaperTicker::create();
  mechtest::BenchDouble::put(earlier, 1400, 400);
  ASSERT_TRUE(earlier->dockOntoTimer());
  struct Case {
    double x;
  } refused[] = {{600}, {1400}};  // running; holds a docked tape already
  for (auto& c : refused) {
    auto p = HpaperTicker::create();
    mechtest::BenchDouble::put(p, c.x, 400);
    EXPECT_FALSE(p->dockOntoTimer()) << c.x;
    EXPECT_TRUE(p->visible());
  }
  EXPECT_FALSE(earlier->visible());
  EXPECT_FALSE(earlier->body()->world());
  // The docked tape opens with the next tear's dots; no new tape is made.
  held->togglePower();
  frame(6);
  held->togglePower();
  const auto count = tapes().size();
  tear(*held);
  EXPECT_EQ(tapes().size(), count);
  earlier->finishOpening();
  EXPECT_TRUE(earlier->isUsed);
  EXPECT_EQ(earlier->dotAry().size(), 6u);
  EXPECT_TRUE(earlier->body()->world());
  EXPECT_FALSE(earlier->dockOntoTimer());  // an opened tape never docks
}

// A tape restored from `record` in a shell of its own on the bench.
std::shared_ptr<HpaperTicker> restoredTape(const platform::core::Value& record, platform::display::Sprite& equipment) {
  auto copy = HpaperTicker::create();
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(copy);
  shell->addChild(copy);
  equipment.addChild(shell);
  copy->setData(record);
  return copy;
}

TEST_F(HpaperTickerTest, RecordRestoresABlankTapeBlankAtItsPlace) {
  auto p = HpaperTicker::create();
  mechtest::BenchDouble::put(p, 900, 500);
  p->body()->setPosition({910, 520});
  frame();
  auto record = p->getData();
  EXPECT_FALSE(record.has("dotAry")) << "a blank tape's record is the base's";
  auto copy = restoredTape(record, *equipment);
  ASSERT_TRUE(copy->body());
  EXPECT_FALSE(copy->isUsed);
  EXPECT_FALSE(copy->opened());
  EXPECT_TRUE(copy->dotAry().empty());
  EXPECT_NEAR(copy->body()->position().x, 910, 1e-6);
  EXPECT_NEAR(copy->body()->position().y, 520, 1e-6);
  EXPECT_EQ(copy->getData()["classType"].asString(), HpaperTicker::kClassName);
}

TEST_F(HpaperTickerTest, RecordGivesAnOpenedTapeBackAsItWasRead) {
  // Two opened tapes, the second read in speed mode between moved markers,
  // the first in free mode with two tags (the later one raised) and a note.
  auto first = openedTape(evenDots(200, 2), 1024, 400);
  auto p = openedTape(evenDots(120, 3), 1024, 700);
  p->body()->setPosition({1034, 720});
  p->moveMarker(true, p->dotAry()[10].x);
  p->moveMarker(false, p->dotAry()[60].x);
  p->menu()->tapItem(2);  // speed
  frame();
  first->menu()->tapItem(0);  // free mode
  for (int i : {20, 22}) {
    first->touchBegan({first->dotAry()[std::size_t(i)].x, 0});
    first->touchEnded({first->dotAry()[std::size_t(i)].x, 0});
  }
  ASSERT_EQ(first->tagHis().size(), 2u);
  ASSERT_TRUE(first->tagHis().at(22)->isHeight);
  first->tagHis().at(20)->setText("t1");
  const auto values = p->interval_scale()->values();
  const auto tags = p->total_scale()->tagTexts();
  const auto acc = p->interval_scale()->accText();
  const auto freeText = first->freeMeasureText();
  const auto record = p->getData(), firstRecord = first->getData();
  EXPECT_EQ(record["numHao"].toNumber(), 2);

  // Both gone, as an undo removes them, then restored in the other order.
  equipment->removeChild(p->parent());
  equipment->removeChild(first->parent());
  auto copy = restoredTape(record, *equipment);
  auto firstCopy = restoredTape(firstRecord, *equipment);
  ASSERT_TRUE(copy->opened()) << "opened at once, no turn or growth";
  EXPECT_TRUE(copy->isUsed);
  EXPECT_EQ(copy->dotAry(), p->dotAry());
  EXPECT_EQ(copy->left_index, 10);
  EXPECT_EQ(copy->right_index, 60);
  EXPECT_NEAR(copy->leftMarkerX(), p->dotAry()[10].x, 1e-9);
  EXPECT_NEAR(copy->rightMarkerX(), p->dotAry()[60].x, 1e-9);
  EXPECT_TRUE(copy->interval_scale()->isSpeed);
  EXPECT_EQ(copy->interval_scale()->values(), values);
  EXPECT_EQ(copy->total_scale()->tagTexts(), tags);
  EXPECT_EQ(copy->interval_scale()->accText(), acc);
  EXPECT_NEAR(copy->body()->position().x, 1034, 1e-6);
  EXPECT_NEAR(copy->body()->rotation(), 0, 1e-9);
  EXPECT_EQ(copy->numberText(), "②") << "the tapes keep their numbers";
  EXPECT_EQ(firstCopy->numberText(), "①");
  EXPECT_TRUE(firstCopy->isfreeHand);
  EXPECT_FALSE(firstCopy->interval_scale()->visible());
  EXPECT_EQ(firstCopy->freeMeasureText(), freeText);
  ASSERT_EQ(firstCopy->tagHis().size(), 2u);
  EXPECT_EQ(firstCopy->tagHis().at(20)->text(), "t1");
  EXPECT_TRUE(firstCopy->tagHis().at(22)->isHeight);
  // The menu reads on from the restored modes.
  copy->menu()->tapItem(2);
  EXPECT_FALSE(copy->interval_scale()->isSpeed);
  EXPECT_FALSE(copy->dockOntoTimer()) << "an opened tape never docks";
  // Saved again, the same record.
  EXPECT_EQ(copy->getData()["dotAry"], record["dotAry"]);
  EXPECT_EQ(firstCopy->getData()["tagHis"], firstRecord["tagHis"]);
}

TEST_F(HpaperTickerTest, ARecordTakenWhileItOpensGivesTheOpenedTape) {
  // The undo step of a tear is recorded while the tape still turns over.
  auto p = HpaperTicker::create();
  mechtest::BenchDouble::put(p, 0, 0);
  p->neibuPaperJointBreak(TapeReading::record({830, {700, 500}, evenDots(40, 2)}));
  ASSERT_FALSE(p->opened());
  const auto record = p->getData();
  p->finishOpening();
  auto copy = restoredTape(record, *equipment);
  ASSERT_TRUE(copy->opened());
  EXPECT_EQ(copy->dotAry(), p->dotAry()) << "the re-spaced dots it came to show";
  EXPECT_EQ(copy->left_index, p->left_index);
  EXPECT_EQ(copy->right_index, p->right_index);
  EXPECT_NEAR(copy->body()->rotation(), 0, 1e-9) << "lying as opened, not caught mid-turn";
}

TEST_F(HpaperTickerTest, ABadOpenedStateInARecordGivesABlankTape) {
  auto p = openedTape(evenDots(30), 900, 500);
  const auto good = p->getData();
  auto set = [&](const char* key, platform::core::Value v) {
    auto r = good;
    r[key] = v;
    return r;
  };
  auto dots = good["dotAry"];
  auto offTape = dots;
  offTape[0]["x"] = HpaperTicker::W;
  auto nan = dots;
  nan[1]["y"] = std::nan("");
  platform::core::Value tag = platform::core::Value::object();
  tag["index"] = 30;
  tag["text"] = "x";
  tag["isHeight"] = false;
  platform::core::Value badTags = platform::core::Value::array();
  badTags.push(tag);
  for (const auto& r : {set("dotAry", offTape), set("dotAry", nan), set("dotAry", platform::core::Value::array()),
                        set("left_index", 30), set("right_index", -1), set("left_index", 1.5),
                        set("isSpeed", 1), set("tagHis", badTags), set("numHao", "1")}) {
    auto copy = restoredTape(r, *equipment);
    ASSERT_TRUE(copy->body());
    EXPECT_FALSE(copy->opened());
    EXPECT_FALSE(copy->isUsed);
    EXPECT_TRUE(copy->dotAry().empty());
  }
}

TEST_F(HpaperTickerTest, DeletingATimerTakesItsDockedTapeAndListenersAlong) {
  auto t = timer(800, 400);
  auto p = HpaperTicker::create();
  mechtest::BenchDouble::put(p, 800, 400);
  ASSERT_TRUE(p->dockOntoTimer());
  t->togglePower();
  equipment->removeChild(t->parent());
  EXPECT_FALSE(t->ticking());
  EXPECT_FALSE(t->bindLongBoard());
  frame(3);  // no stamping into a timer that is gone
  EXPECT_TRUE(t->paper()->dot_vec().empty());
}

}  // namespace
