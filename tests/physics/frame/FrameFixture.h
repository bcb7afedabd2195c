/*
 * SetUp builds the shared state in the order its parts need each other: the clock, the timer queue
 * that runs on it, the picture manager, the facade, then the stage and its layers. A derived
 * fixture therefore calls it before it registers proxies or mediators or makes views. Tests then
 * drive the program by hand, moving time with advance, firing buttons with press, and reading what
 * was sent from the recorder that record returns.
 */
#pragma once
// A fresh program with the shell's pictures, a manual clock and timer queue,
// a stage holding the two layers, and a recorder of sent notifications.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsFacade.h"
#include "physics/ShellFixture.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/view/popup_view/ModalLayers.h"
#include "platform/core/Clock.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Mediator.h"

// Hears the names it is given and keeps each notification.
struct Recorder : platform::mvc::Mediator {
  explicit Recorder(std::vector<std::string> names) : Mediator("recorder"), names_(std::move(names)) {}
  std::vector<std::string> listNotificationInterests() const override { return names_; }
  void handleNotification(const platform::mvc::Notification& n) override { notes.push_back(n); }
  std::vector<std::string> sentNames() const {
    std::vector<std::string> out;
    for (const auto& n : notes) out.push_back(n.getName());
    return out;
  }
  // Kept in order of arrival, so tests may check the sequence as well as the content.
  std::vector<platform::mvc::Notification> notes;
  std::vector<std::string> names_;
};

class FrameFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    clock = std::make_shared<platform::core::ManualClock>();
    ctx.put<platform::core::Clock>(clock);
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    manager = std::make_shared<physics::RManagerImpl>();
    ctx.put<physics::IRManager>(manager);
    // A failed load leaves SetUp here, with the facade, the stage and both layers still null.
    ASSERT_TRUE(manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                                         physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                                         *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
    // The frame's views send through Facade::current(): the program's facade
    // is made and installed before them, as at start-up.
    facade = &physics::PhysicsFacade::getInstance();
    stage = platform::display::Stage::create(2048, 1536);
    under = platform::display::Sprite::create();
    top = platform::display::Sprite::create();
    // The lower layer goes in first, so whatever stands in the top one is drawn over it. Note that
    // setLayers takes the top layer first.
    stage->addChild(under);
    stage->addChild(top);
    physics::ModalLayers::setLayers(top, under);
  }
  // Moving the clock runs nothing by itself; the update after it lets the timers now due fire.
  void advance(double ms) {
    clock->advance(ms);
    timers->update();
  }
  // Each recorder registers under the one name "recorder", so give a single recorder all the names
  // a test needs. It hears only what is sent after this call.
  std::shared_ptr<Recorder> record(std::vector<std::string> names) {
    auto r = std::make_shared<Recorder>(std::move(names));
    facade->registerMediator(r);
    return r;
  }
  // Sends "triggered" straight to the button, with no touch behind it. A toggle's own flip is not
  // part of this, so a test that needs it sets the selection itself.
  static void press(platform::display::EventDispatcher& button) {
    platform::display::Event e("triggered");
    button.dispatchEvent(e);
  }

  std::shared_ptr<platform::core::ManualClock> clock;
  platform::core::TimerQueue* timers = nullptr;
  std::shared_ptr<physics::RManagerImpl> manager;
  physics::PhysicsFacade* facade = nullptr;
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<platform::display::Sprite> under, top;
};
