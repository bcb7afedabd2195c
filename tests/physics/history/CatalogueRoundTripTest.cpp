// A paused bench holding every apparatus of the catalogue gives back every
// record equal when it is saved and opened again, and when a change to it is
// undone: the caliper keeps its outline, the spring scale its display kind.
// So does each apparatus after the world has run a second, and a scale with
// hooked pieces hanging from it.

#include <cmath>
#include <set>

#include "../startup/StartUpFixture.h"
#include "mech/apparatus/aluminumBlock/AluminumHook.h"
#include "mech/apparatus/aluminumBlock/FiftyLvblock.h"
#include "mech/apparatus/hookWood/HookWood.h"
#include "mech/apparatus/springScale/SpringTension.h"
#include "mech/hook/SpringHook.h"
#include "mech/hook/WoodGou.h"
#include "mech/model/MechStr.h"
#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/JsonUtil.h"
#include "platform/mvc/Facade.h"

namespace {

using physics::AppStr;
using platform::core::Value;

class CatalogueRoundTripTest : public StartUpFixture {
 protected:
  platform::mvc::Facade& bus() { return platform::mvc::Facade::current(); }
  // The record of each apparatus by its id (records without one by place).
  static std::map<std::string, Value> byId(const Value& scene) {
    std::map<std::string, Value> out;
    for (std::size_t i = 0; i < scene.size(); ++i) {
      const Value& r = scene[i];
      out[r["id"].isString() ? r["id"].asString() : "#" + std::to_string(i)] = r;
    }
    return out;
  }
  // Where two values differ, as paths of keys and places; numbers within
  // `slack` of each other count as equal.
  static void diff(const std::string& at, const Value& a, const Value& b, std::vector<std::string>& out,
                   double slack = 0) {
    if (a == b) return;
    if (slack > 0 && a.isNumber() && b.isNumber() && std::abs(a.toNumber() - b.toNumber()) <= slack) return;
    if (a.isObject() && b.isObject()) {
      std::set<std::string> keys;
      for (const auto& k : a.keys()) keys.insert(k);
      for (const auto& k : b.keys()) keys.insert(k);
      for (const auto& k : keys) diff(at + "." + k, a[k], b[k], out, slack);
    } else if (a.isArray() && b.isArray() && a.size() == b.size()) {
      for (std::size_t i = 0; i < a.size(); ++i) diff(at + "[" + std::to_string(i) + "]", a[i], b[i], out, slack);
    } else {
      out.push_back(at + ": " + platform::core::jsonutil::stringify(a) + " / " +
                    platform::core::jsonutil::stringify(b));
    }
  }
  // Each record that differs, by class and the path of what differs.
  static std::vector<std::string> differences(const Value& before, const Value& after, double slack = 0) {
    std::vector<std::string> out;
    const auto a = byId(before), b = byId(after);
    for (const auto& [id, r] : a) {
      const std::string cls = r["classType"].isString() ? r["classType"].asString() : "?";
      auto it = b.find(id);
      if (it == b.end()) {
        out.push_back(cls + ": gone");
        continue;
      }
      diff(cls, r, it->second, out, slack);
    }
    if (b.size() != a.size())
      out.push_back(std::to_string(b.size()) + " records against " + std::to_string(a.size()));
    return out;
  }
  // The bench's apparatus of one class (the first), or null.
  template <class T>
  std::shared_ptr<T> first(physics::BodyMediator& bench) {
    for (const auto& child : bench.view()->equipmentContainer->children())
      if (auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(child))
        if (auto item = std::dynamic_pointer_cast<T>(shell->component())) return item;
    return nullptr;
  }
  static physics::BenchScene::AddOptions at(double x, double y) {
    physics::BenchScene::AddOptions options;
    options.footholdGlobalPoint = physics::BenchScene::Point{x, y};
    options.dragDistance = 10;
    options.isCreateNew = true;
    options.playSound = false;
    return options;
  }
  // Frames of the running world, a second in all.
  void runASecond() {
    bus().sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, Value(true));
    for (int frame = 0; frame < 60; ++frame) {
      advance(1000.0 / 60);
      stage->advanceTime(1000.0 / 60);
    }
    bus().sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, Value(false));
    // A paused frame, as before any tap on save: every view follows its body.
    advance(1000.0 / 60);
    stage->advanceTime(1000.0 / 60);
  }
  // What differs once the bench is saved under `title` and opened again,
  // and, with `undo`, once a change to the opened bench is undone, each
  // named by `what`.
  std::vector<std::string> saveOpenAndUndo(physics::BodyMediator& bench, physics::PhysicsDataProxy& proxy,
                                           const std::string& title, const std::string& what, bool undo) {
    std::vector<std::string> out;
    bench.recordSnapshot();
    const Value saved = bench.getEquipmentShellDataArray();
    Value form = Value::object();
    form["titleString"] = title;
    bus().sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, form);
    advance(16);
    std::shared_ptr<physics::ExperimentData> file;
    for (auto& listed : proxy.getExperimentDataVector(physics::UserData::getInstance()->userid))
      if (listed && listed->title == title) file = listed;
    if (!file) return {what + ": not saved"};
    bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
    bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, file);
    const Value opened = bench.getEquipmentShellDataArray();
    // A place a part keeps in its owner's frame goes through the world's
    // frame and back: its last bits may move.
    constexpr double kRoundOff = 1e-9;
    for (auto& d : differences(saved, opened, kRoundOff)) out.push_back(what + " opened: " + d);
    if (!undo || !bench.addEquipmentShell("cn.com.mirelo.mech.view::Box", at(1000, 1300))) return out;
    bench.recordSnapshot();
    bus().sendNotification(AppStr::UNDO_RESTORE_COMMAND, {}, AppStr::UNDO);
    for (auto& d : differences(opened, bench.getEquipmentShellDataArray(), kRoundOff))
      out.push_back(what + " undone: " + d);
    return out;
  }
};

TEST_F(CatalogueRoundTripTest, EveryItemComesBackEqualFromItsFileAndFromUndo) {
  startUp();
  auto bench = bus().retrieveMediator<physics::BodyMediator>(physics::BodyMediator::NAME);
  auto proxy = bus().retrieveProxy<physics::PhysicsDataProxy>(physics::PhysicsDataProxy::NAME);
  ASSERT_TRUE(bench && proxy);
  bus().sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, Value(false));

  const int placed = addEveryCatalogueItem(*bench);
  ASSERT_GT(placed, 50);
  // The user's choices that only the record keeps: the spring scale reads in grams.
  int scales = 0;
  for (const auto& child : bench->view()->equipmentContainer->children())
    if (auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(child))
      if (auto scale = std::dynamic_pointer_cast<mech::SpringTension>(shell->component())) {
        scale->setShowNorG(1);
        ++scales;
      }
  ASSERT_GT(scales, 0);
  bench->recordSnapshot();
  const Value saved = bench->getEquipmentShellDataArray();

  Value form = Value::object();
  form["titleString"] = "every item";
  bus().sendNotification(AppStr::SAVE_EXPERIMENT_COMMAND, form);
  advance(16);
  auto listed = proxy->getExperimentDataVector(physics::UserData::getInstance()->userid);
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0]);
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  bus().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND, listed[0]);
  const Value opened = bench->getEquipmentShellDataArray();
  EXPECT_EQ(differences(saved, opened), std::vector<std::string>{}) << "saved and opened";
  // Saved again, the opened bench gives the same records once more.
  EXPECT_EQ(differences(opened, bench->getEquipmentShellDataArray()), std::vector<std::string>{});

  // A change, then undo: the bench as opened.
  physics::BenchScene::AddOptions one;
  one.footholdGlobalPoint = physics::BenchScene::Point{1000, 1300};
  one.dragDistance = 10;
  one.isCreateNew = true;
  ASSERT_TRUE(bench->addEquipmentShell("cn.com.mirelo.mech.view::Box", one));
  bench->recordSnapshot();
  bus().sendNotification(AppStr::UNDO_RESTORE_COMMAND, {}, AppStr::UNDO);
  EXPECT_EQ(differences(opened, bench->getEquipmentShellDataArray()), std::vector<std::string>{}) << "undone";
}

TEST_F(CatalogueRoundTripTest, EachItemAndAHungScaleComeBackEqualAfterTheWorldHasRun) {
  startUp();
  auto bench = bus().retrieveMediator<physics::BodyMediator>(physics::BodyMediator::NAME);
  auto proxy = bus().retrieveProxy<physics::PhysicsDataProxy>(physics::PhysicsDataProxy::NAME);
  ASSERT_TRUE(bench && proxy);
  // One item on a bench at a time: what it does in a second is its own.
  std::vector<std::string> differ;
  int run = 0;
  auto catalogue = physics::PhysicsDataProxy::EXPERIMENT_XML();
  for (auto item : catalogue->child("root").child("menu").children()) {
    const std::string cls = item.attribute("definitionName").value();
    bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
    bus().sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, Value(false));
    if (!bench->addEquipmentShell(cls, at(700, 600))) continue;
    runASecond();
    for (auto& d : saveOpenAndUndo(*bench, *proxy, "run " + std::to_string(++run), cls, false)) differ.push_back(d);
  }
  EXPECT_GT(run, 50);

  // Two scales, one holding the large block, one the wooden block on its top hook.
  bus().sendNotification(AppStr::NEW_PROJECT_NOTIFICATION);
  bus().sendNotification(mech::MechStr::PLAY_OR_PAUSE_COMMAND, Value(false));
  for (double x : {500.0, 1300.0}) ASSERT_TRUE(bench->addEquipmentShell(mech::SpringTension::kClassName, at(x, 500)));
  ASSERT_TRUE(bench->addEquipmentShell(mech::FiftyLvblock::kClassName, at(300, 1000)));
  ASSERT_TRUE(bench->addEquipmentShell(mech::HookWood::kClassName, at(1100, 1000)));
  std::vector<std::shared_ptr<mech::SpringTension>> scales;
  for (const auto& child : bench->view()->equipmentContainer->children())
    if (auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(child))
      if (auto scale = std::dynamic_pointer_cast<mech::SpringTension>(shell->component())) scales.push_back(scale);
  auto block = first<mech::FiftyLvblock>(*bench);
  auto wood = first<mech::HookWood>(*bench);
  ASSERT_TRUE(scales.size() == 2 && block && wood);
  wood->setIsTop(true);
  const auto hang = [](const mech::HockBase& host, const mech::MechanicsBase& piece, const mech::HockBase& hook) {
    const auto d = host.body()->position() + platform::phys::Vec2{0, 10} - hook.body()->position();
    for (auto& b : piece.allBody())
      if (b) b->setPosition(b->position() + d);
  };
  hang(*scales[0]->gou, *block, *block->gou);
  hang(*scales[1]->gou, *wood, *wood->gou);
  runASecond();
  ASSERT_TRUE(scales[0]->hookJoined() && scales[1]->hookJoined());
  for (auto& d : saveOpenAndUndo(*bench, *proxy, "hung", "hung scales", true)) differ.push_back(d);
  for (const auto& child : bench->view()->equipmentContainer->children())
    if (auto shell = std::dynamic_pointer_cast<physics::EquipmentShell>(child))
      if (auto scale = std::dynamic_pointer_cast<mech::SpringTension>(shell->component()))
        EXPECT_TRUE(scale->hookJoined()) << "back hanging after the undo";
  EXPECT_EQ(differ, std::vector<std::string>{});
}

}  // namespace
