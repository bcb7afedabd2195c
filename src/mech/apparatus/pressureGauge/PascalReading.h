#pragma once
// PascalReading: what the liquid-pressure gauge shows, as pure functions: the
// probe's depth from the probe assembly's offset, the tops of the
// manometer's two columns, and the head's turn for a drag on its knob. The
// manometer holds water, so its columns part by depth × the liquid's density
// (g/cm³) over water's: the pressure ρ g h of the liquid balanced by the
// column difference. No display, no body: the gauge calls these and draws.
//
// Gauge coordinates, px: origin at the base picture's top-left corner, y down.

namespace mech {

struct PascalReading {
  // The probe assembly's vertical offset: at the top (the probe at the
  // liquid's surface) and at the lowest point.
  static constexpr double kTopOffset = -280, kLowOffset = 34;
  static constexpr double kMaxDepth = kLowOffset - kTopOffset;  // 314
  // The columns stand here at depth 0 and reach down to the U-tube's bend.
  static constexpr double kRestY = 370, kBottomY = 670;
  static constexpr double kOpenLimbX = 86, kHoseLimbX = 123;
  // The head's frames 0..16, the first shown, and the knob's drag a frame.
  static constexpr int kFrames = 17, kStartFrame = 8;
  static constexpr double kTurnStep = 10;
  // The densities the popup offers (g/cm³) and water's.
  static constexpr double kMinDensity = 0.8, kMaxDensity = 1.4, kWaterDensity = 1;

  // The offset a drag asks for, kept on the rod's travel; a non-finite one
  // stays where it was.
  static double clampOffset(double wanted, double current);
  static double depthOf(double offset) { return offset - kTopOffset; }
  // The column difference (px): depth × density / water's.
  static double difference(double depth, double density) { return depth * density / kWaterDensity; }
  static double openTopY(double depth, double density) { return kRestY - difference(depth, density) / 2; }
  static double hoseTopY(double depth, double density) { return kRestY + difference(depth, density) / 2; }
  // The frame after the knob was dragged by dy (px, down positive): one
  // frame against the drag's sign once |dy| reaches the step, kept in range.
  // Whether the drag counted (and the remembered point moves on).
  static bool turns(double dy) { return dy <= -kTurnStep || dy >= kTurnStep; }
  static int turned(int frame, double dy);
  static int clampFrame(int frame);
  // A density from a record or the popup, kept within the offered range
  // (a non-finite one gives water's).
  static double clampDensity(double density);
};

}  // namespace mech
