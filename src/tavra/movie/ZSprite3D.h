#pragma once
// ZSprite3D: the wrapper of a clip layer's display on a 3D key frame. It
// turns its one display about x, y and z and scales it in three axes, seen
// straight on (no perspective): the picture foreshortens as it turns away.
// Its depth and name are the wrapped display's.

#include <memory>

#include "platform/display/Sprite.h"
#include "tavra/movie/IDisplay.h"
#include "tavra/movie/FrameObject.h"

namespace tavra {

class ZSprite3D : public platform::display::Sprite, public IDisplay {
 public:
  static std::shared_ptr<ZSprite3D> create() { return std::shared_ptr<ZSprite3D>(new ZSprite3D()); }

  // Makes `d` the one child (others are removed, not disposed).
  void addIDisplay(const std::shared_ptr<platform::display::DisplayObject>& d);
  const std::shared_ptr<platform::display::DisplayObject>& display() const { return d_; }
  // Places and turns the wrapper by a frame's 3D record (radians).
  void set3d(const FrameObject::Obj3d& o);
  // Play or stop the wrapped display when it is a clip.
  void play();
  void stop();

  int img_depth() const override;
  void setImg_depth(int) override {}
  std::string displayLibName() const override;
  void setDisplayLibName(const std::string&) override {}
  std::string className() const override { return "ZSprite3D"; }

 private:
  ZSprite3D() = default;
  std::shared_ptr<platform::display::DisplayObject> d_;
};

}  // namespace tavra
