// What a clip's layers show: pictures, scaled and large pictures, child
// clips, 3D wrappers and masks, stacked by layer; names, props, tints and
// frame sounds.

#include <gtest/gtest.h>

#include <cmath>

#include "ClipFixture.h"
#include "support/ToneWav.h"
#include "tavra/movie/LargeImage.h"
#include "tavra/movie/ZImage.h"
#include "tavra/movie/ZScaleImage.h"
#include "tavra/movie/ZSprite3D.h"
#include "tavra/tooles/PlaySound.h"

namespace tavra_test {
namespace {

using tavra::ZClip;

class ZClipLayersTest : public ClipFixture {
 protected:
  // What the clip's children show, bottom to top.
  static std::vector<std::string> shown(const ZClip& c) {
    // A child that is not an IDisplay is left out, such as the plain sprite that holds a masked
    // layer.
    std::vector<std::string> out;
    for (auto& child : c.children())
      if (auto* d = dynamic_cast<tavra::IDisplay*>(child.get())) out.push_back(d->displayLibName());
    return out;
  }
  // frameNum counts the frames after the first, so a record that lasts 3 frames holds 2. Without a
  // libName it shows nothing.
  static Value empty(int frames) { return rec({{"frameNum", frames - 1}}); }
};

TEST_F(ZClipLayersTest, LayersStackByIndexWhateverOrderTheyComeIn) {
  // Layer 0 shows a from frame 1, layer 1 shows b from frame 2, and layer 2 shows c from the
  // start. The pictures thus arrive in the order c, a, b.
  auto lib = load({{"root", clip(40, 3, {{empty(1), show("a", 2)}, {empty(2), show("b", 1)}, {show("c", 3)}})}});
  auto mc = ZClip::create(lib);
  EXPECT_EQ(shown(*mc), (std::vector<std::string>{"c"}));
  mc->nextFrame();  // layer 0 comes in below layer 2
  // Adding the newcomer on top would give c, a. It has to be inserted by the index of its layer.
  EXPECT_EQ(shown(*mc), (std::vector<std::string>{"a", "c"}));
  mc->nextFrame();
  EXPECT_EQ(shown(*mc), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ZClipLayersTest, APictureGivesWayToAChildClipAtItsFrameZero) {
  auto kid = clip(40, 3, {{show("b", 1), show("c", 2)}});
  // Layer 0 shows a on frames 0 and 1 and the child clip on frames 2 and 3, while c lies above it
  // the whole time.
  auto lib = load({{"root", clip(40, 4, {{show("a", 2), rec({{"libName", "kid"}, {"x", 5}, {"y", 0}, {"frameNum", 1}})},
                                         {show("c", 4)}})},
                   {"kid", kid}});
  auto mc = ZClip::create(lib);
  // The jump goes straight from frame 0 to 2, so the layer must drop a and build the child in one
  // move, at the same depth below c.
  mc->jumpAndStop(2);
  EXPECT_EQ(shown(*mc), (std::vector<std::string>{"kid", "c"}));
  auto child = std::dynamic_pointer_cast<ZClip>(mc->getChildAt(0));
  ASSERT_TRUE(child);
  // The child starts at its own frame 0, although its parent already stands at 2.
  EXPECT_EQ(child->currentFrame(), 0);
  EXPECT_EQ(child->x(), 5);
  EXPECT_EQ(shown(*child), (std::vector<std::string>{"b"}));
}

TEST_F(ZClipLayersTest, AChildOfTheSameFrameTimeStepsWithItsParent) {
  struct Case {
    int kidFrameTime;
    std::vector<int> kidFrames;  // after each 40 ms of the parent playing
  };
  // A child of 40 ms moves once with each step of its parent and wraps from 4 to 0. A child of 100
  // ms runs by its own clock: it steps on the first call at 40 ms and is next due at 140, which
  // the call at 160 serves, hence 1, 1, 1, 2.
  for (const Case c : {Case{40, {1, 2, 3, 4, 0}}, Case{100, {1, 1, 1, 2, 2}}}) {
    auto lib = load({{"root", clip(40, 10, {{rec({{"libName", "kid"}, {"mcName", "k"}, {"x", 0}, {"y", 0},
                                                    {"frameNum", 9}})}})},
                     {"kid", clip(c.kidFrameTime, 5, {{show("a", 5)}})}});
    auto mc = ZClip::create(lib);
    auto kid = std::dynamic_pointer_cast<ZClip>(mc->getChildByName("k"));
    ASSERT_TRUE(kid);
    EXPECT_EQ(kid->currentFrame(), 0);
    mc->play();
    // The child with the parent's frame time does not play by itself. If it did, both the clock
    // and the parent would move it.
    EXPECT_EQ(kid->isPlay(), c.kidFrameTime != 40);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.kidFrames.size(); ++i) {
      tick(40);
      got.push_back(kid->currentFrame());
    }
    EXPECT_EQ(got, c.kidFrames) << c.kidFrameTime;
    mc->stop();
    // Stopping the parent also stops a child that runs on its own clock.
    EXPECT_FALSE(kid->isPlay());
    if (c.kidFrameTime == 40) {
      int at = kid->currentFrame();
      mc->jumpAndStop(mc->currentFrame());  // the same frame again steps the child once more
      EXPECT_EQ(kid->currentFrame(), (at + 1) % 5);
    }
    // The clip is disposed so that it takes no part in the ticks of the next case.
    mc->dispose();
  }
}

TEST_F(ZClipLayersTest, APropPlaceholderShowsNothingAndTellsTheHost) {
  // The mcName 道具1 is what makes this layer a prop: the library does hold a record "kid", but no
  // child is made from it.
  auto lib = load({{"root", clip(40, 1, {{rec({{"libName", "kid"}, {"mcName", "道具1"}, {"x", 0}, {"y", 0}})}})},
                   {"kid", clip(40, 1)}});
  std::shared_ptr<ZClip::PropEvent> prop;
  // The last argument keeps the clip in front of frame 0. Without it create() would show that
  // frame, and send its event, before a listener could be added.
  auto mc = ZClip::create(lib, "root", 1, true);
  mc->addEventListener(ZClip::EVENT_MC_PROP, [&](platform::display::Event& e) {
    prop = e.data().object<ZClip::PropEvent>();
  });
  mc->nextFrame();
  EXPECT_EQ(mc->numChildren(), 0);
  ASSERT_TRUE(prop);
  EXPECT_EQ(prop->cfo->mcName, "道具1");
  EXPECT_EQ(prop->libObj, lib);
}

TEST_F(ZClipLayersTest, PicturesOfEveryKind) {
  Value extra = Value::object();
  // The entry 0.5 for b makes its image show at 1 / 0.5 = 2 times its size.
  extra["imgScale"] = rec({{"b", 0.5}});
  // "big" is made of two regions. "torn" names zz in the middle, which the library does not have.
  extra["clipping"] = rec({{"big", Value::array({rec({{"name", "a"}, {"x", 0}, {"y", 0}}),
                                                  rec({{"name", "c"}, {"x", 8}, {"y", 2}})})},
                           {"torn", Value::array({rec({{"name", "a"}, {"x", 0}, {"y", 0}}),
                                                   rec({{"name", "zz"}, {"x", 0}, {"y", 0}}),
                                                   rec({{"name", "c"}, {"x", 4}, {"y", 0}})})}});
  auto lib = load({{"root", clip(40, 1, {{show("a", 1)}, {show("b", 1)}, {show("big", 1)}, {show("torn", 1)}})}},
                  extra);
  auto mc = ZClip::create(lib);
  ASSERT_EQ(mc->numChildren(), 4);
  EXPECT_TRUE(std::dynamic_pointer_cast<tavra::ZImage>(mc->getChildAt(0)));
  auto scaled = std::dynamic_pointer_cast<tavra::ZScaleImage>(mc->getChildAt(1));
  ASSERT_TRUE(scaled);
  EXPECT_DOUBLE_EQ(scaled->img()->scaleX(), 2);
  auto big = std::dynamic_pointer_cast<tavra::LargeImage>(mc->getChildAt(2));
  ASSERT_TRUE(big);
  ASSERT_EQ(big->numChildren(), 2);
  // Util hands the pieces over from the last to the first, but they are stacked in the order of
  // the list: a at the bottom, c at (8, 2) above it.
  EXPECT_EQ(big->getChildAt(1)->x(), 8);
  EXPECT_EQ(big->getChildAt(1)->y(), 2);
  auto torn = std::dynamic_pointer_cast<tavra::LargeImage>(mc->getChildAt(3));
  ASSERT_TRUE(torn);
  ASSERT_EQ(torn->numChildren(), 1);  // the missing piece drops those before it
  EXPECT_EQ(torn->getChildAt(0)->x(), 4);
  // A tint set on the clip reaches the pictures that are already shown.
  mc->setColor(0xFF0000);
  EXPECT_EQ(std::dynamic_pointer_cast<tavra::ZImage>(mc->getChildAt(0))->color(), 0xFF0000u);
}

TEST_F(ZClipLayersTest, AMaskSourceHidesAndMasksTheLayerAbove) {
  // The source and the masked layer find each other by number, id 7 and maskID 7, and not by being
  // neighbours: c lies between them and stays unmasked.
  auto lib = load({{"root", clip(40, 2, {{rec({{"libName", "a"}, {"x", 0}, {"y", 0}, {"id", 7}, {"frameNum", 1}})},
                                         {show("c", 2)},
                                         {rec({{"libName", "b"}, {"x", 0}, {"y", 0}, {"maskID", 7}, {"frameNum", 1}})}})}});
  auto mc = ZClip::create(lib);
  auto source = mc->getChildAt(0);
  // The source serves only as a shape, so it remains a child of the clip but is not drawn as a
  // picture.
  EXPECT_FALSE(source->visible());
  // Index −1 counts from the end and gives the topmost child.
  auto box = std::dynamic_pointer_cast<platform::display::Sprite>(mc->getChildAt(-1));
  ASSERT_TRUE(box);
  EXPECT_FALSE(dynamic_cast<tavra::IDisplay*>(box.get()));
  // The mask is the very child made for layer 0 and not a copy of it.
  EXPECT_EQ(box->mask(), source);
  ASSERT_EQ(box->numChildren(), 1);
  EXPECT_EQ(dynamic_cast<tavra::IDisplay&>(*box->getChildAt(0)).displayLibName(), "b");
}

TEST_F(ZClipLayersTest, ThreeDFramesGoThroughAWrapper) {
  // Only the first frame has a rotationY. The position belongs to the wrapper, which turns the
  // picture inside it and reports that picture's name as its own.
  auto lib = load({{"root", clip(40, 2, {{rec({{"libName", "a"}, {"x", 10}, {"y", 20}, {"rotationY", M_PI / 3}}),
                                         rec({{"libName", "a"}, {"x", 1}, {"y", 2}})}})}});
  auto mc = ZClip::create(lib);
  auto wrapper = std::dynamic_pointer_cast<tavra::ZSprite3D>(mc->getChildAt(0));
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->x(), 10);
  EXPECT_EQ(wrapper->y(), 20);
  EXPECT_NEAR(wrapper->getBounds(mc.get()).width, 2, 1e-9);  // a 4-unit picture turned by 60°
  EXPECT_EQ(wrapper->displayLibName(), "a");
  mc->nextFrame();
  EXPECT_EQ(shown(*mc), (std::vector<std::string>{"a"}));
  // Without a rotation the wrapper gives way to a plain image, placed at the new frame's own x and
  // y.
  EXPECT_TRUE(std::dynamic_pointer_cast<tavra::ZImage>(mc->getChildAt(0)));
  EXPECT_EQ(mc->getChildAt(0)->x(), 1);
}

TEST_F(ZClipLayersTest, AHostsMoveHoldsUntilTheLayerTakesANewFrame) {
  // The first record holds for frames 0 to 2; the second begins at frame 3 with the same picture
  // and name.
  auto lib = load({{"root", clip(40, 4, {{rec({{"libName", "a"}, {"mcName", "lb"}, {"x", 0}, {"y", 5}, {"frameNum", 2}}),
                                         rec({{"libName", "a"}, {"mcName", "lb"}, {"x", 0}, {"y", 9}})}})}});
  auto mc = ZClip::create(lib);
  // Counting starts after create() has shown frame 0, so the name event of that frame is not
  // included.
  auto named = count(*mc, ZClip::EVENT_MC_NAME);
  auto lb = mc->getChildByName("lb");
  ASSERT_TRUE(lb);
  lb->setY(50);
  mc->nextFrame();
  mc->nextFrame();
  // While the same record lasts, the layer does not write the position again, so the 50 set by the
  // host stays and no event is sent.
  EXPECT_EQ(lb->y(), 50);
  EXPECT_EQ(*named, 0);
  mc->nextFrame();
  // The display is kept when picture and name stay the same, so a host's pointer to it remains
  // good. Only its place is reset, from 50 to 9, and the name is announced again.
  EXPECT_EQ(mc->getChildByName("lb"), lb);
  EXPECT_EQ(lb->y(), 9);
  EXPECT_EQ(*named, 1);
}

TEST_F(ZClipLayersTest, TextAndRippleFramesAreHandedOn) {
  auto lib = load({{"root", clip(40, 1, {{rec({{"libName", "a"}, {"x", 0}, {"y", 0}, {"isTf", true}})},
                                         {rec({{"libName", "b"}, {"mcName", "水波"}, {"x", 0}, {"y", 0}})}})}});
  std::vector<std::string> fonts, names;
  // The clip waits in front of frame 0 so that both listeners are in place when nextFrame() shows
  // it.
  auto mc = ZClip::create(lib, "root", 1, true);
  mc->addEventListener(ZClip::EVENT_MC_FONT, [&](platform::display::Event& e) {
    fonts.push_back(dynamic_cast<tavra::IDisplay&>(*e.data().object<platform::display::DisplayObject>()).displayLibName());
  });
  mc->addEventListener(ZClip::EVENT_MC_NAME, [&](platform::display::Event& e) {
    names.push_back(e.data().object<platform::display::DisplayObject>()->name());
  });
  mc->nextFrame();
  EXPECT_EQ(fonts, std::vector<std::string>{"a"});
  // Only the second layer has an mcName, so the text layer sends no name event.
  EXPECT_EQ(names, std::vector<std::string>{"水波"});
  // The name 水波 also gives the display a filter.
  EXPECT_TRUE(mc->getChildByName("水波")->filter());
}

TEST_F(ZClipLayersTest, AFramesSoundPlaysWhenItIsShown) {
  Value root = clip(40, 3);
  // Sounds are keyed by frame index written as text: "1" is the second frame. The value names an
  // entry of the library's sObj, which holds the WAV bytes.
  root["soundObj"] = rec({{"1", "pop"}});
  Value extra = Value::object();
  extra["sObj"] = rec({{"pop", Value::bytes(test_support::toneWav(2000))}});
  auto mc = ZClip::create(load({{"root", root}}, extra));
  // create() has shown frame 0, which has no sound.
  EXPECT_TRUE(tavra::PlaySound::playing().empty());
  mc->nextFrame();
  EXPECT_EQ(tavra::PlaySound::playing().size(), 1u);
  mc->dispose();
  // Disposing the clip ends the sound it started; otherwise it would play on into the next test.
  EXPECT_TRUE(tavra::PlaySound::playing().empty());
}

}  // namespace
}  // namespace tavra_test
