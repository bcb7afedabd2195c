// The force-analysis layer as the user sees it: arrows of pictures with
// their labels for a resting box, the grades of shortened arrows, labels
// circulating through the pool, the selection outlines on the views, and,
// in a window, labels as kept pictures drawn with all arrows in a constant
// number of calls.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mech/joint/WeldJointVIew.h"
#include "mech/manager/ForceAnalysisDraw.h"
#include "mech/manager/MechViewSyncManager.h"
#include "mech/tools/ToolFixture.h"
#include "mech/util/ObjectPool.h"
#include "mech/body/Circle.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"
#include "platform/phys/Body.h"
#include "platform/render/BatchRenderer.h"
#include "support/HeadlessApp.h"

namespace {

using mech::ForceAnalysisDraw;
using platform::display::TextField;
using platform::phys::Vec2;

class ForceOverlayTest : public mechtest::ToolFixture {
 protected:
  ForceAnalysisDraw& overlay() { return engine().viewSync->forceAnalysisDraw(); }
  std::vector<ForceAnalysisDraw::Arrow> arrowsOf(const platform::phys::Body* body) {
    std::vector<ForceAnalysisDraw::Arrow> out;
    for (const auto& a : overlay().arrows())
      if (a.body == body) out.push_back(a);
    return out;
  }
  std::vector<std::string> labelTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < overlay().labelBox().numChildren(); ++i)
      if (auto t = std::dynamic_pointer_cast<TextField>(overlay().labelBox().getChildAt(i)))
        out.push_back(t->text());
    return out;
  }
};

TEST_F(ForceOverlayTest, ARestingBoxShowsItsWeightAndOneMergedSupportForceInNewtons) {
  engine().setEnabledForceAnalysis(true);
  auto box = benchBox(1024, physics::AppStr::H() - 200, 200, 200);  // on the floor, whose top is H − 100
  frame(120);
  // The weight in newtons is the mass in kg × 9.8 (the default gravity 2000 px/s² is 9.8 m/s²).
  const double newtons = box->body()->mass() / 1000 * 9.8;
  const std::string shown = ForceAnalysisDraw::labelText(ForceAnalysisDraw::kWeight, 0, newtons);
  auto arrows = arrowsOf(box->body().get());
  ASSERT_EQ(arrows.size(), 2u) << "weight and the two corner contacts merged into one";
  const auto& weight = arrows[0];
  const auto& support = arrows[1];
  EXPECT_EQ(weight.kind, ForceAnalysisDraw::kWeight);
  EXPECT_NEAR(weight.newtons, newtons, 1e-9);
  EXPECT_EQ(weight.label, shown);
  EXPECT_EQ(support.kind, ForceAnalysisDraw::kContact);
  EXPECT_EQ(support.label, "F1" + shown.substr(1)) << "the same value, as the first support force";
  EXPECT_NEAR(support.newtons, weight.newtons, 0.01 * newtons);
  // Equal and opposite: the weight down, the support up, both from the body.
  EXPECT_NEAR(support.force.x, 0, 0.01 * weight.force.length());
  EXPECT_NEAR(support.force.y, -weight.force.y, 0.01 * weight.force.length());
  EXPECT_GT(weight.end.y, weight.start.y);
  EXPECT_LT(support.end.y, support.start.y);
  // About 170 units of arrow a newton.
  EXPECT_NEAR(weight.end.y - weight.start.y, newtons / 0.294 * 1000 * 0.05, 0.1);

  // What shows: a head, a shaft and a dot per arrow, one label each, white
  // (grade 1), across the arrow and 32 units beyond its end.
  EXPECT_EQ(overlay().arrowBatch().numQuads(), 3 * int(overlay().arrows().size()));
  ASSERT_EQ(overlay().labelBox().numChildren(), int(overlay().arrows().size()));
  auto texts = labelTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end());
  for (int i = 0; i < overlay().labelBox().numChildren(); ++i) {
    auto label = std::dynamic_pointer_cast<TextField>(overlay().labelBox().getChildAt(i));
    if (label->text() != shown) continue;
    EXPECT_EQ(label->color(), 0xFFFFFFu);
    EXPECT_NEAR(std::abs(label->rotation()), 0, 1e-3) << "a vertical arrow gets a level label";
    EXPECT_NEAR(label->y(), weight.end.y + 32, 0.1);
    EXPECT_EQ(label->fontName(), "SYSTEM_FONT");
  }
}

TEST_F(ForceOverlayTest, StrongForcesAreShortenedAndDarkenedAndLabelsComeBackToThePool) {
  auto& draw = overlay();
  draw.clear();
  auto body = platform::phys::Body::create();
  const double perNewton = 1000 / 0.294;
  draw.drawSimpleForce(*body, {10 * perNewton, 0}, ForceAnalysisDraw::kThrust);  // 10 N
  draw.drawSimpleForce(*body, {0, 20000 * perNewton}, ForceAnalysisDraw::kWeight);
  draw.drawSimpleForce(*body, {0, 0}, ForceAnalysisDraw::kContact);  // nothing, no number used
  draw.drawSimpleForce(*body, {-perNewton, 0}, ForceAnalysisDraw::kContact);
  ASSERT_EQ(draw.arrows().size(), 3u);
  EXPECT_NEAR((draw.arrows()[0].end - draw.arrows()[0].start).length(), 400, 0.2);
  EXPECT_EQ(draw.arrows()[0].grade, 3);
  EXPECT_EQ(draw.arrows()[0].label, "T：10N");
  EXPECT_EQ(draw.arrows()[1].label, "g：20000N");
  EXPECT_EQ(draw.arrows()[1].grade, 6);
  EXPECT_EQ(draw.arrows()[2].label, "F1：1N");
  auto labels = labelTexts();
  ASSERT_EQ(labels.size(), 3u);
  auto first = std::dynamic_pointer_cast<TextField>(draw.labelBox().getChildAt(0));
  EXPECT_EQ(first->color(), 0xFF9999u) << "grade 3: red 255, green and blue 153";

  auto& pool = mech::ObjectPool<TextField>::getPool();
  const std::size_t waiting = pool.size();
  draw.clear();
  EXPECT_EQ(draw.labelBox().numChildren(), 0);
  EXPECT_EQ(draw.arrowBatch().numQuads(), 0);
  EXPECT_EQ(pool.size(), waiting + 3);
  draw.drawSimpleForce(*body, {0, perNewton}, ForceAnalysisDraw::kWeight);
  EXPECT_EQ(pool.size(), waiting + 2) << "a label is taken from the pool, not made";
}

TEST_F(ForceOverlayTest, OutlinesSitOnTheSelectedViewsOnlyForBodiesThatMaySeeThem) {
  engine().setPlay(false);
  auto ball = mech::Circle::create(0, 0, 50);
  mechtest::BenchDouble::put(ball, 600, 600);
  ball->setCanSelect(true);
  auto wall = benchBox(1200, 600);
  wall->body()->setType(platform::phys::BodyType::Static);
  auto weld = mech::WeldJointVIew::create();
  mechtest::BenchDouble::put(weld, 1600, 600);
  weld->setJointViewCanSelect(true);

  auto& draw = overlay();
  tm().selectBM = ball;
  frame();
  auto outline = draw.borderViewOf(*ball->body());
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->parent(), ball.get()) << "it moves and turns with the view";
  auto bounds = outline->getBounds(outline.get());
  EXPECT_NEAR(bounds.width, 100 + 4, 1) << "a circle of the ball's radius, 4 units wide";
  frame();
  EXPECT_EQ(draw.borderViewOf(*ball->body()), outline) << "the same selection keeps its outline";

  tm().selectBM = wall;
  frame();
  EXPECT_FALSE(outline->parent()) << "the earlier outline comes off";
  EXPECT_FALSE(draw.borderViewOf(*wall->body())) << "a static body gets none";

  tm().selectBM = weld;
  frame();
  auto ring = draw.borderViewOf(*weld->body());
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->parent(), weld.get());

  // A list from the move tool outlines its bodies instead.
  tm().selectBM.reset();
  draw.drawBorder({ball->body(), wall->body()});
  EXPECT_EQ(outline->parent(), ball.get());
  EXPECT_FALSE(ring->parent());
}

// The overlay alone on a black stage in a window, with the program's font,
// after one drawn frame: pictures are sized to the window's pixels once a
// frame was drawn.
class ForceOverlayPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.open());
    app.stage().setColor(0x000000);
    auto font = platform::display::BitmapFont::fromFile(test_support::appDir() + "/fonts/SystemFont.fnt");
    ASSERT_TRUE(font);
    ASSERT_TRUE(platform::display::BitmapFont::registerFont(platform::display::BitmapFont::kSystemFont, font));
    draw = ForceAnalysisDraw::create();
    app.stage().addChild(draw);
    app.capture();
  }
  test_support::HeadlessApp app;
  std::shared_ptr<ForceAnalysisDraw> draw;
};

TEST_F(ForceOverlayPictureTest, AThousandArrowsDrawInAsManyCallsAsTenAndLabelsKeepTheirPictures) {
  auto body = platform::phys::Body::create();
  const double perNewton = 1000 / 0.294;
  // Per place a weight of 1 N ("g：1N") and a support force F1, F2 … of 1,
  // 2 or 3 N; frames of it until new pictures were drawn into their page.
  auto frameOf = [&](int places) {
    for (int frame = 0; frame <= ForceAnalysisDraw::kFramesBetweenCommits; ++frame) {
      draw->clear();
      for (int i = 0; i < places; ++i) {
        const Vec2 at{100.0 + (i % 40) * 45, 100.0 + (i / 40) * 50};
        draw->drawForce(*body, at, {0, perNewton}, ForceAnalysisDraw::kWeight);
        draw->drawForce(*body, at, {0, -perNewton * (1 + i % 3)}, ForceAnalysisDraw::kContact);
      }
      app.capture();
    }
    return platform::render::BatchRenderer::current()->drawCalls();
  };
  const int few = frameOf(5);
  ASSERT_TRUE(draw->labelPictures());
  const int many = frameOf(500);
  EXPECT_EQ(many, few);
  EXPECT_EQ(draw->labelBatch().numQuads(), 2 * 1000) << "two quads a label";
  EXPECT_EQ(draw->labelBox().numChildren(), 0) << "none fell back to a text field";
  EXPECT_EQ(draw->arrows()[999].label, "F500：2N");
  // Names "g" and F1 … F500, values of 1, 2 and 3 N: each drawn once.
  EXPECT_EQ(draw->labelPictures()->made(), 501u + 3u);
  frameOf(500);
  EXPECT_EQ(draw->labelPictures()->made(), 504u) << "the same labels again make nothing new";
  EXPECT_EQ(draw->labelPictures()->pending(), 0u);

  // Turned labels (of level arrows, either way) show where and what the
  // text field each stands for would show, drawn 600 units lower.
  for (int frame = 0; frame <= ForceAnalysisDraw::kFramesBetweenCommits; ++frame) {
    draw->clear();
    draw->drawForce(*body, {500, 300}, {1.5 * perNewton, 0}, ForceAnalysisDraw::kFriction);
    draw->drawForce(*body, {1500, 300}, {-1.5 * perNewton, 0}, ForceAnalysisDraw::kFriction);
    app.capture();
  }
  ASSERT_EQ(draw->labelBatch().numQuads(), 4);
  for (const auto& arrow : draw->arrows()) {
    auto field = TextField::create(230, 45, arrow.label);
    field->setFontName("SYSTEM_FONT");
    field->setFontSize(25);
    field->setColor(arrow.labelColor);
    field->setPivotX(115);
    field->setPivotY(22.5);
    field->setRotation(arrow.labelRotation);
    field->setX(arrow.labelAt.x);
    field->setY(arrow.labelAt.y + 600);
    app.stage().addChild(field);
  }
  app.capture();
  auto pixels = app.capture();
  auto red = [&](double x, double y) { return double((test_support::HeadlessApp::rgb(pixels, x, y) >> 16) & 255); };
  for (const auto& arrow : draw->arrows()) {
    // Beyond the arrow's head, across the whole label: its ink, and how far
    // the two drawings are apart pixel by pixel.
    const double side = arrow.end.x > arrow.start.x ? 1 : -1;
    const double x0 = std::min(arrow.end.x + side * 20, arrow.end.x + side * 46);
    double shown = 0, meant = 0, apart = 0;
    for (double y = arrow.labelAt.y - 120; y < arrow.labelAt.y + 120; y += 2)
      for (double x = x0; x < x0 + 26; x += 2) {
        shown += red(x, y);
        meant += red(x, y + 600);
        apart += std::abs(red(x, y) - red(x, y + 600));
      }
    ASSERT_GT(meant, 0);
    EXPECT_NEAR(shown, meant, 0.1 * meant) << arrow.label;
    // A picture is sampled twice, so its edges differ a little (about half
    // its ink); a label turned the wrong way round, or a pixel off, more.
    EXPECT_LT(apart, 0.7 * meant) << arrow.label;
  }
}

}  // namespace

namespace {

TEST_F(ForceOverlayPictureTest, ARestingCrowdShowsFromOneKeptPictureThatLooksAsDrawn) {
  auto body = platform::phys::Body::create();
  const double perNewton = 1000 / 0.294;
  // 200 places, each a weight and a support force, all moved by `shift`
  // units; the frame as the frame loop ends it, then drawn.
  auto frameAt = [&](double shift) {
    draw->clear();
    for (int i = 0; i < 200; ++i) {
      const Vec2 at{100.0 + (i % 40) * 45 + shift, 300.0 + (i / 40) * 50};
      draw->drawForce(*body, at, {0, perNewton}, ForceAnalysisDraw::kWeight);
      draw->drawForce(*body, at, {0.3 * perNewton, -perNewton * (1 + i % 3)}, ForceAnalysisDraw::kContact);
    }
    draw->finishFrame();
    return app.capture();
  };
  for (int frame = 0; frame <= ForceAnalysisDraw::kFramesBetweenCommits + 1; ++frame) frameAt(0);
  ASSERT_EQ(draw->labelBox().numChildren(), 0) << "every label is a picture";
  EXPECT_TRUE(draw->shownFromPicture()) << "unchanged frames show the kept picture";

  // A move of a tenth of a window pixel keeps it; one of five pixels draws
  // the arrows themselves, where they now are.
  frameAt(0.2);
  EXPECT_TRUE(draw->shownFromPicture());
  const auto moved = frameAt(10);
  EXPECT_FALSE(draw->shownFromPicture());
  const auto drawn = frameAt(0);
  EXPECT_FALSE(draw->shownFromPicture()) << "the first frame back draws them again";
  const auto kept = frameAt(0);
  EXPECT_TRUE(draw->shownFromPicture());

  // The layer moved on the stage (its bench dragged) draws itself until it stands.
  draw->setX(40);
  frameAt(0);
  EXPECT_FALSE(draw->shownFromPicture());
  frameAt(0);
  EXPECT_TRUE(draw->shownFromPicture());

  // The picture shows what drawing them shows, to a colour step or two.
  ASSERT_EQ(kept.rgba.size(), drawn.rgba.size());
  int apart = 0, movedApart = 0;
  for (std::size_t i = 0; i < kept.rgba.size(); ++i) {
    apart = std::max(apart, std::abs(int(kept.rgba[i]) - int(drawn.rgba[i])));
    movedApart = std::max(movedApart, std::abs(int(moved.rgba[i]) - int(drawn.rgba[i])));
  }
  EXPECT_LE(apart, 2);
  EXPECT_GT(movedApart, 100) << "the moved frame showed the arrows in their new place";
}

}  // namespace
