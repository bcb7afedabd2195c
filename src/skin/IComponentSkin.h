#pragma once
// IComponentSkin: what every skin-parameter object is. SkinConfig hands the
// object of a component out as this type; the component casts it to its own
// skin-parameter class.

namespace skin {

class IComponentSkin {
 public:
  virtual ~IComponentSkin() = default;
};

}  // namespace skin
