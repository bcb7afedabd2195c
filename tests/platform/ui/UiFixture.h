#pragma once
// A stage without a window for control tests: touches go through the same
// processor the frame pump uses, keys through a native stage, frames
// through the stage and the juggler.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/NativeStage.h"
#include "platform/display/Stage.h"
#include "platform/display/TextInputEvent.h"
#include "platform/display/TouchProcessor.h"

namespace platform::ui {

class UiFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    stage.reset();
    core::Context::current().reset();
  }

  void touch(display::TouchPhase phase, double x, double y, int id = 1) {
    touches.enqueue(id, phase, x, y);
    touches.process(now);
  }
  void tap(double x, double y, int id = 1) {
    touch(display::TouchPhase::Began, x, y, id);
    touch(display::TouchPhase::Ended, x, y, id);
  }
  void drag(double x0, double y0, double x1, double y1, int id = 1) {
    touch(display::TouchPhase::Began, x0, y0, id);
    touch(display::TouchPhase::Moved, (x0 + x1) / 2, (y0 + y1) / 2, id);
    touch(display::TouchPhase::Moved, x1, y1, id);
    touch(display::TouchPhase::Ended, x1, y1, id);
  }
  // Frames of `ms` each: enter-frame events, then the juggler.
  void frames(int n, double ms = 1000.0 / 60) {
    for (int i = 0; i < n; ++i) {
      now += ms;
      stage->advanceTime(ms);
      display::Juggler::instance().advanceTime(ms / 1000);
    }
  }
  void key(int code, bool shift = false, bool ctrl = false) {
    display::KeyboardEvent down(display::KeyboardEvent::KEY_DOWN, code, 0, shift, ctrl, false);
    nativeStage.dispatchEvent(down);
    display::KeyboardEvent up(display::KeyboardEvent::KEY_UP, code, 0, shift, ctrl, false);
    nativeStage.dispatchEvent(up);
  }
  // Text as the frame pump delivers it: to the focused object, else the native stage.
  void typeText(const std::string& text, bool composing = false) {
    display::TextInputEvent e(
        composing ? display::TextInputEvent::TEXT_COMPOSITION : display::TextInputEvent::TEXT_INPUT, text);
    if (auto f = stage->focus())
      f->dispatchEvent(e);
    else
      nativeStage.dispatchEvent(e);
  }

  std::shared_ptr<display::Stage> stage = display::Stage::create();
  display::NativeStage nativeStage;
  display::TouchProcessor touches{*stage};
  double now = 0;
};

}  // namespace platform::ui
