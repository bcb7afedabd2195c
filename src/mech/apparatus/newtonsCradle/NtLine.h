#pragma once
// NtLine: one string of a cradle ball, a plain grey line of width 4 redrawn
// each frame between the ball's top and the string's upper end. It keeps the
// string picture it is given but draws the line itself.

#include <memory>

#include "platform/display/Canvas.h"
#include "platform/display/Point.h"
#include "platform/display/Texture.h"

namespace mech {

class NtLine : public platform::display::Canvas {
 public:
  static constexpr double kWidth = 4;
  static constexpr std::uint32_t kColour = 0xC3C3C3;

  static std::shared_ptr<NtLine> create(const std::shared_ptr<platform::display::Texture>& texture);
  // Clears the line and draws one from p to q (both in the line's parent's units).
  void draw(const platform::display::Point& p, const platform::display::Point& q);
  const std::shared_ptr<platform::display::Texture>& texture() const { return texture_; }

 private:
  explicit NtLine(std::shared_ptr<platform::display::Texture> texture) : texture_(std::move(texture)) {}
  std::shared_ptr<platform::display::Texture> texture_;
};

}  // namespace mech
