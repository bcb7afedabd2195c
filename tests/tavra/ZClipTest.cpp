// Playing a clip: its rate on the animation clock, loops, labelled ranges,
// jumps, the time scale, the stage scale and effect clips.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ClipFixture.h"
#include "physics/data/AppStr.h"
#include "platform/display/Sprite.h"

namespace tavra_test {
namespace {

using tavra::ZClip;

class ZClipTest : public ClipFixture {};

TEST_F(ZClipTest, StepsKeepTheRecordsRateOnAnyDisplayRate) {
  struct Case {
    int frameTime;
    double displayMs;
    int stepsInASecond;
  };
  // The first clock call steps at once; then one step per frame time.
  for (const Case c : {Case{40, 16.667, 25}, Case{40, 20, 25}, Case{50, 16.667, 20}, Case{33, 16.667, 30},
                       Case{40, 40, 25}}) {
    // With 1000 frames the clip cannot loop within the second, so the current frame equals the
    // number of steps.
    auto lib = load({{"root", clip(c.frameTime, 1000, {{show("a", 1000)}})}});
    auto mc = ZClip::create(lib);
    auto steps = count(*mc, ZClip::EVENT_ENTER_FRAME);
    mc->play();
    // At 16.667 ms this makes 59 calls, about 983 ms. With 40 ms frames the first step falls at
    // 16.667 and 24 more fit into the rest, 25 in all. If each frame were counted from the call
    // that showed it, it would last three calls, or 50 ms, and only 20 steps would fit; the
    // remainder has to be carried over.
    tick(c.displayMs, int(1000 / c.displayMs));
    EXPECT_EQ(*steps, c.stepsInASecond) << c.frameTime << " ms frames at " << c.displayMs << " ms";
    EXPECT_EQ(mc->currentFrame(), c.stepsInASecond) << c.frameTime;
    mc->dispose();
  }
}

TEST_F(ZClipTest, ALateClipStepsOnceAndCountsFromNow) {
  auto mc = ZClip::create(load({{"root", clip(40, 100)}}));
  mc->play();
  tick(16.667);  // due at once: frame 1
  tick(1000);    // a long pause: one frame, not 25
  EXPECT_EQ(mc->currentFrame(), 2);
  // The next frame is due 40 ms after the late step. Calls at 16.7 and 33.3 ms come too early, and
  // the one at 50 ms shows frame 3.
  EXPECT_EQ(frames(*mc, 3, 16.667), (std::vector<int>{2, 2, 3}));
}

TEST_F(ZClipTest, TimeScaleDividesTheFrameTime) {
  struct Case {
    double timeScale;
    double reads;
    int frameTime;
  };
  auto mc = ZClip::create(load({{"root", clip(33, 10)}}));
  // The frame time is divided and cut to a whole number: 33 / 0.7 = 47.1 gives 47, and 33 / 2 =
  // 16.5 gives 16. Zero and negative scales are raised to 0.01, so the division stays possible and
  // gives 3300 at most.
  for (const Case c : {Case{0.7, 0.7, 47}, Case{0, 0.01, 3300}, Case{-1, 0.01, 3300}, Case{2, 2, 16}}) {
    mc->setTimeScale(c.timeScale);
    EXPECT_DOUBLE_EQ(mc->timeScale(), c.reads) << c.timeScale;
    EXPECT_EQ(mc->frameTime(), c.frameTime) << c.timeScale;
  }
}

TEST_F(ZClipTest, LoopsAndLabelledRanges) {
  Value labels = Value::object();
  // `end` is not part of the range: 5 to 10 shows frames 5 to 9.
  labels["swing"] = rec({{"begin", 5}, {"end", 10}});
  labels["once"] = rec({{"begin", 5}, {"end", 10}, {"noLoop", true}});
  Value root = clip(40, 14);
  root["frameLabels"] = labels;
  auto lib = load({{"root", root}});
  struct Case {
    const char* label;
    bool toEnd;
    std::vector<int> shown;  // the first frame, then one per step
    int completes;
    bool playing;
  };
  // A labelled range goes back to its begin, not to 0. With noLoop it holds its last frame, 9, and
  // stops playing. With toEnd it runs past the label's end to the last frame of the clip, 13, and
  // then returns to 5. An unknown label plays from frame 0.
  const Case cases[] = {
      {nullptr, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 1}, 1, true},
      {"swing", false, {5, 6, 7, 8, 9, 5, 6}, 1, true},
      {"once", false, {5, 6, 7, 8, 9, 9, 9}, 1, false},
      {"swing", true, {5, 6, 7, 8, 9, 10, 11, 12, 13, 5}, 1, true},
      {"nothing", false, {0, 1, 2}, 0, true},
  };
  for (const auto& c : cases) {
    auto mc = ZClip::create(lib);
    auto completes = count(*mc, ZClip::EVENT_FRAME_COMPLETE);
    // The label event tells that a label was asked for, not that it exists: "nothing" sends it
    // too.
    auto asked = count(*mc, ZClip::EVENT_JUMPANDPLAYLABEL);
    if (c.label)
      mc->jumpAndPlayLabel(c.label, c.toEnd);
    else
      mc->play();
    std::vector<int> shown{mc->currentFrame()};
    // Each round takes one step and keeps the frame it leads to, so the list can be compared with
    // the case frame by frame.
    for (std::size_t i = 1; i < c.shown.size(); ++i) shown.push_back(frames(*mc, 1)[0]);
    const char* what = c.label ? c.label : "whole clip";
    EXPECT_EQ(shown, c.shown) << what;
    EXPECT_EQ(*completes, c.completes) << what;
    EXPECT_EQ(mc->isPlay(), c.playing) << what;
    EXPECT_EQ(*asked, c.label ? 1 : 0) << what;
    mc->dispose();
  }
}

TEST_F(ZClipTest, TheCurrentLabelHoldsTheCurrentFrame) {
  Value labels = Value::object();
  labels["in"] = rec({{"begin", 0}, {"end", 3}});
  // A label without an end reaches to the end of the clip, so frame 5 still belongs to "out".
  // Frame 3 would belong to it as well, since "in" stops before its end.
  labels["out"] = rec({{"begin", 3}});
  Value root = clip(40, 6);
  root["frameLabels"] = labels;
  auto mc = ZClip::create(load({{"root", root}}));
  EXPECT_TRUE(mc->getIsExistLabel("out"));
  EXPECT_FALSE(mc->getIsExistLabel("up"));
  mc->jumpAndStop(2);
  EXPECT_EQ(mc->getCurrLabelObj()["begin"].toInt(), 0);
  mc->jumpAndStop(5);
  EXPECT_EQ(mc->getCurrLabelObj()["begin"].toInt(), 3);
}

TEST_F(ZClipTest, JumpsShowTheFrameAsked) {
  auto lib = load({{"root", clip(40, 10)}});
  struct Case {
    const char* what;
    bool loop;
    std::function<void(ZClip&)> jump;
    int reads;
  };
  const Case cases[] = {
      {"jumpAndStop(4)", true, [](ZClip& c) { c.jumpAndStop(4); }, 4},
      {"jumpAndStop past the end loops to 0", true, [](ZClip& c) { c.jumpAndStop(12); }, 0},
      {"jumpAndStop past the end without loop", false, [](ZClip& c) { c.jumpAndStop(12); }, 11},
      {"prevFrame from 0 shows the last", true, [](ZClip& c) { c.prevFrame(); }, 9},
      {"nextFrame", true, [](ZClip& c) { c.nextFrame(); }, 1},
      {"jumpAndPlay(3)", true, [](ZClip& c) { c.jumpAndPlay(3); }, 3},
      {"another library of the record goes on after the current frame", true,
       [lib](ZClip& c) {
         c.jumpAndStop(4);
         c.setSameMovieObject(lib);
       },
       5},
  };
  for (const auto& c : cases) {
    auto mc = ZClip::create(lib);
    // The flag has to be set before the jump, because the jump decides by it what to do past the
    // end.
    mc->isLoop = c.loop;
    c.jump(*mc);
    // No clock call comes in between, so jumpAndPlay(3) must show frame 3 at once and not with its
    // first step.
    EXPECT_EQ(mc->currentFrame(), c.reads) << c.what;
    mc->dispose();
  }
  auto late = ZClip::create(lib, "root", 1, true);
  // A clip that was created waiting reads −1 and has no children; its first nextFrame() brings it
  // to 0.
  EXPECT_EQ(late->currentFrame(), -1);
  EXPECT_EQ(late->numChildren(), 0);
  late->nextFrame();
  EXPECT_EQ(late->currentFrame(), 0);
}

TEST_F(ZClipTest, AnUnknownLibraryOrRecordLeavesTheClipEmpty) {
  load({{"root", clip(40, 10, {{show("a", 10)}})}});
  // The first clip names a library that does not exist, the second a record that does not. Both
  // must take play, jumps and clock calls without an error, stay at −1 and never count as playing.
  for (auto mc : {ZClip::create("nowhere"), ZClip::create("t", "nothing")}) {
    mc->play();
    mc->jumpAndStop(3);
    tick(100);
    EXPECT_EQ(mc->numChildren(), 0);
    EXPECT_EQ(mc->currentFrame(), -1);
    EXPECT_FALSE(mc->isPlay());
  }
}

TEST_F(ZClipTest, TheStageScalesARecordAuthoredForAnotherScreen) {
  Value root = clip(40, 1);
  root["screenH"] = 450;
  int h = physics::AppStr::H();
  // H() gives a reference to a value shared by the whole program. It is set before create(), which
  // works out the scale as 900 / 450 = 2, and put back directly afterwards so that other tests see
  // the old height.
  physics::AppStr::H() = 900;
  auto mc = ZClip::create(load({{"root", root}}));
  physics::AppStr::H() = h;
  EXPECT_DOUBLE_EQ(mc->libScale(), 2);
  EXPECT_DOUBLE_EQ(mc->scaleX(), 2);
  mc->turnDirection();
  EXPECT_DOUBLE_EQ(mc->scaleX(), -2);
  // The direction is kept apart from the size: the new scale of 1 leaves the clip turned, so
  // scaleX becomes −1 and scaleY 1.
  mc->setLibScale(1);
  EXPECT_DOUBLE_EQ(mc->scaleX(), -1);
  EXPECT_DOUBLE_EQ(mc->scaleY(), 1);
}

TEST_F(ZClipTest, AnEffectStartsBelowTheClipAndGoesAfterItsLastFrame) {
  Value root = clip(40, 4, {{show("a", 4)}});
  Value effects = Value::object();
  // The key is the frame that starts the effect. Its x is measured from the clip, 100 + 10 = 110,
  // and isBack puts it below the clip.
  effects["1"] = Value::array({rec({{"mcName", "puff"}, {"p", rec({{"x", 10}, {"isBack", true}})}})});
  root["effects"] = effects;
  auto lib = load({{"root", root}, {"puff", clip(40, 2, {{show("b", 2)}})}});
  auto stage = platform::display::Sprite::create();
  auto mc = ZClip::create(lib);
  mc->setX(100);
  // An effect becomes a neighbour of the clip and not its child, so the clip needs a parent before
  // frame 1 is shown.
  stage->addChild(mc);
  mc->play();
  tick(40);  // frame 1 starts the effect
  ASSERT_EQ(stage->numChildren(), 2);
  auto effect = std::dynamic_pointer_cast<ZClip>(stage->getChildAt(0));
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->mcName(), "puff");
  EXPECT_DOUBLE_EQ(effect->x(), 110);
  tick(40, 3);  // its frames 1, then past its end
  // The clip has gone on to 2, 3 and back to 0 and has not reached frame 1 again, so no second
  // effect has started.
  EXPECT_EQ(stage->numChildren(), 1);
  EXPECT_TRUE(effect->isDispose());
}

TEST_F(ZClipTest, FramesReportMovesAreasAndScripts) {
  Value root = clip(40, 6);
  Value moves = Value::object();
  moves["2"] = rec({{"x", 3}, {"y", -4}, {"moveType", "walk"}});
  root["frameMoveObj"] = moves;
  Value areas = Value::object();
  // fNum counts the frames after the first: an area at frame 1 with 2 more covers frames 1, 2 and
  // 3.
  areas["1"] = Value::array({rec({{"fNum", 2}, {"hit", "door"}})});
  root["areaObject"] = areas;
  Value scripts = Value::object();
  // frameNum works in the same way for a script, which then covers frames 3 and 4.
  scripts["3"] = rec({{"frameNum", 1}, {"say", "hi"}});
  root["scriptObj"] = scripts;
  auto mc = ZClip::create(load({{"root", root}}), "root", 2);
  std::vector<Value> moved;
  std::vector<int> areaFrames;
  mc->addEventListener(ZClip::EVENT_MOVE, [&](platform::display::Event& e) { moved.push_back(e.data().value()); });
  mc->addEventListener(ZClip::EVENT_AREA, [&](platform::display::Event&) { areaFrames.push_back(mc->currentFrame()); });
  // Five steps lead from frame 0 to 5, the last one, so the clip does not loop and no frame
  // reports twice.
  for (int i = 0; i < 5; ++i) mc->nextFrame();
  ASSERT_EQ(moved.size(), 1u);
  // The clip was created with a scale of 2, so the move of 3 and −4 is reported as 6 and −8.
  EXPECT_EQ(moved[0]["x"].toNumber(), 6);  // times the real scale
  EXPECT_EQ(moved[0]["y"].toNumber(), -8);
  EXPECT_EQ(moved[0]["moveType"].toString(), "walk");
  EXPECT_EQ(areaFrames, (std::vector<int>{1, 2, 3}));
  // The clip stands at frame 5 by now, and the last area can still be read after its range has
  // ended.
  EXPECT_EQ(mc->currArea()[0]["hit"].toString(), "door");
  // The frame count is used up when the area is spread over its frames and is not passed on to the
  // host.
  EXPECT_FALSE(mc->currArea()[0].has("fNum"));
  std::vector<int> scripted;
  for (auto& [k, list] : mc->scriptObj()) scripted.push_back(k);
  EXPECT_EQ(scripted, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace tavra_test
