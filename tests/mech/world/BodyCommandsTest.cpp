// Copying apparatus, bodies from pictures and material looks.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "BenchWorld.h"
#include "mech/command/AddSkinBodyCommand.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/MaterialUtil.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/phys/Shape.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Pixels.h"
#include "platform/runtime/FakeFileDialog.h"
#include "platform/runtime/RuntimeServices.h"

namespace {

using mechtest::BenchWorld;
using platform::render::Pixels;

class BodyCommandsTest : public BenchWorld {
 protected:
  // An opaque w × h picture with a transparent border of `border` px.
  static Pixels picture(int w, int h, int border = 0, std::uint8_t alpha = 255) {
    // Only the inner rectangle is written, so the border keeps the value Pixels starts with. A 100
    // × 100 picture with border 20 gets opaque pixels from 20 to 79 each way, a 60 × 60 square.
    Pixels p(w, h);
    for (int y = border; y < h - border; ++y)
      for (int x = border; x < w - border; ++x) {
        // Four bytes a pixel, row after row. The cast comes before the multiplication so that the
        // offset is computed in size_t and not in int.
        auto* px = &p.rgba[(std::size_t(y) * w + x) * 4];
        px[0] = 200, px[1] = 100, px[2] = 50, px[3] = alpha;
      }
    return p;
  }
  std::shared_ptr<mech::MechanicsBase> lastApparatus() {
    // Relies on new apparatus being appended, so the last entry is the newest. The result is null
    // for an empty list and also when the last entry is no MechanicsBase.
    auto all = apparatus();
    return all.empty() ? nullptr : std::dynamic_pointer_cast<mech::MechanicsBase>(all.back());
  }
};

TEST_F(BodyCommandsTest, CopyGoesRightWhenThereIsRoomElseLeftWithANewIdAndOneUndoStep) {
  struct Case {
    double x, expected;
  };
  // The copy stands one box width plus 1 away: 500 + 300 + 1 = 801 to the right. From 1500 the
  // right-hand place would be 1801, so it goes left instead, to 1500 − 300 − 1 = 1199.
  for (const Case c : {Case{500, 801}, Case{1500, 1199}}) {
    auto source = box(c.x, 700, 300, 50);
    ASSERT_TRUE(source->body());
    source->body()->setPosition({c.x, 700});
    source->setDefineMaterialSkin("woodMaterial");
    source->setSelectedArr({2, 3});
    // Both counts are taken afresh in each round, because the source and copy of the first round
    // are still on the bench in the second.
    const int before = undo->count;
    const std::size_t count = apparatus().size();
    send("copyBodyCommand", source->body());
    ASSERT_EQ(apparatus().size(), count + 1);
    auto copy = lastApparatus();
    // If the command had added nothing, the last entry would be the source itself, hence the
    // comparison.
    ASSERT_TRUE(copy && copy != source);
    ASSERT_TRUE(copy->body());
    EXPECT_DOUBLE_EQ(copy->body()->position().x, c.expected) << c.x;
    EXPECT_DOUBLE_EQ(copy->body()->position().y, 700);
    EXPECT_NE(copy->ID, source->ID);
    // 36 characters is the length of a UUID written as text: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(copy->ID.size(), 36u);
    EXPECT_EQ(copy->defineMaterialSkin(), "woodMaterial");
    EXPECT_EQ(copy->getSelectedArr(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(source->canSelect());
    EXPECT_TRUE(copy->canSelect());
    EXPECT_EQ(undo->count, before + 1);
  }
  // No body, or a body without an apparatus: nothing.
  const std::size_t count = apparatus().size();
  send("copyBodyCommand");
  auto bare = platform::phys::Body::create(platform::phys::BodyType::Dynamic, {10, 10});
  send("copyBodyCommand", bare);
  EXPECT_EQ(apparatus().size(), count);
}

TEST_F(BodyCommandsTest, PictureWithTransparentBorderBecomesTracedUnsliceableBody) {
  ASSERT_TRUE(mech::BodyUtil::addBodyFrom_bitmap(picture(100, 100, 20)));
  auto made = lastApparatus();
  ASSERT_TRUE(made);
  auto body = made->body();
  ASSERT_TRUE(body);
  ASSERT_FALSE(body->shapes().empty());
  EXPECT_FALSE(made->allowSlice());
  EXPECT_TRUE(made->materialSkin && made->materialSkin->parent());
  // Having a body does not prove that it is simulated, so its place in the world's list is checked
  // separately.
  EXPECT_TRUE(std::find(world().bodies().begin(), world().bodies().end(), body) != world().bodies().end());
  // The outline follows the opaque 60 × 60 square (to the 8 px cells).
  double area = 0;
  // The outline may be cut into several shapes, so their areas are added up. 60 × 60 gives 3600;
  // tracing the whole picture, border included, would give 10000 and fail.
  for (auto& s : body->shapes()) area += s->area();
  EXPECT_NEAR(area, 3600, 400);
  // Centre of mass in the middle of the picture (origin at its top left).
  const auto com = body->worldCOM();
  // The view's position is the picture's top left corner, so the middle of a 100 px picture lies
  // 50 further on each axis.
  EXPECT_NEAR(com.x - made->x(), 50, 2);
  EXPECT_NEAR(com.y - made->y(), 50, 2);
}

TEST_F(BodyCommandsTest, FullyTransparentPictureGivesNoBodyInTheWorld) {
  const std::size_t bodies = world().bodies().size();
  // The call still returns true and an apparatus is still made; only its outline is missing. What
  // must not happen is that an empty body enters the world.
  ASSERT_TRUE(mech::BodyUtil::addBodyFrom_bitmap(picture(64, 64, 0, 100)));  // alpha below 128
  auto made = lastApparatus();
  ASSERT_TRUE(made);
  // Either no body or one without shapes is accepted.
  EXPECT_TRUE(!made->body() || made->body()->shapes().empty());
  EXPECT_EQ(world().bodies().size(), bodies);
}

TEST_F(BodyCommandsTest, MaterialReplacesThePictureAndIsSaved) {
  ASSERT_TRUE(mech::BodyUtil::addBodyFrom_bitmap(picture(40, 40)));
  auto made = lastApparatus();
  ASSERT_TRUE(made && made->body());
  // The picture is the skin at this point. Without this check the later EXPECT_FALSE would also
  // pass if the picture had never been set.
  ASSERT_TRUE(made->selectSkinBy);
  send("equipmentMaterialCommand", made->body(), "woodMaterial");
  EXPECT_FALSE(made->selectSkinBy);
  EXPECT_EQ(made->defineMaterialSkin(), "woodMaterial");
  auto record = made->getData();
  EXPECT_EQ(record["_defineMaterialSkin"].toString(), "woodMaterial");
  // The record may lack the picture's entry or hold an empty string; only a non-empty string would
  // bring the picture back beside the material.
  EXPECT_FALSE(record["selectSkinBy"].isString() && !record["selectSkinBy"].asString().empty());

  // Names without a texture change nothing.
  auto b = box(600, 600);
  // The box starts with "alMaterial", so finding that name again means the request was ignored.
  for (const char* name : {"ropeMaterial", "goldMaterial"}) {
    send("equipmentMaterialCommand", b->body(), name);
    EXPECT_EQ(b->defineMaterialSkin(), "alMaterial") << name;
  }
  send("equipmentMaterialCommand", {}, "woodMaterial");  // no body: nothing
}

class PictureFileTest : public BodyCommandsTest {
 protected:
  void SetUp() override {
    BodyCommandsTest::SetUp();
    auto dialog = std::make_unique<platform::runtime::FakeFileDialog>();
    // The raw pointer is taken before the move, because RuntimeServices owns the dialog
    // afterwards. It stays valid only as long as this dialog remains installed there.
    fake = dialog.get();
    platform::runtime::RuntimeServices::instance().setFileDialog(std::move(dialog));
  }
  platform::runtime::FakeFileDialog* fake = nullptr;
};

TEST_F(PictureFileTest, BrowserAsksForPicturesAndACancelAddsNothing) {
  const std::size_t count = apparatus().size();
  send("addSkinBodyCommand");
  ASSERT_EQ(fake->requests.size(), 1u);
  ASSERT_EQ(fake->requests[0].filters.size(), 1u);
  EXPECT_EQ(fake->requests[0].filters[0].extensions, "*.jpg;*.png;*.gif");
  const auto& d = fake->requests[0].filters[0].description;
  EXPECT_NE(d.find("（*.jpg，*.png，*.gif）"), std::string::npos);
  // An empty answer stands for a cancelled dialog. The result is delivered by update(), not by the
  // command, so the counts are compared only after it.
  fake->answer.reset();
  fake->update();
  EXPECT_EQ(apparatus().size(), count);
  EXPECT_FALSE(physics::AlertViewCommand::alertViewAbstract());
}

TEST_F(PictureFileTest, AFileThatIsNoPictureAddsNothingAndPrompts) {
  const std::string path = testing::TempDir() + "not_a_picture.png";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read below.
  std::ofstream(path) << "plain text";
  const std::size_t count = apparatus().size();
  // The handler is called directly, without the dialog, so this covers only what happens once a
  // path is known.
  mech::AddSkinBodyCommand::onFileChosen(path);
  EXPECT_EQ(apparatus().size(), count);
  EXPECT_TRUE(physics::AlertViewCommand::alertViewAbstract());
}

TEST_F(PictureFileTest, PictureFilesThatCannotBecomeABodyPromptAndAGoodOneIsAdded) {
  struct Case {
    const char* name;
    Pixels pixels;
    bool added;
  };
  // The first picture is opaque but 3000 px wide, the second has alpha 0 everywhere, and the third
  // has a 60 × 60 opaque middle. Unlike the direct call with a see-through picture above, the
  // command must not leave even a bodiless apparatus behind.
  const Case cases[] = {
      {"wide.png", picture(3000, 100), false},
      {"clear.png", picture(64, 64, 0, 0), false},
      {"framed.png", picture(100, 100, 20), true},
  };
  for (const auto& c : cases) {
    const std::string path = testing::TempDir() + c.name;
    ASSERT_TRUE(platform::render::ImageCodec::writePng(path, c.pixels)) << c.name;
    // A prompt left from the previous picture would otherwise be taken for one raised by this
    // picture.
    physics::AlertViewCommand::hide();
    const std::size_t count = apparatus().size();
    // The answer has to be in place before update() hands it over.
    fake->answer = path;
    send("addSkinBodyCommand");
    fake->update();
    EXPECT_EQ(apparatus().size(), count + (c.added ? 1 : 0)) << c.name;
    // The prompt and the new apparatus exclude each other: each file gives exactly one of them.
    EXPECT_EQ(bool(physics::AlertViewCommand::alertViewAbstract()), !c.added) << c.name;
    if (c.added) {
      auto made = lastApparatus();
      ASSERT_TRUE(made && made->body()) << c.name;
      EXPECT_FALSE(made->body()->shapes().empty());
      EXPECT_TRUE(made->canSelect());
      EXPECT_EQ(undo->count, 0);  // added without an undo step
    }
  }
}

}  // namespace
