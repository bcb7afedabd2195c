// The circuit core reads the real bench: electrical apparatus in the
// hardware container and in equipment shells, in scan order.

#include "BenchFixture.h"
#include "electricity/Bindinger.h"
#include "electricity/ElecComp.h"
#include "electricity/Elect_Update.h"
#include "physics/view/equipment/BenchElecComponents.h"

namespace {

// An apparatus on the bench that is also a circuit element with two
// terminals.
class ElecGadget : public experimentalApparatus::EABase, public electricity::ElecComp {
 public:
  static std::shared_ptr<ElecGadget> make(const std::string& kind) {
    auto g = std::shared_ptr<ElecGadget>(new ElecGadget(kind));
    g->addChild(platform::display::Quad::create(50, 50));
    return g;
  }
  std::string className() const override { return kind_; }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::" + kind_; }
  electricity::Poster* poster(const std::string& member) override {
    if (member == "bposter0") return &p0_;
    if (member == "bposter1") return &p1_;
    return nullptr;
  }
  void loopHandle() override { ++loopHandles; }
  int loopHandles = 0;

 private:
  explicit ElecGadget(std::string kind) : kind_(std::move(kind)) {}
  std::string kind_;
  electricity::Bindinger c0_{this, "bposter0"}, c1_{this, "bposter1"};
  electricity::Poster p0_{"bposter0", &c0_}, p1_{"bposter1", &c1_};
};

class BenchElecComponentsTest : public bench_test::BenchFixture {};

}  // namespace

TEST_F(BenchElecComponentsTest, ListsHardwareThenShellsBottomFirstAndSkipsOtherApparatus) {
  auto hardware = ElecGadget::make("ElecResistor");
  bench->add_hardware(hardware);
  auto low = ElecGadget::make("DryBattery");
  place(bench_test::Gadget::make("Plain"));
  auto shell = physics::EquipmentShell::create();
  shell->setComponent(low);
  shell->addChild(low);
  bench->equipmentContainer->addChild(shell);
  auto top = ElecGadget::make("ElecLamp");
  auto topShell = physics::EquipmentShell::create();
  topShell->setComponent(top);
  topShell->addChild(top);
  bench->equipmentContainer->addChild(topShell);

  auto seen = std::make_shared<physics::BenchElecComponents>(bench);
  EXPECT_EQ(seen->elecComponents(), (electricity::ElecComp::List{hardware, low, top}));

  // The core scans them top first and runs their frame work.
  electricity::Elect_Update core(seen);
  core.checkAllChanged();
  EXPECT_EQ(core.staCompArr(), (electricity::ElecComp::List{top, low, hardware}));
  core.step_enterFrame();
  EXPECT_EQ(hardware->loopHandles, 1);
  EXPECT_EQ(top->loopHandles, 1);
}
