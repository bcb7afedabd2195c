// Experiment files with hostile numbers, opened through the real bench with
// every apparatus class of the program, as "-p" opens them: the program
// neither crashes nor hangs, a record the engine cannot build is left out
// whole and counted in the notice, and the rest of the bench opens. The
// files are in tests/fixtures/experiments/hostile (written by the disabled
// test at the end, from the records below).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClassTable.h"
#include "mech/MechEngine.h"
#include "mech/base/MechanicsBase.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "mech/manager/tool/PolyToolManager.h"
#include "physics/PhysicsFacade.h"
#include "physics/command/ListenCommunicateCommand.h"
#include "physics/command/loadExperimentData/OpenExperimentDataCommand.h"
#include "physics/data/AppStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"
#include "platform/runtime/AppFolders.h"

namespace history_test {
namespace {

using physics::AppStr;
using physics::BenchScene;
using physics::ExperimentData;
using platform::core::Value;
namespace fs = std::filesystem;

constexpr const char* kLongBoard = "cn.com.mirelo.mech.view::LongBoard";
constexpr const char* kPulleyLongBoard = "cn.com.mirelo.mech.view::PulleyLongBoard";
constexpr const char* kLabTable = "cn.com.mirelo.mech.view::QxDesk";
constexpr const char* kLauncherBoard = "cn.com.mirelo.mech.view::LongBoardTM";
constexpr const char* kPolygon = "cn.com.mirelo.mech.base::MechanicsBase";

fs::path hostileFolder() {
  const char* source = std::getenv("LABBENCH_SOURCE_DIR");
  return fs::path(source ? source : ".") / "tests" / "fixtures" / "experiments" / "hostile";
}

class HostileExperimentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    storage = fs::path(::testing::TempDir()) /
              ("hostile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(storage);
    const char* app = std::getenv("LABBENCH_APP_DIR");
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(app ? app : "", storage.string()));
    auto& facade = physics::PhysicsFacade::getInstance();
    facade.registerProxy(std::make_shared<physics::PhysicsDataProxy>());
    stage = platform::display::Stage::create(2048, AppStr::H());
    AppStr::gpuStage() = stage.get();
    bench = physics::BodyView::create();
    stage->addChild(bench);
    facade.registerMediator(std::make_shared<physics::BodyMediator>(bench));
    physics::registerCreatableClasses();
    mech::InitPhysicsEngineCommand::run();
    physics::BodyMediator::leftOutPrompt() = [this](std::size_t n) { notices.push_back(n); };
  }
  void TearDown() override { platform::core::Context::current().reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->advanceTime(1000.0 / 60);
  }
  // The record of one item of the class, as this program saves it.
  Value savedRecord(const std::string& classType) {
    BenchScene::AddOptions options;
    options.footholdGlobalPoint = platform::display::Point{1024, 800};
    options.dragDistance = 0;
    options.isCreateNew = true;
    options.playSound = false;
    options.sendStats = false;
    BenchScene::addEquipmentShell(*bench, classType, options);
    const Value records = bench->getEquipmentShellDataArray();
    BenchScene::updateEquipmentContainer(*bench, Value::array());
    // The scene's own records (the world's settings) follow the apparatus.
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i]["classType"].toString() == classType) return records[i];
    return Value();
  }
  // Puts the records in a file and opens it as "-p" does.
  void openAsFile(const std::string& name, const Value& records) {
    ExperimentData d;
    d.name = "1425859200000";
    d.equipmentShellDataArray = records;
    fs::create_directories(storage);
    const fs::path file = storage / (name + ".noteVO");
    auto bytes = physics::PhysicsDataProxy::encode(d);
    ASSERT_TRUE(bytes) << name;
    ASSERT_TRUE(physics::PhysicsDataProxy::decode(*bytes)) << name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    physics::OpenExperimentDataCommand::failurePrompt() = [](const std::string& p) { ADD_FAILURE() << "not opened: " << p; };
    physics::ListenCommunicateCommand::readArguments({"-p", file.string()});
  }

 public:
  // The hostile benches: a good box beside each spoilt record.
  struct Hostile {
    std::string name;
    std::vector<std::string> classes;              // one record of each, saved by this program
    std::function<void(Value& records)> spoil;     // what the file does to them
    std::size_t leftOut;                           // the notice's count
  };
  static std::vector<Hostile> hostileBenches();

  fs::path storage;
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<physics::BodyView> bench;
  std::vector<std::size_t> notices;
};

// Sets every outline corner's y of the record far away (2^31) at one corner.
void oneCornerFarAway(Value& record) {
  const double far = 2147483648.0;
  if (record["_points"].isArray() && record["_points"].size()) {
    record["_points"][std::size_t(0)]["y"] = far;
  } else if (record["_geomPoly"].isObject() && record["_geomPoly"]["vecList"].size()) {
    record["_geomPoly"]["vecList"][std::size_t(0)]["y"] = far;
  } else {
    // An item built from its size: a point list of its own, one corner far.
    Value points = Value::array();
    for (auto [x, y] : {std::pair{-100.0, -10.0}, {100.0, -10.0}, {100.0, far}, {-100.0, 10.0}}) {
      Value p = Value::object();
      p["x"] = x;
      p["y"] = y;
      points.push(std::move(p));
    }
    record["_points"] = points;
  }
}

std::vector<HostileExperimentFilesTest::Hostile> HostileExperimentFilesTest::hostileBenches() {
  const auto farCornerOf = [](std::size_t i) { return [i](Value& r) { oneCornerFarAway(r[i]); }; };
  return {
      {"far-corner-long-board", {kLongBoard, kPolygon}, farCornerOf(0), 1},
      {"far-corner-pulley-long-board", {kPulleyLongBoard, kPolygon}, farCornerOf(0), 1},
      {"far-corner-lab-table", {kLabTable, kPolygon}, farCornerOf(0), 1},
      {"far-corner-launcher-board", {kLauncherBoard, kPolygon}, farCornerOf(0), 1},
      {"flat-outline-long-board", {kLongBoard, kPolygon},
       [](Value& r) {
         Value points = Value::array();
         for (double x : {-100.0, 0.0, 100.0, 50.0}) {
           Value p = Value::object();
           p["x"] = x;
           p["y"] = 0.0;
           points.push(std::move(p));
         }
         r[std::size_t(0)]["_points"] = points;
       },
       1},
      {"beyond-the-extent", {kPolygon, kPolygon},
       [](Value& r) {
         r[std::size_t(0)]["mech"]["x"] = 2 * mech::MechEngine::kExtent;
         r[std::size_t(0)]["_x"] = 2 * mech::MechEngine::kExtent;
       },
       1},
      {"three-broken-records", {kPolygon, kPolygon, kPolygon, kPolygon},
       [](Value& r) {
         r[std::size_t(0)]["_width"] = 1e300;
         r[std::size_t(1)]["classType"] = "cn.com.mirelo.mech.view::NoSuchThing";
         oneCornerFarAway(r[std::size_t(2)]);
       },
       3},
  };
}

TEST_F(HostileExperimentFilesTest, AnOutlineOrSizeTheEngineRefusesIsLeftOutWholeAndCounted) {
  for (const Hostile& h : hostileBenches()) {
    SCOPED_TRACE(h.name);
    Value records = Value::array();
    for (const auto& c : h.classes) {
      Value r = savedRecord(c);
      ASSERT_TRUE(r.isObject()) << c;
      records.push(r);
    }
    h.spoil(records);
    notices.clear();
    openAsFile(h.name, records);
    frames(5);
    EXPECT_EQ(notices, std::vector<std::size_t>{h.leftOut});
    EXPECT_EQ(bench->getEquipmentShellArray().size(), h.classes.size() - h.leftOut);
    // What is left is whole: every mechanics item has a body with shapes.
    for (auto& shell : bench->getEquipmentShellArray())
      if (auto m = std::dynamic_pointer_cast<mech::MechanicsBase>(shell->component()))
        EXPECT_TRUE(m->hasShapes()) << m->qualifiedClassName();
    // Saved and opened again, nothing more is left out.
    notices.clear();
    openAsFile(h.name + "-again", bench->getEquipmentShellDataArray());
    EXPECT_TRUE(notices.empty());
  }
}

TEST_F(HostileExperimentFilesTest, TheFixtureFilesOpenWithTheirItemsLeftOut) {
  for (const Hostile& h : hostileBenches()) {
    SCOPED_TRACE(h.name);
    const fs::path file = hostileFolder() / (h.name + ".noteVO");
    ASSERT_TRUE(fs::exists(file));
    notices.clear();
    physics::ListenCommunicateCommand::readArguments({"-p", file.string()});
    frames(3);
    EXPECT_EQ(notices, std::vector<std::size_t>{h.leftOut});
  }
}

// A body flung past the extent is stopped at its edge, so the bench saved
// then still opens whole.
TEST_F(HostileExperimentFilesTest, ABodyLeavingTheExtentIsHeldAtItsEdgeAndStillSaves) {
  openAsFile("one", Value::array({savedRecord(kPolygon)}));
  ASSERT_EQ(bench->getEquipmentShellArray().size(), 1u);
  auto item = std::dynamic_pointer_cast<mech::MechanicsBase>(bench->getEquipmentShellArray()[0]->component());
  ASSERT_TRUE(item && item->body());
  item->body()->setPosition({mech::MechEngine::kExtent - 10, -mech::MechEngine::kExtent + 10});
  item->body()->setVelocity({1e7, -1e7});
  frames(3);
  // Held at the edge; gravity may draw it back in a little since.
  const auto p = item->body()->position();
  EXPECT_LE(p.x, mech::MechEngine::kExtent);
  EXPECT_GT(p.x, mech::MechEngine::kExtent - 100);
  EXPECT_GE(p.y, -mech::MechEngine::kExtent);
  EXPECT_LT(p.y, -mech::MechEngine::kExtent + 100);
  EXPECT_LT(std::abs(item->body()->velocity().x), 1000);
  notices.clear();
  openAsFile("held", bench->getEquipmentShellDataArray());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(bench->getEquipmentShellArray().size(), 1u);
}

// Rewrites the hostile fixture files and their copies in the fuzz corpora;
// run by hand with --gtest_also_run_disabled_tests after changing a case.
TEST_F(HostileExperimentFilesTest, DISABLED_WriteFixtures) {
  const char* source = std::getenv("LABBENCH_SOURCE_DIR");
  ASSERT_TRUE(source);
  const fs::path corpora = fs::path(source) / "tests" / "fuzz" / "corpus";
  fs::create_directories(hostileFolder());
  for (const Hostile& h : hostileBenches()) {
    Value records = Value::array();
    for (const auto& c : h.classes) records.push(savedRecord(c));
    h.spoil(records);
    ExperimentData d;
    d.name = "1425859200000";
    d.title = h.name;
    d.equipmentShellDataArray = records;
    auto bytes = *physics::PhysicsDataProxy::encode(d);
    for (const fs::path& file : {hostileFolder() / (h.name + ".noteVO"),
                                 corpora / "amf3_decode" / ("hostile-" + h.name),
                                 corpora / "experiment_file" / ("hostile-" + h.name)}) {
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
}

}  // namespace
}  // namespace history_test
