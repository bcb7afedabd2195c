#pragma once
// CataloguePicture: a catalogue item that is only a picture, with no physics
// body. The bench drags it by its shell; it never falls. Its record is the
// base record (the shell adds where it stands).

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "platform/display/Image.h"

namespace mech {

class CataloguePicture : public experimentalApparatus::EABase {
 public:
  // The picture, its top-left corner at the item's origin.
  const std::shared_ptr<platform::display::Image>& picture() const { return picture_; }

 protected:
  CataloguePicture(const std::string& atlas, const std::string& name);

 private:
  std::shared_ptr<platform::display::Image> picture_;
};

}  // namespace mech
