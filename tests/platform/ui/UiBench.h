#pragma once
// A stage with a touch processor and the context's juggler, for driving
// controls by scripted touches, wheel turns and frame time without a window.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Context.h"
#include "platform/display/Juggler.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace platform::ui {

class UiBench : public ::testing::Test {
 protected:
  void TearDown() override { core::Context::current().reset(); }

  // One touch change at a stage point, delivered at once.
  void touch(display::TouchPhase phase, double x, double y, int id = 1) {
    touches.enqueue(id, phase, x, y);
    nowMs += 16;
    touches.process(nowMs);
  }
  void tap(double x, double y) {
    touch(display::TouchPhase::Began, x, y);
    touch(display::TouchPhase::Ended, x, y);
  }
  // A drag from the first point to the second in `steps` moves.
  void drag(double x0, double y0, double x1, double y1, int steps = 8) {
    touch(display::TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i)
      touch(display::TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    touch(display::TouchPhase::Ended, x1, y1);
  }
  // The wheel turned by `delta` steps over a stage point.
  void wheel(double delta, double x, double y) {
    display::DisplayObject* over = stage->hitTest({x, y}, true);
    display::MouseWheelEvent e(delta, 0, x, y);
    (over ? over : stage.get())->dispatchEvent(e);
  }
  // Frame time for the juggler, in frames of 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) display::Juggler::instance().advanceTime(1.0 / 60);
  }

  std::shared_ptr<display::Stage> stage = display::Stage::create(2048, 1536);
  display::TouchProcessor touches{*stage};
  double nowMs = 0;
};

}  // namespace platform::ui
