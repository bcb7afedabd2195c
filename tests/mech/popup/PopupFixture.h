#pragma once
// The bench fixture with what the property popups need: the built
// application folder (skin file, language texts), the main atlas from the
// built pictures, the row types registered, the mechanics world running
// behind the bench with the bench mediator over it, and a journal of the
// notifications popups send. `TestPopup` lists one row of each kind and
// keeps every "change" it hears.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/EmbeddedAssets.h"
#include "mech/base/MechanicPopupBase.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/event/GroupListEvent.h"
#include "mech/body/Box.h"
#include "mech/popup/BodyRowRecords.h"
#include "mech/popup/ItemSlider.h"
#include "mech/popup/ItemToggle.h"
#include "mech/popup/PopupRowClasses.h"
#include "physics/PhysicsBridge.h"
#include "physics/bench_ops/BenchOpsFixture.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/runtime/AppFolders.h"

namespace popup_test {

using platform::core::Value;
using platform::display::Event;
using platform::display::TouchPhase;

constexpr const char* kSlider = "cn.com.mirelo.mech.view.popup::ItemSlider";
constexpr const char* kToggle = "cn.com.mirelo.mech.view.popup::ItemToggle";
constexpr const char* kRotation = "cn.com.mirelo.mech.view.popup::ItemStRotation";
constexpr const char* kTestPopup = "cn.com.mirelo.test::TestPopup";

inline Value sliderRecord(const std::string& label, double min, double max, double value, double step,
                          const std::string& unit) {
  Value r = Value::object();
  r["itemType"] = kSlider;
  r["textLeft"] = label;
  r["textRight"] = unit;
  r["slider"]["min"] = min;
  r["slider"]["max"] = max;
  r["slider"]["value"] = value;
  r["slider"]["step"] = step;
  return r;
}
inline Value toggleRecord(const std::string& label, bool on) {
  Value r = Value::object();
  r["itemType"] = kToggle;
  r["info"] = label;
  r["def"] = on;
  return r;
}
inline Value rotationRecord(const std::string& label, int direction, bool enabled) {
  Value r = Value::object();
  r["itemType"] = kRotation;
  r["info"] = label;
  r["slider"]["springRotation"] = direction;
  r["slider"]["def"] = enabled;
  return r;
}

// The slider or switch row of a popup whose label is the language text of
// `key`, as a Row; null when there is none.
template <class Row>
Row* rowLabelled(const mech::MechanicPopupBase& popup, const std::string& key) {
  const std::string text = mech::BodyRowRecords::text(key);
  for (auto& r : popup.rows()) {
    if (auto* s = dynamic_cast<mech::ItemSlider*>(r.get()); s && s->left()->text() == text)
      return dynamic_cast<Row*>(r.get());
    if (auto* t = dynamic_cast<mech::ItemToggle*>(r.get()); t && t->label()->text() == text)
      return dynamic_cast<Row*>(r.get());
  }
  return nullptr;
}

// A popup of a density slider, a force-analysis switch and a rotation row.
class TestPopup : public mech::MechanicPopupBase {
 public:
  static inline bool withCopy = false, deleteOnly = false, withUnknown = false;
  std::vector<Value> heard;
  std::vector<bool> handChangeSeen;
  int resets = 0;

  using MechanicPopupBase::createView;
  using MechanicPopupBase::dp;
  using MechanicPopupBase::firstDraw;
  using MechanicPopupBase::setBodyDensity;
  using MechanicPopupBase::setElasticity;
  using MechanicPopupBase::update;
  // Runs inside the next "change": a reload from a row event's handler.
  std::function<void()> onNextChange;

 protected:
  friend class mech::MechanicPopupBase;
  TestPopup() = default;
  void init() override {
    dp = {sliderRecord("密度", 0.1, 20, 1, 0.1, "g/cm³"), toggleRecord("受力分析", false),
          rotationRecord("弹簧方向", -1, true)};
    if (deleteOnly) dp.clear();
    if (withUnknown) {
      Value unknown = Value::object();
      unknown["itemType"] = "cn.com.mirelo.mech.view.popup::NoSuchRow";
      dp.insert(dp.begin() + 1, unknown);
    }
    isAdd_copyBtn = withCopy;
    onlyDelbtn = deleteOnly;
    MechanicPopupBase::init();
  }
  void sliderChange(Event& e) override {
    heard.push_back(e.data().value());
    handChangeSeen.push_back(handChanging());
    if (auto f = std::move(onNextChange)) {
      onNextChange = nullptr;
      f();
    }
  }
  void resetClick(Event* e) override {
    ++resets;
    MechanicPopupBase::resetClick(e);
  }
};

// Every notification the popups send that the test looks at.
class Journal : public platform::mvc::Mediator {
 public:
  Journal() : Mediator("popupJournal") {}
  std::vector<std::string> listNotificationInterests() const override {
    return {"copyBodyCommand", physics::AppStr::DEL_ONE_EQUIPMENT};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    names.push_back(n.getName());
    types.push_back(n.getType());
    bodies.push_back(n.getBody());
  }
  std::vector<std::string> names, types;
  std::vector<platform::core::Body> bodies;
};

class PopupFixture : public bench_ops_test::BenchOpsFixture {
 protected:
  void SetUp() override {
    BenchOpsFixture::SetUp();
    TestPopup::withCopy = false;
    TestPopup::deleteOnly = false;
    TestPopup::withUnknown = false;
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(app) << "LABBENCH_APP_DIR is not set";
    appDir = app;
    platform::runtime::AppFolders::instance().init(appDir, ::testing::TempDir());
    auto manager = std::make_shared<physics::RManagerImpl>();
    platform::core::Context::current().put<physics::IRManager>(manager);
    manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                             physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                             *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1"));
    mech::PopupRowClasses::registerAll();
    physics::ClassRegister::getInstance().add<physics::IPropertySet>(
        physics::ClassRole::PropertyPanel, kTestPopup, [] {
          return std::static_pointer_cast<physics::IPropertySet>(mech::MechanicPopupBase::make<TestPopup>());
        });

    physics::AppStr::gpuStage() = stage.get();
    physics::PhysicsBridge::setBench(bench, bench->equipmentContainer);
    mech::InitPhysicsEngineCommand::run();
    mediator = std::make_shared<physics::BodyMediator>(bench);
    physics::PhysicsFacade::getInstance().registerMediator(mediator);
    journal = std::make_shared<Journal>();
    physics::PhysicsFacade::getInstance().registerMediator(journal);
  }
  void TearDown() override {
    physics::AppStr::gpuStage() = nullptr;
    BenchOpsFixture::TearDown();
  }

  // A TestPopup on the stage, its rows aligned.
  std::shared_ptr<TestPopup> popupOnStage() {
    auto popup = mech::MechanicPopupBase::make<TestPopup>();
    stage->addChild(popup);
    tick(0);
    popup->validate();
    return popup;
  }
  // The centre of an object in stage units.
  platform::display::Point centre(const platform::display::DisplayObject& o) const {
    auto b = o.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void tapOn(const platform::display::DisplayObject& o) {
    auto c = centre(o);
    tap(c.x, c.y);
  }
  // An apparatus put on the bench as a new item at (x, y); its shell.
  std::shared_ptr<physics::EquipmentShell> putNew(const std::shared_ptr<experimentalApparatus::EABase>& item,
                                                  double x, double y) {
    physics::BenchScene::AddOptions o;
    o.footholdGlobalPoint = platform::display::Point{x, y};
    o.isCreateNew = true;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, item, o);
    tick(0);
    return shell;
  }
  // Row `row` of the popup reports `data` as its own event of `type` would.
  static void report(const mech::MechanicPopupBase& popup, std::size_t row, const char* type, Value data) {
    auto* o = dynamic_cast<platform::display::DisplayObject*>(popup.rows()[row].get());
    ASSERT_TRUE(o && o->parent());
    mech::GroupListEvent e(type, false, platform::core::Body(std::move(data)));
    o->parent()->dispatchEvent(e);
  }

  std::string appDir;
  std::shared_ptr<physics::BodyMediator> mediator;
  std::shared_ptr<Journal> journal;
};

}  // namespace popup_test
