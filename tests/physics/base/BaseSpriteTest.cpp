/*
 * Checks the look-ups a sprite offers its subclasses (locale text, skins, pictures), the way it
 * asks to be removed, and the image and label classes built beside it. Probe makes the protected
 * look-ups callable and reports whatever class name the test gives it, because the skin is chosen
 * by that name. Every test starts with a fresh resource manager holding one atlas, "a", so the
 * picture look-ups have known frames to find. Removal is observed through Recorder, a mediator
 * that stores what the sprite's notification carried.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/base/BaseScale9Image.h"
#include "physics/base/BaseSprite.h"
#include "physics/base/QxLabel.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Sprite.h"
#include "platform/mvc/Mediator.h"
#include "skin/ItemToggleSkin.h"

using namespace physics;
using platform::display::Texture;

namespace {
// Opens the protected look-ups, under the class name the test chooses.
class Probe : public BaseSprite {
 public:
  static std::shared_ptr<Probe> create(std::string name) {
    auto p = std::shared_ptr<Probe>(new Probe());
    p->name_ = std::move(name);
    return p;
  }
  std::string qualifiedClassName() const override { return name_; }
  using BaseSprite::getImage;
  using BaseSprite::getLocaleString;
  using BaseSprite::getPropertyAsNumber;
  using BaseSprite::getSkin;
  using BaseSprite::getTexture;
  using BaseSprite::getTextures;
  using BaseSprite::removeAndDispose;

 private:
  std::string name_;
};

// Keeps the contents of the latest notification only, while count tells how many have come. The
// empty flag is stored apart from the typed body so that a test can tell that no body was sent at
// all.
struct Recorder : platform::mvc::Mediator {
  Recorder() : Mediator("recorder") {}
  std::vector<std::string> listNotificationInterests() const override { return {"DEL_ONE_EQUIPMENT"}; }
  void handleNotification(const platform::mvc::Notification& n) override {
    ++count;
    body = n.getBody().object<platform::display::DisplayObject>();
    type = n.getType();
    empty = n.getBody().empty();
  }
  int count = 0;
  std::shared_ptr<platform::display::DisplayObject> body;
  std::string type;
  bool empty = false;
};

class BaseSpriteTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The expected texts below are Chinese, so the language is fixed here and not left to a
    // default.
    platform::core::Settings::instance().set("lang", "zh_CN");
    // A resource manager without a preload, holding one small atlas.
    manager = std::make_shared<RManagerImpl>();
    platform::core::Context::current().put<IRManager>(manager);
    // The frames are listed against their name order, lock0001 before lock0000, so a result sorted
    // by name can be told from one in listing order.
    manager->addTextureAtlas("a", Picture(Texture::fromColor(8, 8, 0xFFFFFFFF)),
                             R"(<TextureAtlas><SubTexture name="lock0001" x="0" y="0" width="2" height="2"/>
                                <SubTexture name="lock0000" x="2" y="0" width="2" height="2"/></TextureAtlas>)");
  }
  std::shared_ptr<RManagerImpl> manager;
};
}  // namespace

TEST_F(BaseSpriteTest, LocaleStringIsTheElementTextWithoutFallback) {
  auto probe = Probe::create(BaseSprite::kClassName);
  struct Case {
    const char* key;
    const char* localeString;
    const char* property;
  };
  // The two look-ups differ on a key they do not know: getLocaleString gives empty text,
  // getProperty gives the key back. Only getProperty resolves the ${...} form.
  const Case cases[] = {
      {"equipment_basic", "器材", "器材"},
      {"${equipment_basic}", "", "器材"},
      {"no_such_key", "", "no_such_key"},
      {"开启图形", "", "开启图形"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(probe->getLocaleString(c.key), c.localeString) << c.key;
    EXPECT_EQ(Locale::getInstance().getProperty(c.key), c.property) << c.key;
  }
  // The text found is not numeric, so the result is NaN. NaN compares unequal even to itself,
  // which is why isnan is used.
  EXPECT_TRUE(std::isnan(probe->getPropertyAsNumber("equipment_basic")));
}

TEST_F(BaseSpriteTest, SkinByOwnClassName) {
  // A class name without a skin yields null and no error, so a caller has to check the result.
  EXPECT_EQ(Probe::create("cn.com.mirelo.mech.view.popup::NoEntry")->getSkin(), nullptr);
  auto skin = std::dynamic_pointer_cast<skin::ItemToggleSkin>(
      Probe::create("cn.com.mirelo.mech.view.popup::ItemToggle")->getSkin());
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->toggleW, 105);
}

TEST_F(BaseSpriteTest, PicturesComeFromTheResourceManager) {
  auto probe = Probe::create(BaseSprite::kClassName);
  // "lock" is a prefix here: both frames match it, and they come back in name order, lock0000
  // first.
  auto frames = probe->getTextures("a", "lock");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], manager->atlas("a")->getTexture("lock0000"));
  // No frame is called exactly "lock"; the single look-up takes the first frame that the prefix
  // finds.
  EXPECT_EQ(probe->getTexture("a", "lock"), frames[0]);
  auto one = probe->getImage("a", "lock0001"), two = probe->getImage("a", "lock0001");
  EXPECT_NE(one, two);                        // a new image each time
  EXPECT_EQ(one->texture(), two->texture());  // of the shared texture
  // An unknown name still gives an image object, only one without a texture.
  EXPECT_FALSE(probe->getImage("a", "missing")->texture());
}

TEST_F(BaseSpriteTest, RemoveAndDisposeNamesTheParent) {
  auto recorder = std::make_shared<Recorder>();
  PhysicsFacade::getInstance().registerMediator(recorder);
  auto shell = platform::display::Sprite::create();
  auto probe = Probe::create(BaseSprite::kClassName);
  shell->addChild(probe);
  probe->removeAndDispose();
  EXPECT_EQ(recorder->count, 1);
  // The notification carries the parent, not the sprite that asked to be removed.
  EXPECT_EQ(recorder->body, shell);
  EXPECT_EQ(recorder->type, "");

  // Once the sprite has no parent the notification is still sent, now with an empty body, so a
  // receiver must cope with that.
  shell->removeChild(probe.get());
  probe->removeAndDispose();
  EXPECT_EQ(recorder->count, 2);
  EXPECT_TRUE(recorder->empty);
}

TEST_F(BaseSpriteTest, Scale9StretchesOnlyTheCentre) {
  auto image = BaseScale9Image::create(Texture::fromColor(40, 40, 0xFFFFFFFF));
  ASSERT_TRUE(image->textures());
  auto g = image->textures()->grid();
  // The default centre is 2 wide and 2 high in the middle of the picture: (40 - 2) / 2 = 19 up to
  // 19 + 2 = 21.
  EXPECT_EQ(g.x, 19);
  EXPECT_EQ(g.y, 19);
  EXPECT_EQ(g.right(), 21);
  EXPECT_EQ(g.bottom(), 21);
  EXPECT_EQ(image->width(), 40);
  image->setWidth(300);
  EXPECT_EQ(image->width(), 300);
  auto wide = BaseScale9Image::create(Texture::fromColor(40, 20, 0xFFFFFFFF), 1, 6, 4);
  EXPECT_EQ(wide->textures()->grid().width, 6);
  EXPECT_EQ(wide->textures()->grid().y, 9);
  EXPECT_FALSE(BaseScale9Image::create(nullptr)->textures());  // a missing picture: empty
}

TEST_F(BaseSpriteTest, QxLabelDrawsWithTheSystemFontAndRestylesInPlace) {
  auto label = QxLabel::create();
  // Held from before the setters run, so the pointer comparison further down shows whether they
  // edit this object or replace it.
  auto format = label->textFormat();
  EXPECT_EQ(format->font(), TextureStr::SYSTEM_FONT);
  EXPECT_EQ(format->color(), 0xFFFFFFu);
  label->setSize(40);
  label->setColor(0x646465);
  label->setAlign("center");
  label->setLetterSpacing(2);
  label->setFont("NOTE");
  EXPECT_EQ(label->textFormat(), format);  // the same object, changed
  EXPECT_EQ(format->size(), 40);
  EXPECT_EQ(format->color(), 0x646465u);
  EXPECT_EQ(format->align(), "center");
  EXPECT_EQ(format->letterSpacing(), 2);
  EXPECT_EQ(format->font(), "NOTE");
  EXPECT_FALSE(label->touchable());

  label->setText("器材");
  label->validate();
  // The renderer works on the label's own format object, so a restyle needs no new format handed
  // over.
  EXPECT_EQ(label->textRenderer()->textFormat(), format);
}
