#pragma once
// PLHock: one of the pulley board's two hooks, a 30 x 30 hook on the string
// over the pulley. It catches the trolley's pull hook and the upper hooks of
// weights and blocks. The cart hook is welded to the board while it is free
// (a drag moves it along the board and it stays where it is dropped); while
// it holds the trolley the weld is off and the cart runs on the string. The
// hanging hook is always free on the string. Never saved: the board
// rebuilds both.

#include <cstdint>
#include <memory>

#include "mech/base/HockBase.h"

namespace platform::phys {
class WeldJoint;
}

namespace mech {

class PLHock : public HockBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::PLHock";
  static std::shared_ptr<PLHock> create() { return std::shared_ptr<PLHock>(new PLHock()); }
  ~PLHock() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "PLHock"; }

  // The hook base, then the wall group, the hooks it catches, its drag
  // listeners and the drag preference.
  void init() override;
  // Welds the hook to the body where it stands now.
  void weld(const std::shared_ptr<platform::phys::Body>& body);
  // A welded hook that holds something lets its weld go, so it runs on the string.
  void update() override;
  // The partner let go: the weld holds again where the hook stands.
  void theOtherUnlock() override;
  void destory() override;

  // The weld to the board while free (the cart hook only), or null.
  std::shared_ptr<platform::phys::WeldJoint> weldJoint;
  bool isDrag = false;

 protected:
  PLHock();

 private:
  void reweld();
  std::uint64_t dragBegin_ = 0, dragEnd_ = 0;
};

}  // namespace mech
