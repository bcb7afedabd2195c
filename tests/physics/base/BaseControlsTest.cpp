/*
 * Checks the program's basic buttons and switches with real pictures: the fixture loads one
 * texture atlas into a resource manager and puts that in the Context. Tests make a control, call
 * validate() to have it laid out, and then look at its text format or at the texture it shows. The
 * last test sends touches to a labelled switch row and follows them to the notification it sends.
 */
#include <gtest/gtest.h>

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/base/BaseButton.h"
#include "physics/base/BaseToggleButton.h"
#include "physics/base/QXLabelToggleSwitch.h"
#include "physics/base/QXToggleSwitch.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/TextFieldTextRenderer.h"

using namespace physics;
using namespace platform::display;

namespace {
// Keeps the on or off state carried by each "useDeviceGravity" notification, in order of arrival.
struct Recorder : platform::mvc::Mediator {
  Recorder() : Mediator("recorder") {}
  std::vector<std::string> listNotificationInterests() const override { return {"useDeviceGravity"}; }
  void handleNotification(const platform::mvc::Notification& n) override {
    states.push_back(n.getBody().value().toBool());
  }
  std::vector<bool> states;
};

class BaseControlsTest : public ShellFixture {
 protected:
  void SetUp() override {
    // Has to come first: it resets the Context, in which the manager is put below, and fills in
    // appDir.
    ShellFixture::SetUp();
    manager = std::make_shared<RManagerImpl>();
    // Stored under the interface type, while the fixture keeps the concrete manager for loading
    // the atlas and for atlas1().
    platform::core::Context::current().put<IRManager>(manager);
    ASSERT_TRUE(manager->addTextureAtlas(TextureStr::TEXTURE_ATLAS1,
                                         Picture::file(appDir + "/assets/texture_atlas1.png"),
                                         *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  }
  // The texture an image shows, or null.
  static std::shared_ptr<Texture> shown(const std::shared_ptr<DisplayObject>& o) {
    // The cast gives null for a null object as well as for one that is not an Image, so both end
    // as a null texture.
    auto image = std::dynamic_pointer_cast<Image>(o);
    return image ? image->texture() : nullptr;
  }
  std::shared_ptr<Texture> atlas1(const char* name) {
    return manager->getTexture(TextureStr::TEXTURE_ATLAS1, name);
  }
  std::shared_ptr<RManagerImpl> manager;
};
}  // namespace

TEST_F(BaseControlsTest, ButtonsDrawTheirCaptionInPlainTextOfTheirOwnFormat) {
  // The program's default renderer may be a bitmap-font one; base buttons keep plain text.
  platform::ui::TextRenderer::setDefaultFactory([] { return platform::ui::TextFieldTextRenderer::create(); });
  auto button = BaseButton::create();
  auto other = BaseButton::create();
  // Each button owns its format, so a size set on one does not change the others.
  EXPECT_NE(button->textFormat(), other->textFormat());
  EXPECT_EQ(button->textFormat()->font(), "Verdana");
  EXPECT_EQ(button->textFormat()->size(), 25);
  EXPECT_EQ(button->textFormat()->color(), 0xFFFFFFu);

  button->setLabel("确定");
  button->textFormat()->setSize(28);  // before the first drawing
  button->validate();
  ASSERT_TRUE(button->labelRenderer());
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::TextFieldTextRenderer>(button->labelRenderer()));
  EXPECT_EQ(button->labelRenderer()->textFormat()->size(), 28);
  button->textFormat()->setSize(30);  // after it: the next layout follows
  button->validate();
  auto field =
      std::dynamic_pointer_cast<platform::ui::TextFieldTextRenderer>(button->labelRenderer())->textField();
  EXPECT_EQ(field->fontSize(), 30);

  auto toggle = BaseToggleButton::create();
  EXPECT_EQ(toggle->textFormat()->size(), 25);
  EXPECT_FALSE(toggle->isSelected());
  // Takes back the factory set at the top, so that it is not left behind for later tests.
  platform::ui::TextRenderer::setDefaultFactory({});
}

TEST_F(BaseControlsTest, ToggleSwitchIsOnWhenMadeAndSwapsItsPicturesOnEverySet) {
  auto s = QXToggleSwitch::create();
  s->validate();
  EXPECT_TRUE(s->isSelected());
  EXPECT_FALSE(s->showLabels());
  // Textures are compared, not images, because a switch makes new images when it is set while the
  // atlas texture behind them stays the same.
  EXPECT_EQ(shown(s->thumb()->currentSkin()), atlas1("toggle_thumb_select"));
  EXPECT_EQ(shown(s->onTrack()->currentIcon()), atlas1("toggle_on_track_select"));

  s->setSelected(false);
  s->validate();
  EXPECT_EQ(shown(s->thumb()->currentSkin()), atlas1("toggle_thumb"));
  EXPECT_EQ(shown(s->onTrack()->currentIcon()), atlas1("toggle_on_track"));

  // Holding the old skin keeps it alive, so the new one cannot come to lie at the same address and
  // the comparison below means something.
  auto before = s->thumb()->currentSkin();
  s->setSelected(false);  // the same state again: new pictures all the same
  s->thumb()->validate();
  EXPECT_NE(s->thumb()->currentSkin(), before);
  EXPECT_EQ(shown(s->thumb()->currentSkin()), atlas1("toggle_thumb"));
}

TEST_F(BaseControlsTest, RowTouchOutsideTheSwitchFlipsItAndSendsOneNotification) {
  auto recorder = std::make_shared<Recorder>();
  PhysicsFacade::getInstance().registerMediator(recorder);
  auto row = QXLabelToggleSwitch::create();
  // The name of the notification the row sends; it has to match the recorder's interest.
  row->broadCastString = "useDeviceGravity";
  row->setText("开启陀螺仪");
  int changes = 0;
  row->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });

  EXPECT_EQ(row->toggleSwitch()->x(), 130);
  EXPECT_EQ(row->toggleSwitch()->y(), 12);
  EXPECT_EQ(row->hitArea()->width(), 200);
  // Fully transparent, yet it takes the touches for the row. The label is not touchable, so it
  // does not get in the way.
  EXPECT_EQ(row->hitArea()->alpha(), 0);
  EXPECT_FALSE(row->label()->touchable());
  EXPECT_EQ(row->label()->textFormat()->size(), 24);
  EXPECT_TRUE(row->isSelect());

  auto finger = std::make_shared<Touch>(1);
  // The target is set by hand, as no stage looks up what lies under the finger. The point (20, 20)
  // is left of the switch, which starts at x = 130.
  finger->setTarget(row->hitArea());
  finger->setPosition(20, 20);
  finger->setPhase(TouchPhase::Began);
  TouchEvent began({finger});
  began.dispatchOn(*row->hitArea());
  // The row starts on, so the first touch turns it off and sends false.
  EXPECT_FALSE(row->isSelect());
  EXPECT_EQ(recorder->states, std::vector<bool>{false});
  EXPECT_EQ(changes, 1);

  finger->setPhase(TouchPhase::Ended);  // the end of that touch flips nothing
  TouchEvent ended({finger});
  ended.dispatchOn(*row->hitArea());
  EXPECT_EQ(recorder->states.size(), 1u);

  // A change made on the switch takes the same way out as a touch on the row: one more
  // notification and one more CHANGE event.
  row->toggleSwitch()->setSelected(true);  // the switch itself changing
  EXPECT_EQ(recorder->states, (std::vector<bool>{false, true}));
  EXPECT_EQ(changes, 2);
}
