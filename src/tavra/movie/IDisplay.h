#pragma once
// IDisplay: what every display a clip puts into its layers tells the clip:
// its depth (the index of the layer it shows, which orders the clip's
// children) and the name of what it shows (a picture, a large picture or a
// clip record).

#include <string>

namespace tavra {

class IDisplay {
 public:
  virtual ~IDisplay() = default;
  virtual int img_depth() const = 0;
  virtual void setImg_depth(int depth) = 0;
  virtual std::string displayLibName() const = 0;
  virtual void setDisplayLibName(const std::string& name) = 0;
};

}  // namespace tavra
