#pragma once
// TanJQLQY: blowing between two hanging sheets of paper, shown by the
// prepared animation "bang": the air runs down between the sheets ("feng")
// and the sheets ("left", "right") swing together, looping. It freezes on
// its frame while the simulation is paused and goes on from there; until the
// library has loaded it shows nothing. The bench keeps the 10 x 10 square at
// its origin on the stage while dragging. Saved: the base record only.

#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "tavra/movie/ZClip.h"

namespace mech {

class TanJQLQY : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::TanJQLQY";
  static constexpr const char* kLibrary = "bang.zmc";

  static std::shared_ptr<TanJQLQY> create();
  ~TanJQLQY() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "TanJQLQY"; }

  std::optional<Rectangle> dragrect() const override { return Rectangle{0, 0, 10, 10}; }

  // One display frame: frozen while paused, playing again after.
  void frame();

  const std::shared_ptr<tavra::ZClip>& gen() const { return gen_; }
  const std::shared_ptr<tavra::ZClip>& left() const { return left_; }
  const std::shared_ptr<tavra::ZClip>& right() const { return right_; }
  const std::shared_ptr<tavra::ZClip>& feng() const { return feng_; }

 protected:
  TanJQLQY();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void onLoaded(const std::shared_ptr<tavra::ZClip>& root);
  void attach();
  void release();

  std::shared_ptr<tavra::ZClip> gen_, left_, right_, feng_;
  bool paused_ = false;
};

}  // namespace mech
