// The generic body popups on real drawn bodies: each row's effect on the
// body, the values a binding shows (and never writes back), Reset to the
// creation values, the layer row, Copy and Delete, the delete-only popup and
// a double tap on a drawn circle opening the common popup.
#include <gtest/gtest.h>

#include <cmath>

#include "PopupFixture.h"
#include "mech/body/Circle.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/CommonMechanicPopup.h"
#include "mech/popup/CompoundMechanicPopup.h"
#include "mech/popup/HitLayerGroupList.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/OfficialMechanicPopup.h"
#include "mech/popup/SimpleMechanicPopup.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/phys/Shape.h"

namespace popup_test {
namespace {

using mech::CommonMechanicPopup;
using mech::OfficialMechanicPopup;

// A box that opens the popup of the given class.
class PopupBox : public mech::Box {
 public:
  // The constructor is private so that each box is held by a shared pointer; the popup's name is
  // filled in just after.
  static std::shared_ptr<PopupBox> make(double w, double h, std::string popup) {
    auto b = std::shared_ptr<PopupBox>(new PopupBox(w, h));
    b->popup_ = std::move(popup);
    return b;
  }
  std::string getPropertySetClassName() const override { return popup_; }

 private:
  PopupBox(double w, double h) : Box(0, 0, w, h) {}
  std::string popup_;
};

// A 100 × 100 block with a 100 × 50 hook: two bodies edited together.
class BlockWithHook : public mech::Box {
 public:
  static std::shared_ptr<BlockWithHook> make() { return std::shared_ptr<BlockWithHook>(new BlockWithHook()); }
  // The drawn body comes first and the hook second; the compound popup takes its bodies from such
  // a list, which is why overriding it is enough to have both edited.
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override { return {body(), hook}; }
  std::shared_ptr<platform::phys::Body> hook = platform::phys::Body::create();

 private:
  BlockWithHook() : Box(0, 0, 100, 100) { hook->addShape(platform::phys::Shape::box(100, 50)); }
};

// Puts drawn bodies on the bench, binds a popup to each and moves the real sliders, switches and
// buttons, then compares body, rows and item. Most tests build their popup directly and hand it
// the shell; the last one goes through the notification and the registered class name instead. A
// popup is staged, ticked, bound and validated in that order before its rows are read.
class BodyPopupsTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    auto& reg = physics::ClassRegister::getInstance();
    // The notification route makes a panel from its class name, so the name needs a factory here.
    // The factory returns the interface type, hence the cast.
    reg.add<physics::IPropertySet>(physics::ClassRole::PropertyPanel, CommonMechanicPopup::kClassName, [] {
      return std::static_pointer_cast<physics::IPropertySet>(CommonMechanicPopup::create());
    });
  }
  std::shared_ptr<physics::EquipmentShell> put(const std::shared_ptr<mech::MechanicsBase>& item, double x,
                                               double y) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{x, y};
    o.isCreateNew = true;
    return physics::BenchScene::addEquipmentShell(*bench, item, o);
  }
  template <class P>
  std::shared_ptr<P> popupFor(const std::shared_ptr<physics::EquipmentShell>& shell) {
    // The popup is on the stage and has had a tick before it gets a shell, so its rows exist when
    // the item's values are bound to them. The closing validate applies pending layout and values
    // at once instead of on a later frame.
    auto popup = mech::MechanicPopupBase::make<P>();
    stage->addChild(popup);
    tick(0);
    popup->setCurrentEquipmentShell(shell);
    popup->validate();
    return popup;
  }
  // The row whose label is the language text of `key`.
  template <class Row, class P>
  Row* row(P& popup, const std::string& key) {
    // Rows are looked up by their language text and widget type, which keeps the tests independent
    // of row order.
    return rowLabelled<Row>(popup, key);
  }
  static const platform::phys::Material& mat(const mech::MechanicsBase& item) {
    // A reference to the first shape's live material: it shows later edits unless the caller
    // copies it.
    return item.body()->shapes().front()->material();
  }
};

TEST_F(BodyPopupsTest, EachRowActsOnTheBodyAtOnce) {
  // Mass is area × density × 0.001, so on this box a density of 1 weighs 10 g and the numbers
  // below can be checked by hand.
  auto box = PopupBox::make(100, 100, CommonMechanicPopup::kClassName);  // area 10000
  auto popup = popupFor<CommonMechanicPopup>(put(box, 600, 600));
  ASSERT_NEAR(popup->area(), 10000, 1e-6);
  // The wanted state after one slider move; NAN marks a property no case has set yet, and it is
  // skipped. Density 2 gives 20 g, and mass 50 then gives density 5. Friction 0.8 brings static
  // 0.4 and leaves the mass alone. The last case returns to density 0.1, or 1 g, with friction and
  // elasticity kept.
  struct Case {
    const char* key;
    double value;
    double density, mass, friction, staticFriction, elasticity;
  };
  // Each case starts from what the one before left.
  const Case cases[] = {
      {"density", 2, 2, 20, NAN, NAN, NAN},     {"mass", 50, 5, 50, NAN, NAN, NAN},
      {"friction", 0.8, 5, 50, 0.8, 0.4, NAN},  {"elasticity", 0.25, 5, 50, 0.8, 0.4, 0.25},
      {"density", 0.1, 0.1, 1, 0.8, 0.4, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    auto* slider = row<mech::ItemSlider>(*popup, c.key);
    ASSERT_TRUE(slider);
    // Setting the widget's value raises its change event, so the whole path from slider through
    // popup to body is run.
    slider->slider()->setValue(c.value);
    for (auto& s : box->body()->shapes()) {
      EXPECT_NEAR(s->material().density, c.density, 1e-9);
      if (!std::isnan(c.friction)) {
        EXPECT_NEAR(s->material().dynamicFriction, c.friction, 1e-9);
      }
      if (!std::isnan(c.staticFriction)) {
        EXPECT_NEAR(s->material().staticFriction, c.staticFriction, 1e-9);
      }
      if (!std::isnan(c.elasticity)) {
        EXPECT_NEAR(s->material().elasticity, c.elasticity, 1e-9);
      }
    }
    EXPECT_NEAR(box->body()->mass(), c.mass, 1e-9);
    // The rows show what the body has, and the item's record keeps it.
    EXPECT_NEAR(row<mech::ItemSlider>(*popup, "density")->slider()->value(), c.density, 1e-9);
    // Density and mass depend on each other, so moving either slider has to move the other as
    // well.
    EXPECT_NEAR(row<mech::ItemSlider>(*popup, "mass")->slider()->value(), c.mass, 1e-9);
    // The item keeps a material of its own beside the body's; both have to agree after each edit
    // or a saved item would lose the change.
    ASSERT_TRUE(box->_material);
    EXPECT_NEAR(box->_material->density, c.density, 1e-9);
  }
  // Force analysis: on the item at once.
  auto* force = row<mech::ItemToggle>(*popup, "forceAnalysis");
  ASSERT_TRUE(force);
  force->toggle()->setSelected(true);
  EXPECT_TRUE(box->allowForceAnalysis());
  // Collision layers: the ticked set goes to the item.
  auto* layers = dynamic_cast<mech::HitLayerGroupList*>(popup->rows()[CommonMechanicPopup::LAYERS].get());
  ASSERT_TRUE(layers);
  // List indices count from 0 and layers from 1, so ticking 0 and 2 selects layers 1 and 3.
  layers->list()->setSelectedIndices({0, 2});
  EXPECT_EQ(box->getSelectedArr(), (std::vector<int>{1, 3}));
}

TEST_F(BodyPopupsTest, BindingShowsTheBodyAndWritesNothingBack) {
  auto box = PopupBox::make(100, 50, CommonMechanicPopup::kClassName);
  auto shell = put(box, 600, 600);
  // Set before the popup is opened and away from the usual state, so rows that merely showed their
  // defaults would fail.
  box->setAllowForceAnalysis(true);
  box->setSelectedArr({2, 4});
  // A copy, not the reference that mat returns; otherwise the comparison at the end would be the
  // material against itself.
  const auto before = mat(*box);
  const double mass = box->body()->mass();
  auto popup = popupFor<CommonMechanicPopup>(shell);
  auto* density = row<mech::ItemSlider>(*popup, "density");
  auto* massRow = row<mech::ItemSlider>(*popup, "mass");
  // The rows may differ from the body by a rounding of up to 0.005, but the body is compared far
  // more tightly below. A rounded slider value written back on opening would therefore be caught.
  EXPECT_NEAR(density->slider()->value(), before.density, 0.005);
  EXPECT_NEAR(massRow->slider()->value(), mass, 0.005);
  // The mass range covers 0.1 to 20 g/cm³ of this body.
  EXPECT_NEAR(massRow->slider()->minimum(), 5000 * 0.001 * 0.1, 1e-9);
  EXPECT_NEAR(massRow->slider()->maximum(), 5000 * 0.001 * 20, 1e-9);
  EXPECT_TRUE(row<mech::ItemToggle>(*popup, "forceAnalysis")->toggle()->isSelected());
  auto* layers = dynamic_cast<mech::HitLayerGroupList*>(popup->rows()[CommonMechanicPopup::LAYERS].get());
  EXPECT_EQ(layers->getSelectedArr(), (std::vector<int>{2, 4}));
  EXPECT_DOUBLE_EQ(mat(*box).density, before.density);
  EXPECT_DOUBLE_EQ(box->body()->mass(), mass);
  EXPECT_DOUBLE_EQ(mat(*box).dynamicFriction, before.dynamicFriction);
  EXPECT_EQ(box->getSelectedArr(), (std::vector<int>{2, 4}));
}

TEST_F(BodyPopupsTest, ResetPutsBackTheCreationValuesButNotLayersOrForceAnalysis) {
  for (bool official : {false, true}) {
    SCOPED_TRACE(official ? "official" : "common");
    auto box = PopupBox::make(100, 100, "");
    auto shell = put(box, 600, 600);
    // Copied before any edit, so the expected values cannot move with the item.
    const auto o = *box->originalVo();
    std::shared_ptr<mech::MechanicPopupBase> popup;
    if (official)
      popup = popupFor<OfficialMechanicPopup>(shell);
    else
      popup = popupFor<CommonMechanicPopup>(shell);
    // Density 3 on an area of 10000 makes the 30 g checked below, which proves the edits arrived
    // before Reset is pressed.
    row<mech::ItemSlider>(*popup, "density")->slider()->setValue(3);
    row<mech::ItemSlider>(*popup, "friction")->slider()->setValue(0.9);
    row<mech::ItemSlider>(*popup, "elasticity")->slider()->setValue(0.1);
    row<mech::ItemToggle>(*popup, "forceAnalysis")->toggle()->setSelected(true);
    ASSERT_NEAR(box->body()->mass(), 30, 1e-9);

    // Pressed through its event, as a tap would do.
    popup->resetButton()->dispatchEventWith(Event::TRIGGERED);
    EXPECT_NEAR(mat(*box).density, o.density, 1e-9);
    EXPECT_NEAR(mat(*box).dynamicFriction, o.dynamicFirction, 1e-9);
    EXPECT_NEAR(mat(*box).elasticity, o.elasticity, 1e-9);
    EXPECT_NEAR(box->body()->mass(), o.mass, 1e-6);
    // Reset has to bring back the rows too, not just the body, or the next slider move would start
    // from a stale value.
    EXPECT_NEAR(row<mech::ItemSlider>(*popup, "density")->slider()->value(), o.density, 0.005);
    EXPECT_NEAR(row<mech::ItemSlider>(*popup, "friction")->slider()->value(), o.dynamicFirction, 0.005);
    EXPECT_NEAR(row<mech::ItemSlider>(*popup, "mass")->slider()->value(), o.mass, 0.005);
    // Force analysis was switched on above and is not a material value, so Reset leaves it on.
    EXPECT_TRUE(box->allowForceAnalysis());
    EXPECT_EQ(box->defineMaterialSkin(), o.defineMaterialSkin);
  }
}

TEST_F(BodyPopupsTest, CopySendsTheBodyAndDeleteRemovesTheItemWithASnapshot) {
  auto box = PopupBox::make(100, 100, CommonMechanicPopup::kClassName);
  auto popup = popupFor<CommonMechanicPopup>(put(box, 600, 600));
  ASSERT_TRUE(popup->copyButton());
  popup->copyButton()->dispatchEventWith(Event::TRIGGERED);
  ASSERT_EQ(journal->names, (std::vector<std::string>{"copyBodyCommand"}));
  // The command carries the very body being edited, compared by pointer, and not a duplicate of
  // it.
  EXPECT_EQ(journal->bodies[0].object<platform::phys::Body>(), box->body());
  // Counted just before the deletion, because earlier steps may have taken snapshots; the deletion
  // has to add exactly one.
  const auto snapshots = recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND);
  popup->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(shellCount(), 0u);
  EXPECT_EQ(recorder->count(physics::AppStr::UNDO_RESTORE_COMMAND), snapshots + 1);

  // The delete-only popup: one Delete button, which does the same.
  auto other = PopupBox::make(80, 80, mech::SimpleMechanicPopup::kClassName);
  auto simple = popupFor<mech::SimpleMechanicPopup>(put(other, 700, 600));
  EXPECT_TRUE(simple->rows().empty());
  EXPECT_FALSE(simple->buttonRow());
  ASSERT_EQ(simple->numItems(), 1);
  // The button sits directly in the popup as its single child, without the row that holds the
  // buttons elsewhere.
  EXPECT_EQ(simple->getItemAt(0), simple->deleteButton());
  simple->deleteButton()->dispatchEventWith(Event::TRIGGERED);
  EXPECT_EQ(shellCount(), 0u);
}

TEST_F(BodyPopupsTest, TheCompoundPopupEditsAllBodiesTogether) {
  auto block = BlockWithHook::make();
  auto popup = popupFor<mech::CompoundMechanicPopup>(put(block, 600, 600));
  ASSERT_EQ(popup->editedBodies().size(), 2u);
  // 100 g over areas 10000 and 5000.
  row<mech::ItemSlider>(*popup, "mass")->slider()->setValue(100);
  // The total is shared by area: 10000 of 15000 gives the block 66.67 g, and 5000 of 15000 gives
  // the hook 33.33 g.
  EXPECT_NEAR(block->body()->mass(), 100.0 * 2 / 3, 1e-9);
  EXPECT_NEAR(block->hook->mass(), 100.0 / 3, 1e-9);
  // One density covers both bodies: 100 g over a combined area of 15000 is about 6.67.
  EXPECT_NEAR(row<mech::ItemSlider>(*popup, "density")->slider()->value(), 100 / 15000.0 / 0.001, 0.005);
  // A density gives each body its own area's mass; friction and elasticity reach both.
  row<mech::ItemSlider>(*popup, "density")->slider()->setValue(2);
  EXPECT_NEAR(block->body()->mass(), 20, 1e-9);
  EXPECT_NEAR(block->hook->mass(), 10, 1e-9);
  row<mech::ItemSlider>(*popup, "friction")->slider()->setValue(1.6);
  // Both bodies and all their shapes have to carry the new values. Friction 1.6 sets static to
  // half of it, 0.8, and leaves the density of 2 from the step before.
  for (auto& b : popup->editedBodies())
    for (auto& s : b->shapes()) {
      EXPECT_NEAR(s->material().density, 2, 1e-9);
      EXPECT_NEAR(s->material().dynamicFriction, 1.6, 1e-9);
      EXPECT_NEAR(s->material().staticFriction, 0.8, 1e-9);
    }
  // A mass whose density would fall below 0.01 stays as asked; the density is raised.
  row<mech::ItemSlider>(*popup, "mass")->slider()->setMinimum(0.01);
  row<mech::ItemSlider>(*popup, "mass")->slider()->setValue(0.03);
  // 0.03 g over an area of 15000 would need a density of 0.002, below the floor of 0.01. The mass
  // is therefore set apart from the density: the floor alone would give 0.15 g, yet the bodies
  // still have to total 0.03.
  EXPECT_NEAR(block->body()->mass() + block->hook->mass(), 0.03, 1e-9);
  EXPECT_NEAR(block->body()->shapes().front()->material().density, 0.01, 1e-12);

  // The switch shows the item it is opened on.
  row<mech::ItemToggle>(*popup, "forceAnalysis")->toggle()->setSelected(true);
  EXPECT_TRUE(block->allowForceAnalysis());
  auto other = BlockWithHook::make();
  // The same popup is moved to a second block while its switch is still on from the first; it has
  // to show the new item's own state, which is off.
  popup->setCurrentEquipmentShell(put(other, 900, 600));
  EXPECT_FALSE(row<mech::ItemToggle>(*popup, "forceAnalysis")->toggle()->isSelected());
}

TEST_F(BodyPopupsTest, ADrawnCircleOpensTheCommonPopup) {
  // What the shell's double tap asks of the bench (the tap itself is the
  // program check's business: the circle's picture needs the shipped atlases).
  auto circle = mech::Circle::create(0, 0, 50);
  auto shell = put(circle, 600, 600);
  // The shell travels as the notification's body, and the popup class is then chosen by the name
  // the item gives, which is why the factory registered in SetUp is needed.
  physics::PhysicsFacade::getInstance().sendNotification(physics::AppStr::SHOW_COMMON_PROPERTYSET,
                                                         platform::core::Body(shell));
  // One tick lets the opened callout settle before its content is read.
  tick(0);
  auto callout = mediator->callout();
  ASSERT_TRUE(callout);
  auto popup = std::dynamic_pointer_cast<CommonMechanicPopup>(callout->content());
  ASSERT_TRUE(popup);
  // The popup has to be bound to this circle's body, not just be of the right class.
  EXPECT_EQ(popup->editedBody(), circle->body());
  EXPECT_EQ(popup->rows().size(), std::size_t(CommonMechanicPopup::COUNT));
  // The count alone would accept empty slots, so each row is checked to exist.
  for (auto& r : popup->rows()) EXPECT_TRUE(r);
  // π·50² is about 7854; the tolerance of 1 allows for small differences in how the area is worked
  // out.
  EXPECT_NEAR(popup->area(), M_PI * 50 * 50, 1);
}

}  // namespace
}  // namespace popup_test
