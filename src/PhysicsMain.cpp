/*
 * Runs the start-up from the window's side. start() puts the splash on the stage, sizes the stage,
 * subscribes to the window's events and calls startGpuRoot(), which follows the preload and puts
 * the GPU root under the splash. The layout runs on each frame until the load completes;
 * removeStartImg() then fades the parts, and the last fade to end drops them. After that the null
 * splash members turn later layout and progress calls into no-ops.
 */
#include "PhysicsMain.h"

#include <cmath>
#include <filesystem>

#include "GpuMain.h"
#include "physics/PhysicsFacade.h"
#include "platform/display/Application.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/command/PhysicsInitViewCommand.h"
#include "physics/manager/PictureAhead.h"
#include "physics/manager/RManager.h"
#include "physics/utils/OS.h"
#include "platform/display/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Texture.h"
#include "platform/display/Tween.h"

namespace physics {

using namespace platform::display;

namespace {
// Where the splash pictures lie in the application folder.
std::string splashPath(const std::string& appDir, const char* name) {
  return (std::filesystem::path(appDir) / "assets" / "shell" / (std::string(name) + ".png")).string();
}
// A missing file still yields a named image, with no texture, so the layout can place the part
// without a null check.
std::shared_ptr<Image> splashImage(const std::string& appDir, const char* name) {
  const std::string path = splashPath(appDir, name);
  std::shared_ptr<Texture> texture;
  if (std::filesystem::exists(path)) texture = Texture::fromFile(path);
  if (!texture) Printer::print("splash picture missing", path);
  auto image = Image::create(texture);
  image->setName(name);
  return image;
}
}  // namespace

// The services are borrowed pointers into app, which must outlive the PhysicsMain: its destructor
// still calls the stages to unsubscribe.
PhysicsMain::Services PhysicsMain::Services::of(platform::display::Application& app, std::string appDir) {
  Services s;
  s.gpuStage = &app.stage();
  s.nativeStage = &app.nativeStage();
  s.clock = &app.clock();
  s.timers = &app.timers();
  s.juggler = &app.juggler();
  s.appDir = std::move(appDir);
  return s;
}

// Shared ownership is required, since start() relies on weak_from_this(); the private constructor
// rules out make_shared.
std::shared_ptr<PhysicsMain> PhysicsMain::create(Services services) {
  return std::shared_ptr<PhysicsMain>(new PhysicsMain(std::move(services)));
}

PhysicsMain::~PhysicsMain() {
  for (auto& sub : listeners_) sub.on->removeEventListener(sub.type, sub.id);
  if (resources_)
    for (auto& [type, id] : resourceListeners_) resources_->removeEventListener(type, id);
}

void PhysicsMain::listen(EventDispatcher* on, const char* type, std::function<void(Event&)> f) {
  listeners_.push_back({on, type, on->addEventListener(type, std::move(f))});
}

void PhysicsMain::start() {
  // The font's page is the largest picture of the start-up: it decodes
  // beside the splash and the preload.
  PictureAhead::start(PhysicsInitViewCommand::SYSTEM_FONT_PAGE);
  AppStr::nativeStage() = s_.nativeStage;
  showSplash();
  AppStr::gpuStage() = s_.gpuStage;
  // The first use of the facade makes it and its command table.
  PhysicsFacade::getInstance().main = weak_from_this();
  // Called by hand once because RESIZE is not subscribed yet, and after showSplash() so that the
  // native layer exists to be scaled.
  onResize();

  // A strong pointer in these callbacks would let the stage keep this object alive, and the
  // destructor that removes them would not run.
  std::weak_ptr<PhysicsMain> self = weak_from_this();
  auto on = [&](const char* type, std::function<void(Event&)> f) {
    listen(s_.nativeStage, type, std::move(f));
  };
  on(Event::RESIZE, [self](Event&) {
    if (auto me = self.lock()) me->onResize();
  });
  // Activation lays the splash out again even after the load has completed, when the frame handler
  // no longer does.
  on(Event::ACTIVATE, [self](Event&) {
    if (auto me = self.lock()) {
      me->layoutSplash();
      me->onForeground(true);
    }
  });
  on(Event::DEACTIVATE, [self](Event&) {
    if (auto me = self.lock()) me->onForeground(false);
  });
  if (OS::osType() == OS::ANDROID) {
    on(KeyboardEvent::KEY_DOWN, [self](Event& e) {
      if (auto me = self.lock()) me->onKeyDown(e);
    });
  }
  // The splash follows the window on every frame until the preload is done.
  layingOut_ = true;
  // This listener stays for the object's whole life; once the splash is dropped both calls return
  // at once.
  listen(s_.gpuStage, Event::ENTER_FRAME, [self](Event&) {
    if (auto me = self.lock()) {
      me->keepNativeLayerOnTop();
      if (me->layingOut_) me->layoutSplash();
    }
  });
  // The drawing context exists from the start here (the window opened it).
  startGpuRoot();
}

void PhysicsMain::startGpuRoot() {
  // The first request makes the resource manager and starts the preload.
  // This root subscribes before the GPU root, so it hears "loadComplete" first.
  resources_ = &RManager::getInstance();
  std::weak_ptr<PhysicsMain> self = weak_from_this();
  resourceListeners_.emplace_back(
      PreLoadEvent::PROGRESS,
      resources_->addEventListener(PreLoadEvent::PROGRESS, [self](const PreLoadEvent& e) {
        if (auto me = self.lock()) me->onProgress(e.progress);
      }));
  resourceListeners_.emplace_back(
      PreLoadEvent::LOAD_COMPLETE,
      resources_->addEventListener(PreLoadEvent::LOAD_COMPLETE, [self](const PreLoadEvent&) {
        if (auto me = self.lock()) me->onLoadComplete();
      }));
  gpuMain_ = GpuMain::create(*resources_);
  gpuMain_->setStartUpDone(s_.startUpDone);
  // Under the native layer, which stays on top.
  s_.gpuStage->addChildAt(gpuMain_, 0);
}

void PhysicsMain::showSplash() {
  nativeLayer_ = Sprite::create();
  nativeLayer_->setName("nativeLayer");
  nativeLayer_->setTouchable(false);
  // The picture decodes on a thread of its own; the splash shows, whole,
  // from the frame it is done (see layoutSplash).
  picturePath_ = splashPath(s_.appDir, "Default_Landscape");
  // An empty image takes the bottom place among the layer's children now; layoutSplash() gives it
  // its texture later.
  picture_ = Image::create(nullptr);
  picture_->setName("Default_Landscape");
  pictureWaiting_ = std::filesystem::exists(picturePath_);
  if (pictureWaiting_)
    PictureAhead::startFile(picturePath_);
  else
    Printer::print("splash picture missing", picturePath_);
  barBg_ = splashImage(s_.appDir, "loadingbg");
  bar_ = splashImage(s_.appDir, "loading");
  // The unscaled width is kept because bar_->width() changes as the bar is scaled.
  barFullWidth_ = bar_->texture() ? bar_->texture()->width() : 0;
  text_ = TextField::create(400, 40, "loading:0%");
  text_->setName("loadingText");
  text_->setFontSize(24);
  text_->setColor(0x445566);
  for (auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{picture_, barBg_, bar_, text_})
    nativeLayer_->addChild(part);
  applyProgressWidth();
  // Hidden until the first layout places them.
  barBg_->setVisible(false);
  bar_->setVisible(false);
  text_->setVisible(false);
  s_.gpuStage->addChild(nativeLayer_);
}

void PhysicsMain::keepNativeLayerOnTop() {
  if (!nativeLayer_ || !nativeLayer_->parent()) return;
  int last = s_.gpuStage->numChildren() - 1;
  if (s_.gpuStage->getChildIndex(nativeLayer_.get()) != last)
    s_.gpuStage->setChildIndex(nativeLayer_.get(), last);
}

void PhysicsMain::onResize() {
  int w = s_.nativeStage->stageWidth(), h = s_.nativeStage->stageHeight();
  // A window without area would divide by zero below; the last good sizes stay in force.
  if (w <= 0 || h <= 0) return;
  AppStr::H() = AppStr::heightFor(w, h);
  s_.gpuStage->setStageSize(AppStr::W, AppStr::H());
  // One unit of the native layer is one window point.
  if (nativeLayer_) nativeLayer_->setScale(double(AppStr::W) / w);
}

void PhysicsMain::layoutSplash() {
  if (!picture_) return;
  // The flag makes the decoded picture be taken just once; until then the return leaves the bar
  // and text hidden.
  if (pictureWaiting_) {
    if (!PictureAhead::ready(picturePath_)) return;
    pictureWaiting_ = false;
    picture_->setTexture(PictureAhead::take(picturePath_).make());
    if (!picture_->texture()) Printer::print("splash picture missing", picturePath_);
    // The image was made without a texture, so its size has to be taken from the new one before
    // height() is used.
    picture_->readjustSize();
  }
  double stageW = s_.nativeStage->stageWidth(), stageH = s_.nativeStage->stageHeight();
  if (stageW <= 0 || stageH <= 0) return;
  // The picture spans the window's width, keeping its aspect, centred vertically.
  double natural = picture_->texture() ? picture_->texture()->width() : 0;
  // A picture 2000 wide and 1200 high in a 1000 × 700 window gets scale 0.5, is 600 high and sits
  // at y = 50. In a window lower than the scaled picture y turns negative, and top and bottom are
  // cut equally.
  double scale = natural > 0 ? stageW / natural : 1;
  picture_->setScale(scale);
  picture_->setY((stageH - picture_->height()) * 0.5);
  barBg_->setScale(scale);
  barBg_->setX((stageW - barBg_->width()) / 2);
  barBg_->setY(picture_->y() + picture_->height() / 2 - barBg_->height() / 2 + 20);
  bar_->setScaleY(scale);
  // Needs the background's new scale, as the bar's width is a share of barBg_->width().
  applyProgressWidth();
  bar_->setX(barBg_->x() + 1);
  bar_->setY(barBg_->y());
  text_->setX(barBg_->x() + (barBg_->width() - text_->width()) / 2);
  text_->setY(barBg_->y() + barBg_->height() + 5);
  barBg_->setVisible(true);
  bar_->setVisible(true);
  text_->setVisible(true);
}

void PhysicsMain::onProgress(double fraction) {
  if (!bar_) return;
  progress_ = std::clamp(fraction, 0.0, 1.0);
  applyProgressWidth();
  // The whole percent, truncated: 0.999 shows 99.
  text_->setText("loading:" + std::to_string(static_cast<int>(progress_ * 100)) + "%");
}

// The scale is relative to the bar picture's own width: at progress 0.5, a background 400 wide and
// a bar picture 200 wide give 0.5 × 400 / 200 = 1, so 200 units show. Without a bar texture
// nothing is scaled; with one, bar_ and barBg_ must still exist.
void PhysicsMain::applyProgressWidth() {
  if (barFullWidth_ > 0) bar_->setScaleX(progress_ * barBg_->width() / barFullWidth_);
}

void PhysicsMain::onLoadComplete() { layingOut_ = false; }

void PhysicsMain::removeStartImg() {
  // fading_ is not reset, so a second call cannot start the fades twice.
  if (!picture_ || fading_) return;
  fading_ = true;
  std::weak_ptr<PhysicsMain> self = weak_from_this();
  double delay = 0;
  // The delays are 0, 0.1, 0.2 and 0.3 s, so the last fade ends after 0.8 s. fadesRunning_ counts
  // the tweens, and the one that brings it to 0 drops the splash.
  for (auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{picture_, bar_, barBg_, text_}) {
    auto tween = Tween::create(part, kFadeSeconds);
    tween->fadeTo(0).setDelay(delay);
    tween->onComplete([self] {
      if (auto me = self.lock())
        if (--me->fadesRunning_ == 0) me->dropSplash();
    });
    ++fadesRunning_;
    s_.juggler->add(tween);
    delay += kFadeStagger;
  }
}

void PhysicsMain::dropSplash() {
  if (nativeLayer_) nativeLayer_->removeFromParent();
  nativeLayer_.reset();
  picture_.reset();
  barBg_.reset();
  bar_.reset();
  text_.reset();
}

void PhysicsMain::onForeground(bool active) {
  if (s_.clock->now() < kForegroundGraceMs) return;
  // Activation switches the sound on, whatever the user had chosen before.
  PhysicsFacade::getInstance().sendNotification(AppStr::DO_SOUND_CHANNEL_COMMAND, active ? 1 : 0, "set_mute");
}

void PhysicsMain::onKeyDown(Event& e) {
  auto* key = dynamic_cast<KeyboardEvent*>(&e);
  if (!key || key->keyCode() != kBackKey) return;
  // Done for both presses, so the platform's own reaction to the back key does not run.
  key->preventDefault();
  if (!indown_) {
    indown_ = true;
    std::weak_ptr<PhysicsMain> self = weak_from_this();
    s_.timers->setTimeout(
        kBackKeyWindowMs,
        [self] {
          if (auto me = self.lock()) me->indown_ = false;
        },
        self);
    if (toast_)
      toast_("再按一次退出实验");
    else
      Printer::print("再按一次退出实验");
    return;
  }
  // Second press within the time: the notification goes out before quit() ends the program.
  PhysicsFacade::getInstance().sendNotification(AppStr::EXIT_STATS);
  if (s_.quit) s_.quit();
}

}  // namespace physics
