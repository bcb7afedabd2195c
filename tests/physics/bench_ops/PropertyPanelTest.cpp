// The bench mediator's panels: one shared popup per class moved into a new
// callout, the minimal panel, the mechanics switch that forbids a popup, the
// numeric panel's delayed show and its flip below, and the stand-in popup.
#include "BenchOpsFixture.h"
#include "physics/interfaces/IMechanicPropertySet.h"
#include "physics/mediator/BodyMediator.h"
#include "mech/popup/StandInMechanicPopup.h"
#include "physics/view/property/MinMechanicPopup.h"
#include "platform/ui/Callout.h"

namespace bench_ops_test {
namespace {

using physics::AppStr;
using physics::BenchScene;
using physics::BodyMediator;
using physics::EquipmentShell;
using platform::core::Body;

// A panel for whichever property set interface is given as Base. It holds its shell weakly, so a
// panel that outlives a deleted apparatus does not keep it alive.
template <class Base>
class Panel : public platform::display::Sprite, public Base {
 public:
  static std::shared_ptr<Panel> make(double h = 200) {
    auto p = std::shared_ptr<Panel>(new Panel());
    p->h = h;
    // Gives the sprite a real size equal to what bgW() and bgH() report, so measuring and asking
    // agree.
    p->addChild(platform::display::Quad::create(300, h));
    return p;
  }
  platform::display::DisplayObject& propertyView() override { return *this; }
  std::shared_ptr<EquipmentShell> currentEquipmentShell() const override { return shell.lock(); }
  void setCurrentEquipmentShell(std::shared_ptr<EquipmentShell> s) override { shell = s; }
  double bgW() const override { return 300; }
  double bgH() const override { return h; }
  bool direction() const override { return above; }
  void setDirection(bool a) override { above = a; }
  std::weak_ptr<EquipmentShell> shell;
  double h = 200;
  bool above = true;
};

// Adds the callout link of the mechanics interface. Its make() hides the one in Panel, so no quad
// is added and the size is just the reported 300 by 200. The callout is held weakly because it has
// this panel as its content; two strong links would keep both alive.
class MechPanel : public Panel<physics::IMechanicPropertySet> {
 public:
  static std::shared_ptr<MechPanel> make() { return std::shared_ptr<MechPanel>(new MechPanel()); }
  std::shared_ptr<platform::display::DisplayObject> callout() const override { return c.lock(); }
  void setCallout(std::shared_ptr<platform::display::DisplayObject> x) override { c = x; }
  std::weak_ptr<platform::display::DisplayObject> c;
};

// Names a popup class that is not registered, which forces the lookup onto its fallback.
class NoPopupMech : public Mech {
 public:
  static std::shared_ptr<NoPopupMech> make() { return std::shared_ptr<NoPopupMech>(new NoPopupMech()); }
  std::string getPropertySetClassName() const override { return "cn.com.mirelo.test::NoPopup"; }
};

class PropertyPanelTest : public BenchOpsFixture {
 protected:
  void SetUp() override {
    BenchOpsFixture::SetUp();
    mediator = std::make_shared<BodyMediator>(bench);
    physics::PhysicsFacade::getInstance().registerMediator(mediator);
  }
  // The position goes on the shell, not the item, because the numeric panel is placed from the
  // shell's coordinates.
  std::shared_ptr<EquipmentShell> put(const BenchScene::DisplayPtr& item, double x = 0, double y = 0) {
    auto shell = BenchScene::addEquipmentShell(*bench, item, {});
    shell->setX(x);
    shell->setY(y);
    return shell;
  }
  void send(const std::string& name, Body body = {}, const std::string& type = {}) {
    physics::PhysicsFacade::getInstance().sendNotification(name, std::move(body), type);
  }
  std::shared_ptr<BodyMediator> mediator;
};

TEST_F(PropertyPanelTest, MechanicsItemsOfOneClassShareOnePopupMovedIntoANewCallout) {
  auto popup = MechPanel::make();
  mediator->addCustomPropertySet(mech::MechanicsBase::kCommonMechanicPopup, popup);
  // A second panel under a taken name is ignored; the later check that the callout's content is
  // still popup depends on this.
  mediator->addCustomPropertySet(mech::MechanicsBase::kCommonMechanicPopup, MechPanel::make());  // kept
  auto a = Mech::make(), b = Mech::make();
  auto shellA = put(a), shellB = put(b, 400, 400);

  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(shellA));
  EXPECT_FALSE(mediator->callout());  // not yet: the double tap's touch would close it
  tick(0);
  auto first = mediator->callout();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isOpen());
  // The callout points at the item, while the popup is told the shell.
  EXPECT_EQ(first->origin(), a);
  EXPECT_EQ(popup->c.lock(), first);
  EXPECT_EQ(popup->currentEquipmentShell(), shellA);

  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(shellB));
  tick(0);
  // The old callout is closed and a new one made, but the popup inside is the same object, now
  // bound to the second shell.
  EXPECT_FALSE(first->isOpen());
  ASSERT_NE(mediator->callout(), first);
  EXPECT_EQ(mediator->callout()->content(), popup);
  EXPECT_EQ(popup->currentEquipmentShell(), shellB);

  // An item that forbids its popup shows nothing; the open one stays.
  auto locked = Mech::make();
  locked->setAllowPopset(false);
  auto before = mediator->callout();
  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(put(locked)));
  tick(0);
  EXPECT_EQ(mediator->callout(), before);
  EXPECT_TRUE(before->isOpen());

  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(std::shared_ptr<EquipmentShell>()));  // null: nothing
  EXPECT_EQ(mediator->callout(), before);
}

TEST_F(PropertyPanelTest, AnItemWithoutItsOwnPanelGetsTheMinimalOne) {
  auto minimal = Panel<physics::IPropertySet>::make();
  mediator->addCustomPropertySet(BodyMediator::DEFAULT_PROPERTY_SET, minimal);
  // Without a name the lookup returns the panel registered as the default.
  EXPECT_EQ(mediator->getCustomPropertySet(), minimal);
  auto shell = put(Item::make());
  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(shell));
  tick(0);
  EXPECT_EQ(bench->minSet, minimal);
  EXPECT_EQ(minimal->currentEquipmentShell(), shell);
  ASSERT_TRUE(mediator->callout());
  EXPECT_EQ(mediator->callout()->content(), minimal);
}

TEST_F(PropertyPanelTest, TheNumericPanelShowsAfterTenMsOnceAndFlipsBelowNearTheHeader) {
  auto numeric = Panel<physics::IPropertySet>::make(200);
  mediator->addCustomPropertySet(BodyMediator::ELEC_PROPERTY_SET, numeric);
  auto low = put(Item::make(), 300, 600), high = put(Item::make(), 300, 150);
  // Offsets from the shell: 300 + 20 = 320 and 600 − 30 = 570, checked below. The position is set
  // at once, although the panel joins the bench later.
  low->propertySetData["propertySetX"] = 20;
  low->propertySetData["propertySetY"] = -30;

  send(AppStr::SHOW_PROPERTYSET, Body(low));
  EXPECT_EQ(numeric->parent(), nullptr);  // not yet: the double tap's touch would close it
  EXPECT_EQ(numeric->x(), 320);
  EXPECT_EQ(numeric->y(), 570);
  // y is the panel's lower edge, so it reaches from 370 to 570 and has room above the apparatus.
  EXPECT_TRUE(numeric->above);
  tick(5);
  // Restarts the wait. At 10 ms, when the first request would have been due, nothing shows; the
  // panel arrives at 15 ms, 10 ms after this second request.
  send(AppStr::SHOW_PROPERTYSET, Body(high));  // within 10 ms: one show, for the later shell
  tick(5);
  EXPECT_EQ(numeric->parent(), nullptr);
  tick(5);
  EXPECT_EQ(numeric->parent(), bench.get());
  // Last child means drawn on top of the apparatus.
  EXPECT_EQ(bench->getChildIndex(numeric.get()), bench->numChildren() - 1);
  EXPECT_EQ(numeric->currentEquipmentShell(), high);
  EXPECT_FALSE(numeric->above);              // 150 − 200 lies above the header
  // The shell's y of 150 plus 100 gives the panel's top at 250; adding its height of 200 gives the
  // lower edge, 450.
  EXPECT_EQ(numeric->y(), 150 + 100 + 200);  // below the apparatus
  // Waits well past both requests, to show that the panel still stands in front afterwards.
  tick(50);
  EXPECT_EQ(bench->numChildren() - 1, bench->getChildIndex(numeric.get()));

  // The common panel takes the numeric one off the bench.
  mediator->addCustomPropertySet(BodyMediator::DEFAULT_PROPERTY_SET, Panel<physics::IPropertySet>::make());
  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(low));
  // Holds without a tick: the numeric panel goes at once, while the common one waits for its
  // callout.
  EXPECT_EQ(numeric->parent(), nullptr);
}

TEST_F(PropertyPanelTest, AMechanicsItemWithoutARegisteredPopupGetsTheStandInWhoseDeleteRecords) {
  // Must run before the show below, which falls back on the registered class when the item's own
  // popup name is unknown.
  mech::StandInMechanicPopup::registerPopupClass();
  auto item = NoPopupMech::make();
  auto shell = put(item);
  send(AppStr::SHOW_COMMON_PROPERTYSET, Body(shell));
  tick(0);
  // One object has to satisfy both types; a failed cast gives null and stops the test at the
  // assertion.
  auto popup = std::dynamic_pointer_cast<physics::MinMechanicPopup>(bench->minSet);
  auto panel = std::dynamic_pointer_cast<physics::IMechanicPropertySet>(bench->minSet);
  ASSERT_TRUE(popup && panel);
  ASSERT_TRUE(mediator->callout());
  EXPECT_EQ(panel->callout(), mediator->callout());
  // The fallback is kept under the name that was asked for, so later lookups of that class return
  // the same popup.
  EXPECT_EQ(mediator->getCustomPropertySet("cn.com.mirelo.test::NoPopup"), bench->minSet);

  popup->deleteApparatus();
  EXPECT_EQ(shellCount(), 0u);
  // The mediator still hands out the closed callout, so a non-null callout() does not mean that
  // one is open.
  EXPECT_FALSE(mediator->callout()->isOpen());
  EXPECT_EQ(recorder->count(AppStr::UNDO_RESTORE_COMMAND), 1u);
  EXPECT_EQ(recorder->bodies.back().size(), 0u);  // taken after the removal: one undo brings it back
  EXPECT_EQ(sounds, (std::vector<std::string>{"delete_sound"}));
}

}  // namespace
}  // namespace bench_ops_test
