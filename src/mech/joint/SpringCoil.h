#pragma once
// SpringCoil: the zigzag geometry of a drawn spring, shared by the spring
// tool's preview and the spring joint view. A coil of `count` zigzags
// between a and b has its zigzag points on the line at seg·i − seg/2 from a
// (seg = |b − a| / count), each pushed sideways by amp − TIP_INSET, the odd
// ones to one side and the even ones to the other; the wire pictures are
// stamped from point to point, the end plates from each end to its nearest
// zigzag point.

#include <vector>

#include "platform/phys/Vec2.h"

namespace platform::display {
class Image;
class QuadBatch;
}  // namespace platform::display

namespace mech {

class SpringCoil {
 public:
  using Vec2 = platform::phys::Vec2;

  // How far (px) the zigzag points stay inside the zigzag's half-width, so
  // the wire pictures' rounded ends meet inside the coil's outline.
  static constexpr double TIP_INSET = 6;

  // The zigzag's half-width (px) for a wire of length `wire` (the height of
  // "hou") over a zigzag of length `seg`: the remaining side of the right
  // triangle with long side wire / 2 and other side seg / 2; not a number
  // when seg > wire.
  static double amplitude(double wire, double seg);
  // The zigzag points z1 … z`count` between a and b (none for count ≤ 0).
  static std::vector<Vec2> zigzag(Vec2 a, Vec2 b, int count, double amp);
  // Stamps `piece` into the batch centred halfway between from and to,
  // turned so that its height runs from `from` to `to` (the image's pivot
  // must be its centre).
  static void stamp(platform::display::QuadBatch& batch, platform::display::Image& piece, Vec2 from, Vec2 to);
  // The coil's pictures, later ones over earlier ones: a wire on every
  // segment z(j)–z(j+1) of even j, the end plates on a–z1 and b–z(count),
  // then a wire on every segment of odd j.
  static void addPieces(platform::display::QuadBatch& batch, platform::display::Image& wire,
                        platform::display::Image& plate, Vec2 a, Vec2 b, const std::vector<Vec2>& z);
};

}  // namespace mech
