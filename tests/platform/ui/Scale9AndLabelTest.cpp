// Nine-slice images keep their corners and stretch only the centre; labels
// follow their live format object and the program's default renderer.

#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/display/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace platform::ui {
namespace {

// Checks two kinds of display object by reading the parts they are built from: the slices of a
// nine-slice image, and the text field inside a label's renderer. The label cases change the
// format, width or factory and then look at the field or the renderer's type. The default renderer
// factory is shared by all labels of a program, so the tests depend on a fresh context.
class Scale9AndLabelTest : public ::testing::Test {
 protected:
  // Without this a default factory set in one test would still be there in the next, even when the
  // test stopped early.
  void TearDown() override { core::Context::current().reset(); }
};

TEST_F(Scale9AndLabelTest, OnlyTheCentreRectangleStretches) {
  // A 40 × 40 picture whose 2 × 2 centre at (19, 19) stretches.
  auto t = Scale9Textures::create(display::Texture::fromColor(40, 40, 0xFFFFFFFF), {19, 19, 2, 2});
  ASSERT_TRUE(t);
  // Slices are numbered row by row, so 4 is the centre and 8 the bottom right, which starts at 19
  // + 2 = 21 and has 40 - 21 = 19 left.
  EXPECT_EQ(t->slices()[4]->region(), (display::Rectangle{19, 19, 2, 2}));
  EXPECT_EQ(t->slices()[8]->region(), (display::Rectangle{21, 21, 19, 19}));
  auto img = Scale9Image::create(t);
  EXPECT_DOUBLE_EQ(img->width(), 40);
  img->setWidth(100);
  img->setHeight(60);
  EXPECT_DOUBLE_EQ(img->width(), 100);
  // The new size goes to the slices; scaling the whole image would stretch the corners too.
  EXPECT_DOUBLE_EQ(img->scaleX(), 1);
  auto centre = std::dynamic_pointer_cast<display::Image>(img->getChildAt(4));
  EXPECT_DOUBLE_EQ(centre->x(), 19);
  // 100 - 19 - 19 = 62 across and 60 - 38 = 22 down, so the right corner starts at 19 + 62 = 81.
  EXPECT_DOUBLE_EQ(centre->width(), 62);
  EXPECT_DOUBLE_EQ(centre->height(), 22);
  auto corner = img->getChildAt(8);
  EXPECT_DOUBLE_EQ(corner->x(), 81);
  EXPECT_DOUBLE_EQ(corner->width(), 19);
  // Smaller than its corners: they shrink to fit.
  img->setWidth(20);
  // The two corners need 38 but have 20, so each gets half.
  EXPECT_DOUBLE_EQ(img->getChildAt(0)->width(), 10);
  EXPECT_DOUBLE_EQ(img->getBounds(nullptr).width, 20);
}

TEST_F(Scale9AndLabelTest, LabelFollowsItsFormatObjectAfterConstruction) {
  auto label = Label::create();
  label->setText("Hello 你好");
  double h25 = label->height();
  EXPECT_GT(label->width(), 0);
  EXPECT_GT(h25, 0);
  // Only the format object is touched; the label has to notice by itself. The 1.5 leaves room for
  // font metrics.
  label->textFormat()->setSize(50);
  EXPECT_GT(label->height(), h25 * 1.5);
  auto field = std::dynamic_pointer_cast<TextFieldTextRenderer>(label->textRenderer())->textField();
  EXPECT_EQ(field->fontSize(), 50);
  EXPECT_EQ(field->color(), 0xFFFFFFu);
}

TEST_F(Scale9AndLabelTest, ASetWidthWrapsAndAligns) {
  LabelParams p;
  p.wordWrap = true;
  auto label = Label::create(p);
  label->setText("one two three four five six seven eight");
  double oneLine = label->height();
  label->setWidth(120);
  EXPECT_DOUBLE_EQ(label->width(), 120);
  EXPECT_GT(label->height(), oneLine * 2);
  label->textFormat()->setAlign("right");
  // The alignment is read from the inner field, so the label must pass it on first.
  label->validate();
  auto field = std::dynamic_pointer_cast<TextFieldTextRenderer>(label->textRenderer())->textField();
  EXPECT_EQ(field->hAlign(), "right");
}

// A renderer that marks itself, to see which factory made it.
class MarkedRenderer : public TextFieldTextRenderer {
 public:
  static std::shared_ptr<MarkedRenderer> create() {
    return std::shared_ptr<MarkedRenderer>(new MarkedRenderer());
  }
};

TEST_F(Scale9AndLabelTest, LabelsUseTheirOwnFactoryElseTheProgramDefault) {
  // The first call fetches the factory, the second makes a renderer with it.
  EXPECT_TRUE(std::dynamic_pointer_cast<TextFieldTextRenderer>(TextRenderer::defaultFactory()()));
  TextRenderer::setDefaultFactory([] { return MarkedRenderer::create(); });
  auto byDefault = Label::create();
  byDefault->validate();
  EXPECT_TRUE(std::dynamic_pointer_cast<MarkedRenderer>(byDefault->textRenderer()));
  LabelParams p;
  p.textRendererFactory = [] { return TextFieldTextRenderer::create(); };
  auto own = Label::create(p);
  own->validate();
  // A marked renderer is also a TextFieldTextRenderer, so only a failed cast to the marked type
  // tells them apart.
  EXPECT_FALSE(std::dynamic_pointer_cast<MarkedRenderer>(own->textRenderer()));
  // A fresh program has the built-in default again.
  core::Context::current().reset();
  EXPECT_FALSE(std::dynamic_pointer_cast<MarkedRenderer>(TextRenderer::defaultFactory()()));
}

}  // namespace
}  // namespace platform::ui
