// The material row: one "change" per tap carrying the tapped preset, no
// selection left behind, silent reloads, alignment without a label of its
// own, and the common popup applying a preset to a body in one step.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "mech/command/RegisterProxyManager.h"
#include "mech/command/SetMaterialProxy.h"
#include "mech/popup/CommonMechanicPopup.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/MaterialList.h"
#include "mech/popup/ViewConfigProxy.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/ThermalTextureStr.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/phys/Shape.h"

namespace popup_test {
namespace {

using mech::MaterialList;
using mech::SetMaterialVo;

// Keeps the material notifications the popup sends.
class MaterialJournal : public platform::mvc::Mediator {
 public:
  MaterialJournal() : Mediator("materialJournal") {}
  std::vector<std::string> listNotificationInterests() const override { return {"equipmentMaterialCommand"}; }
  void handleNotification(const platform::mvc::Notification& n) override {
    types.push_back(n.getType());
    bodies.push_back(n.getBody().object<platform::phys::Body>());
  }
  std::vector<std::string> types;
  std::vector<std::shared_ptr<platform::phys::Body>> bodies;
};

class MaterialRowTest : public PopupFixture {
 protected:
  // The shipped presets in a row on a holder that keeps what it hears.
  std::shared_ptr<MaterialList> rowOnStage() {
    holder = platform::display::Sprite::create();
    stage->addChild(holder);
    holder->addEventListener(Event::CHANGE, [this](Event& e) {
      auto vo = e.data().object<SetMaterialVo>();
      heard.push_back(vo ? vo->name : "?");
    });
    auto row = MaterialList::create();
    Value record = Value::object();
    Value list = Value::array();
    for (auto& vo : mech::ViewConfigProxy().getSetMeaterialListData()) list.push(MaterialList::toRecord(vo));
    record["data"] = list;
    row->setData(record);
    holder->addChild(platform::display::Quad::create(1200, 10, 0));
    holder->addChild(row);
    // What the popup's alignment does: the strip takes its holder's width.
    row->setLeftWidth(0);
    row->list()->validate();
    return row;
  }
  std::shared_ptr<platform::display::Sprite> holder;
  std::vector<std::string> heard;
};

TEST_F(MaterialRowTest, EachTapSendsThePresetOnceAndLeavesNoSelection) {
  auto row = rowOnStage();
  ASSERT_EQ(row->list()->dataProvider().size(), 4u);
  auto glass = row->list()->itemRenderer(2);
  ASSERT_TRUE(glass);
  tapOn(*glass);
  EXPECT_EQ(heard, (std::vector<std::string>{"玻璃"}));
  EXPECT_EQ(row->list()->selectedIndex(), -1);
  tapOn(*glass);
  EXPECT_EQ(heard, (std::vector<std::string>{"玻璃", "玻璃"}));
  // The presets stand side by side, each under its own picture and name.
  auto wood = row->list()->itemRenderer(0);
  EXPECT_LT(wood->getBounds(nullptr).right(), row->list()->itemRenderer(1)->getBounds(nullptr).x);

  // A reload says nothing; the row aligns with a label width of 0.
  row->setData(Value::object());
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_DOUBLE_EQ(row->leftWidth(), 0);
  EXPECT_TRUE(row->needAlign());
}

TEST_F(MaterialRowTest, TheWoodPresetSetsTheWholeMaterialInOneStep) {
  auto journalM = std::make_shared<MaterialJournal>();
  physics::PhysicsFacade::getInstance().registerMediator(journalM);
  auto box = mech::Box::create(0, 0, 100, 100);  // area 10000
  physics::BenchScene::AddOptions o;
  o.footholdGlobalPoint = platform::display::Point{600, 600};
  o.isCreateNew = true;
  auto shell = physics::BenchScene::addEquipmentShell(*bench, box, o);
  auto popup = mech::CommonMechanicPopup::create();
  stage->addChild(popup);
  tick(0);
  popup->setCurrentEquipmentShell(shell);
  popup->validate();
  auto* materials = dynamic_cast<MaterialList*>(popup->rows()[mech::CommonMechanicPopup::MATERIAL].get());
  ASSERT_TRUE(materials);
  ASSERT_EQ(materials->list()->dataProvider().size(), 4u);
  // The row stretches to the popup's width.
  EXPECT_GE(materials->list()->width(), popup->rows()[1]->popView().width() - 1);

  tapOn(*materials->list()->itemRenderer(0));
  for (auto& s : box->body()->shapes()) {
    EXPECT_NEAR(s->material().density, 0.7, 1e-9);
    EXPECT_NEAR(s->material().dynamicFriction, 0.2, 1e-9);
    EXPECT_NEAR(s->material().staticFriction, 0.1, 1e-9);
    EXPECT_NEAR(s->material().elasticity, 0.4, 1e-9);
  }
  EXPECT_NEAR(box->body()->mass(), 7, 1e-9);
  ASSERT_EQ(journalM->types, (std::vector<std::string>{"woodMaterial"}));
  EXPECT_EQ(journalM->bodies[0], box->body());
  // The rows show all four values.
  auto value = [&](int i) {
    return static_cast<mech::ItemSlider*>(popup->rows()[i].get())->slider()->value();
  };
  EXPECT_NEAR(value(mech::CommonMechanicPopup::DENSITY), 0.7, 1e-9);
  EXPECT_NEAR(value(mech::CommonMechanicPopup::MASS), 7, 1e-9);
  EXPECT_NEAR(value(mech::CommonMechanicPopup::FRICTION), 0.2, 1e-9);
  EXPECT_NEAR(value(mech::CommonMechanicPopup::ELASTICITY), 0.4, 1e-9);
}

// The material-texture proxy is registered with the mechanics proxies and
// reads its own atlas; a name that atlas lacks (or no atlas) gives nothing.
TEST_F(MaterialRowTest, MaterialTextureProxyReadsItsAtlasByName) {
  mech::RegisterProxyManager();
  auto proxy = physics::PhysicsFacade::getInstance().retrieveProxy<mech::SetMaterialProxy>("setMaterialProxy");
  ASSERT_TRUE(proxy);
  EXPECT_FALSE(proxy->getTexture("Rotate_up")) << "no material atlas is loaded yet";

  auto* manager = dynamic_cast<physics::RManagerImpl*>(platform::core::Context::current().find<physics::IRManager>());
  ASSERT_TRUE(manager->addTextureAtlas(physics::ThermalTextureStr::SET_MATERIAL_TEXTURE,
                                       physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                                       *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  auto texture = proxy->getTexture("Rotate_up");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture, manager->getTexture(physics::ThermalTextureStr::SET_MATERIAL_TEXTURE, "Rotate_up"));
  EXPECT_FALSE(proxy->getTexture("noSuchMaterial"));
  // Registering again keeps the one proxy.
  mech::RegisterProxyManager();
  EXPECT_EQ(physics::PhysicsFacade::getInstance().retrieveProxy<mech::SetMaterialProxy>("setMaterialProxy"), proxy);
}

}  // namespace
}  // namespace popup_test
