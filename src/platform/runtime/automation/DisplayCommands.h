#pragma once
// DisplayCommands: the automation commands of the display tree, and the
// frame gate that lets the server drive the frames.
//   frames {n, draw}       runs n frames (deterministic: at once; real time:
//                          answers once n more frames have run) → frame;
//                          "draw": false (deterministic only) runs them
//                          undrawn: the world, timers, tweens and frame
//                          handlers advance, nothing is drawn or shown
//   touch {phase, x, y, id} one touch change in stage units, at once
//   tap {x, y, draw}       began, a frame, ended, a frame
//   drag {points, draw}    began at the first point, a frame, then moved
//                          through each other point with a frame each, ended
//                          at the last one, a frame
//   key {key, shift, ctrl} one press and release ("Space", "F1", "D" ...)
//   text {text}            typed text to the focused object
//   tree {root}            the display tree (from the first object named
//                          root, else the stage, whose bounds are the
//                          stage area) → tree
//   screenshot {path}      a PNG of the stage (drawn as it stands now)
//   frameStats             → longestMs, the wall time of the longest single
//                          frame since the last frameStats (steady clock,
//                          the real-time wait left out), and frames, the
//                          frames run since; both start afresh
//   quit                   answers, then the program ends
// Once the server is ready, deterministic frames run only through commands.

#include <nlohmann/json.hpp>

#include "platform/display/Application.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/automation/AutomationServer.h"

namespace platform::runtime::automation {

class DisplayCommands {
 public:
  // The touch id of scripted taps and drags (the mouse is 0).
  static constexpr int kScriptedTouchId = 1;

  // Registers the commands for `app` and installs the frame gate; both
  // must outlive the run.
  static void install(AutomationServer& server, display::Application& app);
  // A node of the `tree` answer: class, name, visible, touchable, bounds
  // [x, y, w, h] on the stage, text, children.
  static nlohmann::json describe(const display::DisplayObject& object);
};

}  // namespace platform::runtime::automation
