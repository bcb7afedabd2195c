// A layer's frames from its key frames, as the clips will show them.

#include <gtest/gtest.h>

#include "platform/core/Value.h"
#include "tavra/movie/FrameList.h"

namespace {

using platform::core::Value;
using tavra::FrameList;

// Members left out of the list stay absent instead of reading as zero. The tests rely on this:
// key({}) is an object without even a libName, which is how a layer says that it shows nothing.
Value key(std::initializer_list<std::pair<const char*, Value>> members) {
  Value k = Value::object();
  for (auto& [name, v] : members) k[name] = v;
  return k;
}

// frameNum counts the frames after the key frame, so frameNum 3 gives 4 frames. The pointers are
// compared because the frames are one shared object: a change made through one of them would show
// in all four.
TEST(FrameListTest, AnUnchangedKeyFrameRepeatsAsTheSameObject) {
  auto frames = FrameList::expand(Value::array({key({{"libName", "p"}, {"x", 5}, {"y", 6}, {"frameNum", 3}})}));
  ASSERT_EQ(frames.size(), 4u);
  for (auto& f : frames) EXPECT_EQ(f.get(), frames[0].get());
  EXPECT_EQ(frames[0]->matrix.tx, 5);
  EXPECT_EQ(frames[0]->libName, "p");
}

TEST(FrameListTest, TweenFramesStepByTheDecrements) {
  struct Case {
    const char* what;
    Value record;
    std::vector<double> xs, alphas;
  };
  // The m-members are amounts taken away on each frame. With x 10 and mx 2 the frames stand at 10,
  // 8 and 6; with mal 0.25 the alpha runs 1, 0.75, 0.5. An al without mal holds on the key frame
  // alone, so 0.5 is followed by 1 and 1.
  const Case cases[] = {
      {"x steps back by mx", key({{"libName", "p"}, {"x", 10}, {"y", 0}, {"mx", 2}, {"frameNum", 2}}),
       {10, 8, 6}, {1, 1, 1}},
      {"alpha without mal is 1 on tweens",
       key({{"libName", "p"}, {"x", 0}, {"y", 0}, {"al", 0.5}, {"mx", 1}, {"frameNum", 2}}), {0, -1, -2},
       {0.5, 1, 1}},
      {"alpha with mal steps", key({{"libName", "p"}, {"x", 0}, {"y", 0}, {"mal", 0.25}, {"frameNum", 2}}),
       {0, 0, 0}, {1, 0.75, 0.5}},
  };
  for (const auto& c : cases) {
    auto frames = FrameList::expand(Value::array({c.record}));
    // This has to stop the test on a mismatch, since the loop below indexes xs and alphas by frame
    // number.
    ASSERT_EQ(frames.size(), c.xs.size()) << c.what;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_DOUBLE_EQ(frames[i]->matrix.tx, c.xs[i]) << c.what << " frame " << i;
      EXPECT_DOUBLE_EQ(frames[i]->al, c.alphas[i]) << c.what << " frame " << i;
      if (i > 0) EXPECT_NE(frames[i].get(), frames[0].get()) << c.what;
    }
  }
}

TEST(FrameListTest, AKeyFrameWithoutPictureClearsOrMovesThePreviousOne) {
  // The order of the records matters, as each is read against the one before it. The second has a
  // place but no picture and so takes over "ball"; the fourth has a place too, but follows an
  // empty frame and stays empty.
  auto frames = FrameList::expand(Value::array({
      key({{"libName", "ball"}, {"x", 1}, {"y", 1}}),
      key({{"x", 40}, {"y", 2}}),  // the ball at a new place
      key({}),                     // nothing
      key({{"x", 7}, {"y", 7}}),   // nothing before it to move
  }));
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[1]->libName, "ball");
  EXPECT_EQ(frames[1]->matrix.tx, 40);
  EXPECT_EQ(frames[2]->libName, "");
  EXPECT_EQ(frames[3]->libName, "");
}

TEST(FrameListTest, ALateLayerStartsWithAnEmptyKeyFrameAndEndsEarly) {
  Value clip = Value::object();
  clip["totalFrame"] = 20;
  // The first layer gets 1 + 9 = 10 frames and is not padded up to totalFrame 20. In the second
  // the empty key frame fills indices 0 to 4, so "q" lands on index 5 and the layer has 6 frames.
  clip["layers"] = Value::array({
      Value::array({key({{"libName", "p"}, {"x", 0}, {"y", 0}, {"frameNum", 9}})}),
      Value::array({key({{"frameNum", 4}}), key({{"libName", "q"}, {"x", 0}, {"y", 0}})}),
  });
  auto layers = FrameList::expandClip(clip);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0].size(), 10u);  // no frame from index 10 on
  ASSERT_EQ(layers[1].size(), 6u);
  EXPECT_EQ(layers[1][4]->libName, "");
  EXPECT_EQ(layers[1][5]->libName, "q");  // at 1 + frameNum of the key before it
}

TEST(FrameListTest, ThreeDKeyFramesHandTheirPlacementToTheWrapper) {
  auto frames = FrameList::expand(Value::array(
      {key({{"libName", "p"}, {"x", 30}, {"y", 40}, {"cx", 5}, {"cy", 6}, {"a", 2}, {"rotationY", 0.5}})}));
  ASSERT_EQ(frames.size(), 1u);
  const auto& f = *frames[0];
  // The presence of obj3d marks a 3D frame, and the lines below dereference it. The position moves
  // there, leaving tx and cx at 0, while the scale a stays in the matrix. The centre changes sign
  // on the way: cx 5 becomes -5.
  ASSERT_TRUE(f.obj3d);
  EXPECT_EQ(f.matrix.a, 2);
  EXPECT_EQ(f.matrix.tx, 0);
  EXPECT_EQ(f.cx, 0);
  EXPECT_EQ(f.obj3d->x, 30);
  EXPECT_EQ(f.obj3d->y, 40);
  EXPECT_EQ(f.obj3d->cx, -5);
  EXPECT_EQ(f.obj3d->rotationY, 0.5);
}

}  // namespace
