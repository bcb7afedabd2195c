#pragma once
// NutPicture: the picture of a balancing nut, as the lever's nuts and the
// balance's nuts show it: a stopped frame clip named "mc" of an atlas's
// "luomu" frames (the first four), or the first frame as a still when the
// atlas has no frames; centred on its holder. Also the clear touch area
// round a sliding piece, and the clip's step as the nut turns.

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"

namespace mech {

struct NutPicture {
  // The clip, or null when the atlas has no frames.
  std::shared_ptr<platform::display::MovieClip> clip;
  // What is shown: the clip, or its stand-in.
  std::shared_ptr<platform::display::DisplayObject> face;

  // w × h (px) sizes the stand-in when the atlas lacks the frames.
  static NutPicture make(const std::string& atlas, double w, double h);
  // A transparent w × h area centred on the origin, to take touches.
  static std::shared_ptr<platform::display::Image> touchArea(double w, double h);
  // One frame on (forward) or back, wrapping round.
  static void step(platform::display::MovieClip* clip, bool forward);
};

}  // namespace mech
