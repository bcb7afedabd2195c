#pragma once
// GouSpringTop: The upper end block of the hook spring: an aluminium block
// 55 × 50 px that cannot turn by itself (the lower block turns it), in
// collision layer 4, carrying the top hook welded at its centre. Its record
// keeps the top hook's own record (`top_data`), so the hook's join survives
// saving.

#include <memory>

#include "mech/body/Box.h"

namespace mech {

class GouSTop;

class GouSpringTop : public Box {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.gouSpring::GouSpringTop";
  static constexpr double kWidth = 55, kHeight = 50;
  static constexpr int kLayer = 4;
  static std::shared_ptr<GouSpringTop> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "GouSpringTop"; }

  // The top hook (made with the block, so its identifier can be bound
  // before any record is restored).
  const std::shared_ptr<GouSTop>& top() const { return _top; }

  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;
  void init() override;
  void destory() override;
  Value getData() override;
  // Keeps the record so that init() hands `top_data` to the top hook; the
  // block keeps layer 4 and its turning lock whatever the record says.
  void setData(const Value& record) override;
  // Binds the top hook's saved identifier.
  void setDataBeforeAddToStage(const Value& record) override;

 protected:
  GouSpringTop();

 private:
  void placeHook();

  std::shared_ptr<GouSTop> _top;
  Value _record;
};

}  // namespace mech
