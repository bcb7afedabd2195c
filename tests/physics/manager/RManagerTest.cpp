/*
 * Drives the picture, atlas, sound and font store in two ways. The first three tests take the
 * shared manager from RManager::getInstance() and run its preload to the end, one simulated frame
 * at a time. The later ones fill a local RManagerImpl by hand and read it back, so nothing
 * preloaded can answer for them. A preload test chooses its application folder and locale before
 * it fetches the manager, and subscribes listeners before the first frame, because loading starts
 * only with the frames. Results are mostly compared by pointer, which tells which stored object
 * came back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/EmbeddedAssets.h"
#include "physics/ShellFixture.h"
#include "physics/logging/Printer.h"
#include "physics/logging/StringWriter.h"
#include "physics/manager/RManager.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/media/QXSound.h"
#include "physics/model/Locale.h"
#include "platform/core/Clock.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/BitmapFont.h"
#include "platform/runtime/Files.h"

using namespace physics;
using platform::display::Texture;
namespace fs = std::filesystem;

namespace {
// The entries are deliberately out of name order and mix upper and lower case, so a result in file
// order or plain byte order is caught. "lock" is both a full name and the prefix of two others.
// The regions reach x = 16, the full width of blank().
const char* kAtlasXml = R"(<TextureAtlas imagePath="a.png">
  <SubTexture name="gou0000" x="0" y="0" width="4" height="4"/>
  <SubTexture name="Gou2" x="4" y="0" width="4" height="4"/>
  <SubTexture name="gou1" x="8" y="0" width="4" height="4"/>
  <SubTexture name="lun10000" x="0" y="4" width="4" height="4"/>
  <SubTexture name="lock0001" x="4" y="4" width="4" height="4"/>
  <SubTexture name="lock0000" x="8" y="4" width="4" height="4"/>
  <SubTexture name="lock" x="12" y="4" width="4" height="4"/>
</TextureAtlas>)";
// "gou1" is in both descriptors, so a look-up shows which atlas wins; "onlyInCommon" can come only
// from this one.
const char* kCommonXml = R"(<TextureAtlas imagePath="c.png">
  <SubTexture name="onlyInCommon" x="0" y="0" width="2" height="2"/>
  <SubTexture name="gou1" x="2" y="0" width="2" height="2"/>
</TextureAtlas>)";

std::shared_ptr<Texture> blank() { return Texture::fromColor(16, 16, 0xFFFFFFFF); }

// Puts time under the test's control and captures the log, so a preload needs no real waiting and
// its messages can be searched.
class RManagerTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    ctx.put<platform::core::Clock>(clock);
    // The queue is built on *clock, so the clock must exist first and outlive it. The raw pointer
    // kept here only borrows the queue.
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    log = std::make_shared<StringWriter>();
    Printer::setLogger(log);
  }
  // Runs frames until the preload completes; the number of frames it took.
  int runPreload(int maxFrames = 500) {
    // preloadComplete() is called on the implementation type. The cast is unchecked, so it relies
    // on getInstance() handing out an RManagerImpl.
    auto& manager = static_cast<RManagerImpl&>(RManager::getInstance());
    for (int frame = 1; frame <= maxFrames; ++frame) {
      // The clock moves before the timers run, so each update sees the new time. At 16.667 ms a
      // frame, the default 500 frames cover about 8.3 simulated seconds.
      clock->advance(16.667);
      timers->update();
      if (manager.preloadComplete()) return frame;
    }
    // A preload that never ends gives -1, which fails the callers' ASSERT_GT(..., 0) instead of
    // hanging the test.
    return -1;
  }
  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<StringWriter> log;
};
}  // namespace

TEST_F(RManagerTest, PreloadReportsRisingProgressThenCompletesOnce) {
  Locale::setTYPE(Locale::ZH_CN);
  IRManager& manager = RManager::getInstance();
  std::vector<double> progress;
  // Both flags start at the opposite of what is expected below, so a listener that never runs
  // fails the test.
  bool atlasAtLastProgress = true, textureAtComplete = false;
  int completions = 0;
  manager.addEventListener(PreLoadEvent::PROGRESS, [&](const PreLoadEvent& e) {
    progress.push_back(e.progress);
    // The look-up happens inside the event, because the same question asked after the preload
    // would find the atlas registered.
    if (e.progress == 1)
      atlasAtLastProgress = manager.getTexture(TextureStr::TEXTURE_ATLAS1, "alert_bg") != nullptr;
  });
  manager.addEventListener(PreLoadEvent::LOAD_COMPLETE, [&](const PreLoadEvent& e) {
    ++completions;
    textureAtComplete = manager.getTexture(TextureStr::TEXTURE_ATLAS1, "alert_bg") != nullptr &&
                        manager.getTexture(TextureStr::COMMON_ATLAS, "thruster") != nullptr;
  });
  // Nothing loads during getInstance(): listeners subscribed now hear everything.
  EXPECT_TRUE(progress.empty());

  ASSERT_GT(runPreload(), 0);
  ASSERT_GE(progress.size(), 2u);  // one event per file
  // Equal neighbours are allowed: progress may stand still between two events but must not fall.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
  EXPECT_GT(progress.front(), 0);
  EXPECT_EQ(progress.back(), 1);
  EXPECT_FALSE(atlasAtLastProgress);  // the atlases are registered after the last "progress"
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(textureAtComplete);
  // The pages stay in the store under their file names, beside the atlases cut from them:
  // "texture_atlas1" is the picture, "textureAtlas1" the atlas.
  EXPECT_TRUE(manager.getTextureByName("texture_atlas1"));
  EXPECT_TRUE(manager.getTextureByName("common_atlas"));
  EXPECT_NE(log->output.find("add texture atlas [textureAtlas1] complete, cost "), std::string::npos);

  // Further updates would expose a timer that is still registered and announces completion again.
  for (int i = 0; i < 5; ++i) timers->update();
  EXPECT_EQ(completions, 1);
}

TEST_F(RManagerTest, EnglishPageBuiltInDescriptorAndEquipmentFolder) {
  // An application folder with the atlas pictures but no descriptors, and an
  // equipment folder holding one atlas, one single picture and a stray file.
  fs::path app = fs::path(::testing::TempDir()) / ("lb_rmanager_" + std::to_string(::getpid()));
  fs::remove_all(app);
  // The atlas pair goes one level down, in "sub", so it is found only if the folder is searched
  // recursively.
  fs::create_directories(app / "assets/equ_assets/sub");
  for (const char* f : {"texture_atlas1.png", "common_atlas.png", "common_atlas_en.png"})
    fs::copy_file(fs::path(appDir) / "assets" / f, app / "assets" / f);
  // LABBENCH_SOURCE_DIR must be set in the environment, since a path cannot be built from a null
  // pointer.
  fs::path fixture = fs::path(std::getenv("LABBENCH_SOURCE_DIR")) / "tests/fixtures/atlas";
  fs::copy_file(fixture / "test_atlas.png", app / "assets/equ_assets/sub/test_atlas.png");
  fs::copy_file(fixture / "test_atlas.xml", app / "assets/equ_assets/sub/test_atlas.xml");
  // The same picture under a name with no descriptor beside it must stay a single picture.
  fs::copy_file(fixture / "test_atlas.png", app / "assets/equ_assets/single.png");
  std::ofstream(app / "assets/equ_assets/notes.txt") << "not an asset";
  platform::runtime::AppFolders::instance().init(app.string(), ::testing::TempDir());

  Locale::setTYPE(Locale::EN_US);
  IRManager& manager = RManager::getInstance();
  ASSERT_GT(runPreload(), 0);
  EXPECT_TRUE(manager.getTextureByName("common_atlas_en"));
  EXPECT_FALSE(manager.getTextureByName("common_atlas"));
  // Without assets/common_atlas_en.xml the built-in descriptor serves.
  auto thruster = manager.getTexture(TextureStr::COMMON_ATLAS, "thruster");
  ASSERT_TRUE(thruster);
  // A shared gpu() object shows that the region was cut from the English page, though the atlas is
  // asked for by its usual name.
  EXPECT_EQ(thruster->gpu(), manager.getTextureByName("common_atlas_en")->gpu());
  EXPECT_TRUE(manager.getTexture(TextureStr::TEXTURE_ATLAS1, "alert_bg"));

  // The folder's pair became the atlas "test_atlas"; its picture left the store.
  EXPECT_TRUE(manager.getTexture("test_atlas", "gear0000"));
  EXPECT_FALSE(manager.getTextureByName("test_atlas"));
  EXPECT_TRUE(manager.getTextureByName("single"));
  fs::remove_all(app);
}

TEST_F(RManagerTest, MissingPicturesStillComplete) {
  // The bare temporary folder stands in for an installation without the shell's pictures.
  platform::runtime::AppFolders::instance().init(::testing::TempDir(), ::testing::TempDir());
  IRManager& manager = RManager::getInstance();
  int completions = 0;
  manager.addEventListener(PreLoadEvent::LOAD_COMPLETE, [&](const PreLoadEvent&) { ++completions; });
  ASSERT_GT(runPreload(), 0);
  EXPECT_EQ(completions, 1);
  auto image = manager.getImage(TextureStr::TEXTURE_ATLAS1, "alert_bg");
  // A miss still yields an image object, only without a texture, so callers test texture() and not
  // the image.
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->texture());
  EXPECT_NE(log->output.find("textureAtlas1:alert_bg找不到"), std::string::npos);
  EXPECT_NE(log->output.find("add texture atlas [textureAtlas1] error"), std::string::npos);
}

TEST_F(RManagerTest, TextureLookUpOrder) {
  RManagerImpl manager;
  ASSERT_TRUE(manager.addTextureAtlas("a", Picture(blank()), kAtlasXml));
  ASSERT_TRUE(manager.addTextureAtlasInCommon("c", Picture(blank()), kCommonXml));
  // Reads the named atlas directly, without the manager's fallbacks, to get the exact object a
  // look-up should return.
  auto in = [&](const char* atlas, const char* name) { return manager.atlas(atlas)->getTexture(name); };

  struct Case {
    const char* atlas;
    const char* name;
    const char* fromAtlas;  // where the expected texture is; null: none
    const char* expected;
  };
  // For example, "gou" fits gou0000 and gou1 but not Gou2, and gou0000 sorts first. "Gou" fits
  // only Gou2. With no atlas "nowhere", "gou" could only come from the common gou1, which is not
  // an exact match.
  const Case cases[] = {
      {"a", "gou0000", "a", "gou0000"},
      {"a", "lock", "a", "lock"},      // exact beats the prefix
      {"a", "lun1", "a", "lun10000"},  // prefix
      {"a", "gou", "a", "gou0000"},    // first in name order ignoring case
      {"a", "Gou", "a", "Gou2"},       // the prefix itself is matched as written
      {"a", "gou1", "a", "gou1"},      // the atlas's own before the common one
      {"a", "onlyInCommon", "c", "onlyInCommon"},
      {"nowhere", "onlyInCommon", "c", "onlyInCommon"},
      {"nowhere", "gou", nullptr, nullptr},  // common atlases match exact names only
      {"a", "nothing", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    auto got = manager.getTexture(c.atlas, c.name);
    if (!c.expected)
      EXPECT_EQ(got, nullptr) << c.atlas << ":" << c.name;
    else
      EXPECT_EQ(got, in(c.fromAtlas, c.expected)) << c.atlas << ":" << c.name;
  }
}

TEST_F(RManagerTest, FrameSequencesAndRegistrations) {
  RManagerImpl manager;
  ASSERT_TRUE(manager.addTextureAtlas("a", Picture(blank()), kAtlasXml));
  auto a = manager.atlas("a");

  auto lock = manager.getTextures("a", "lock");
  // The exact name counts as a match of its own prefix, and lock0000 precedes lock0001 although
  // the descriptor lists them the other way round.
  ASSERT_EQ(lock.size(), 3u);
  EXPECT_EQ(lock[0], a->getTexture("lock"));
  EXPECT_EQ(lock[1], a->getTexture("lock0000"));
  EXPECT_EQ(lock[2], a->getTexture("lock0001"));
  auto all = manager.getTextures("a", "");
  // An empty prefix matches all seven entries.
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[0], a->getTexture("gou0000"));
  EXPECT_EQ(all[1], a->getTexture("gou1"));
  EXPECT_EQ(all[2], a->getTexture("Gou2"));  // ignoring case
  EXPECT_TRUE(manager.getTextures("a", "zzz").empty());
  EXPECT_TRUE(manager.getTextures("nowhere", "").empty());

  // A second atlas of the same name is refused and the first stays in use.
  EXPECT_FALSE(manager.addTextureAtlas("a", Picture(blank()), kCommonXml));
  EXPECT_EQ(manager.atlas("a"), a);
  EXPECT_TRUE(manager.getTexture("a", "lock"));
  // A refused common atlas still joins the common list.
  EXPECT_FALSE(manager.addTextureAtlasInCommon("a", Picture(blank()), kCommonXml));
  // "other" is no atlas, so the answer comes from the common list. It is the first "a" that
  // joined: the refused descriptor has no "lock".
  EXPECT_EQ(manager.getTexture("other", "lock"), a->getTexture("lock"));
  // Nothing to build from: refused.
  EXPECT_FALSE(manager.addTextureAtlas("empty", Picture(), kAtlasXml));
  EXPECT_FALSE(manager.addTextureAtlas("bad", Picture(blank()), "<TextureAtlas"));
  // A descriptor that cannot be parsed leaves no half-made atlas under its name.
  EXPECT_FALSE(manager.atlas("bad"));

  // Pictures made only when registered: from bytes, pixels or a factory.
  auto png = platform::runtime::Files::read(std::string(std::getenv("LABBENCH_SOURCE_DIR")) +
                                            "/tests/fixtures/atlas/test_atlas.png");
  ASSERT_TRUE(png);
  std::string bytes(png->begin(), png->end());
  EXPECT_TRUE(manager.addTextureAtlas("fromBytes", Picture::encoded(bytes), kAtlasXml));
  EXPECT_TRUE(
      manager.addTextureAtlas("fromPixels", Picture::pixels(platform::render::Pixels(16, 16)), kAtlasXml));
  EXPECT_TRUE(
      manager.addTextureAtlas("fromFactory", Picture::factory([] { return Picture(blank()); }), kAtlasXml));
  // Empty pixels are accepted as a Picture and refused only at registration.
  EXPECT_FALSE(manager.addTextureAtlas("fromNoPixels", Picture::pixels({}), kAtlasXml));
}

TEST_F(RManagerTest, SoundsMakeANewWrapperPerCall) {
  RManagerImpl manager;
  // This sound has no samples; the test needs only its identity.
  auto stored = std::shared_ptr<platform::runtime::Sound>(new platform::runtime::Sound(nullptr, 0));
  manager.addSound("click", stored);
  auto one = manager.getSound("click");
  auto two = manager.getSound("click");
  ASSERT_TRUE(one && two);
  // Two wrappers around one stored sound: callers get separate objects while the sound itself is
  // shared.
  EXPECT_NE(one, two);
  EXPECT_EQ(one->sound(), stored);
  EXPECT_EQ(two->sound(), stored);
  // A name never stored gives a sound that plays nothing.
  EXPECT_EQ(manager.getSound("none")->play(), nullptr);
}

TEST_F(RManagerTest, BitmapFontsRegisterOnceByName) {
  RManagerImpl manager;
  auto fnt = assets::EmbeddedAssets::find("fonts/SystemFont.fnt");
  auto png = assets::EmbeddedAssets::find("fonts/SystemFont_0.png");
  // Both built-in files must be found before they are dereferenced below.
  ASSERT_TRUE(fnt && png);
  EXPECT_FALSE(manager.getBitmapFont(TextureStr::SYSTEM_FONT));
  ASSERT_TRUE(manager.addBitmapFont(TextureStr::SYSTEM_FONT, Picture::encoded(*png), *fnt));
  auto font = manager.getBitmapFont(TextureStr::SYSTEM_FONT);
  ASSERT_TRUE(font);
  // A glyph from the font shows that its descriptor was really read, not just that a name was
  // stored.
  EXPECT_TRUE(font->glyph(U'器'));
  EXPECT_FALSE(manager.addBitmapFont(TextureStr::SYSTEM_FONT, Picture::encoded(*png), *fnt));
  // The refused second registration leaves the first font in place, so pointers already handed out
  // still match the store.
  EXPECT_EQ(manager.getBitmapFont(TextureStr::SYSTEM_FONT), font);
  EXPECT_FALSE(manager.addBitmapFont("noPicture", Picture(), *fnt));
  EXPECT_FALSE(manager.addBitmapFont("badDescriptor", Picture::encoded(*png), "<font"));
  EXPECT_FALSE(manager.getBitmapFont("badDescriptor"));
}
