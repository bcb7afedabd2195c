#pragma once
// SpringJointArt: the spring pictures of the built-in atlas "SpringJointView"
// that the spring tool's preview and the spring joint view draw coils with:
// "qian" (front coil wire), "hou" (back coil wire, whose height sets the
// zigzag), "qianban" and "houban" (front and back end plates).

#include <memory>

namespace platform::display {
class Image;
class Texture;
}  // namespace platform::display

namespace mech {

class SpringJointArt {
 public:
  static constexpr const char* ATLAS = "SpringJointView";
  static constexpr const char* QIAN = "qian";
  static constexpr const char* HOU = "hou";
  static constexpr const char* QIANBAN = "qianban";
  static constexpr const char* HOUBAN = "houban";
  // Height (px) taken for "hou" when the atlas is missing; the drawn one is as high.
  static constexpr double HOU_HEIGHT = 60;

  // Enters the built-in atlas with the resource manager (once).
  static void registerAtlas();
  // The picture's texture; null when the atlas has none of that name.
  static std::shared_ptr<platform::display::Texture> texture(const char* name);
  // A new image of the picture turning about the centre of `pivotOf`'s
  // picture (its own when none is given); null when the picture is missing.
  static std::shared_ptr<platform::display::Image> piece(const char* name, const char* pivotOf = nullptr);
  // The height of "hou" (px): the length of one zigzag wire.
  static double houHeight();
};

}  // namespace mech
