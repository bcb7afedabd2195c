#pragma once
// ReadingText: the look every reading an apparatus shows on the bench
// shares, so that a class reads them alike from the back of the room: the
// spring scale's figures set the size, and no reading is drawn smaller.

namespace mech {

struct ReadingText {
  // Font size of a reading label (stage units at the apparatus' own scale).
  static constexpr double kFontSize = 20;
};

}  // namespace mech
