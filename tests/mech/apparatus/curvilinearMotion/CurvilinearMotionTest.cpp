// The recorded paths: reading the resource, the replay's ticks and shown
// points at each speed, the trail through every point, the piece's snap
// box, start, reset, running on while paused (one point a millisecond of
// display time either way), the shipped paths, the record and removal.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mech/tools/ToolFixture.h"
#include "mech/apparatus/curvilinearMotion/CurvilinearMotion.h"
#include "mech/apparatus/curvilinearMotion/RecordedPaths.h"

using namespace mechtest;
using mech::CurvilinearMotion;
using mech::RecordedPaths;
using platform::display::Point;

namespace {

// First path: 10 points along x from (0, 0); second: `n` points down y.
RecordedPaths small(int n = 12, int first = 10) {
  std::string a = "[", b = "[";
  for (int i = 0; i < first; ++i) a += (i ? "," : "") + std::string("[") + std::to_string(i * 10) + ",0]";
  for (int i = 0; i < n; ++i) b += (i ? "," : "") + std::string("[0,") + std::to_string(i * 10) + "]";
  return RecordedPaths::parse(a + "]*" + b + "]");
}

TEST(RecordedPathsTest, ParsesTwoPathsAndRefusesAnythingElse) {
  const auto p = small();
  ASSERT_EQ(p.withPiece.size(), 10u);
  ASSERT_EQ(p.without.size(), 12u);
  EXPECT_EQ(p.withPiece[3].x, 30);
  EXPECT_EQ(p.without[3].y, 30);
  for (const char* bad : {"", "[[0,0]]", "[[0,0]]*", "[[0,0]]*[[1]]", "[[0,0]]*[[1,\"a\"]]", "[]*[[0,0]]",
                          "{\"a\":1}*[[0,0]]", "[[0,0]]*[[1e999,0]]"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(RecordedPaths::parse(bad).empty());
  }
}

class CurvilinearMotionTest : public ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    c = CurvilinearMotion::create(small());
    BenchDouble::put(c, 0, 0);
  }
  // Frames until the replay ends, with the ball's places after each.
  std::vector<Point> run() {
    std::vector<Point> at;
    c->start();
    for (int i = 0; i < 100 && c->running(); ++i) {
      frame();
      at.push_back({c->ball()->x(), c->ball()->y()});
    }
    return at;
  }
  std::shared_ptr<CurvilinearMotion> c;
};

TEST_F(CurvilinearMotionTest, TheShippedPathsStartTogetherAndTheCurvedOneBends) {
  const auto p = CurvilinearMotion::create()->paths();
  ASSERT_FALSE(p.empty());
  EXPECT_GE(p.without.size(), p.withPiece.size());
  EXPECT_EQ(p.withPiece.front().x, p.without.front().x);
  EXPECT_EQ(p.withPiece.front().y, p.without.front().y);
  // Without the piece the ball keeps a straight line.
  const auto a = p.without.front(), b = p.without[p.without.size() / 2], c = p.without.back();
  EXPECT_NEAR((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0, 1e-3 * std::hypot(c.x - a.x, c.y - a.y) * 500);
  EXPECT_LT(p.withPiece.back().y, p.without.back().y - 200) << "pulled towards the piece";
}

TEST_F(CurvilinearMotionTest, EachSpeedShowsEverySthPointAndTheTrailPassesThemAll) {
  EXPECT_EQ(c->offset().x, CurvilinearMotion::kBallX);
  struct Case {
    int speed, ticks;
    double lastX;  // the last shown point, before the offset
  };
  for (const auto& k : std::vector<Case>{{1, 10, 90}, {3, 3, 60}, {4, 2, 40}, {25, 0, 0}}) {
    SCOPED_TRACE(k.speed);
    c->reset();
    c->setSpeed(k.speed);
    c->dropPiece(-457, -71);
    ASSERT_TRUE(c->pieceInPlace());
    run();
    EXPECT_FALSE(c->running());
    EXPECT_EQ(c->ticksDone(), k.ticks);
    EXPECT_TRUE(c->speedSwitch()->touchable());
    if (k.ticks == 0) continue;
    EXPECT_DOUBLE_EQ(c->ball()->x(), k.lastX + c->offset().x);
    // From the second path's first point through every point behind the ball.
    const auto& t = c->trailPoints();
    ASSERT_EQ(t.size(), std::size_t(k.lastX / 10) + 1);
    for (std::size_t j = 1; j < t.size(); ++j) EXPECT_DOUBLE_EQ(t[j].x, (j - 1) * 10 + c->offset().x);
  }
}

TEST_F(CurvilinearMotionTest, ThePieceSnapsOnlyInsideItsBox) {
  struct Case {
    double x, y;
    bool in;
  };
  for (const auto& k : std::vector<Case>{{-460, -60, true},
                                         {-499, -109, true},
                                         {-500, -60, false},
                                         {-430, -60, false},
                                         {-460, -20, false},
                                         {-460, -110, false}}) {
    SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
    c->dropPiece(k.x, k.y);
    EXPECT_EQ(c->pieceInPlace(), k.in);
    EXPECT_EQ(c->piece()->x(), k.in ? CurvilinearMotion::kPlaceX : k.x);
    EXPECT_EQ(c->piece()->y(), k.in ? CurvilinearMotion::kPlaceY : k.y);
  }
  // Out of place the straight path is replayed.
  c->start();
  frame();
  EXPECT_DOUBLE_EQ(c->ball()->x(), c->offset().x);
  EXPECT_GT(c->ball()->y(), c->offset().y);
}

TEST_F(CurvilinearMotionTest, AShorterSecondPathIsClampedToItsOwnEnd) {
  c = CurvilinearMotion::create(small(4));
  BenchDouble::put(c, 0, 0);
  const auto at = run();
  EXPECT_EQ(c->ticksDone(), 10) << "the count comes from the first path";
  EXPECT_DOUBLE_EQ(c->ball()->y(), 30 + c->offset().y) << "its last point";
  EXPECT_EQ(c->trailPoints().size(), 4u);
}

TEST_F(CurvilinearMotionTest, StartResetPauseAndThePieceDuringAReplay) {
  c = CurvilinearMotion::create(small(400, 400));  // 400 ms: 24 frames
  BenchDouble::put(c, 0, 0);
  c->start();
  EXPECT_FALSE(c->speedSwitch()->touchable());
  frame();
  const int done = c->ticksDone();
  EXPECT_GT(done, 0);
  EXPECT_LT(done, 200);
  c->start();  // ignored
  EXPECT_EQ(c->ticksDone(), done);
  c->dropPiece(-460, -60);  // the piece cannot move
  EXPECT_FALSE(c->pieceInPlace());
  EXPECT_EQ(c->piece()->x(), CurvilinearMotion::kPieceX);
  // One tick a millisecond of display time, paused or playing.
  for (bool playing : {false, true}) {
    engine().setPlay(playing);
    const int before = c->ticksDone();
    frame(6);  // 100 ms
    EXPECT_EQ(c->ticksDone() - before, 100) << (playing ? "playing" : "paused");
  }
  c->reset();
  EXPECT_FALSE(c->running());
  EXPECT_TRUE(c->speedSwitch()->touchable());
  EXPECT_EQ(c->ball()->x(), CurvilinearMotion::kBallX);
  EXPECT_TRUE(c->trailPoints().empty());
  frame(3);
  EXPECT_EQ(c->ball()->x(), CurvilinearMotion::kBallX);
}

TEST_F(CurvilinearMotionTest, TheRecordIsTheBaseOneAndRemovalStopsTheReplay) {
  c->setSpeed(7);
  c->dropPiece(-460, -60);
  auto record = c->getData();
  auto back = CurvilinearMotion::create(small());
  back->setData(record);
  EXPECT_EQ(back->getData(), record);
  EXPECT_EQ(back->speed(), 1);
  EXPECT_FALSE(back->pieceInPlace());
  c->start();
  c->parent()->removeFromParent();
  EXPECT_FALSE(c->running());
  EXPECT_FALSE(c->listening());
}

}  // namespace
