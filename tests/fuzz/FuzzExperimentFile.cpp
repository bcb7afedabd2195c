// Fuzz target: an experiment file opened through the real bench, as "-p",
// the experiment list and undo open one: the file is decoded, its bench and
// the states of its history are rebuilt with every apparatus class of the
// program in the running world, a few frames run, and the bench is saved and
// opened again. Besides a crash or a sanitizer report, a fault is a saved
// bench that does not open whole (what is saved must always open).
//
// The seeds are benches this program saved (every catalogue item, a few to a
// file) and the hostile files of tests/fixtures/experiments/hostile; they are
// written by running the target with LB_FUZZ_WRITE_SEEDS=FOLDER (see
// make-seeds.py).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ClassTable.h"
#include "mech/MechEngine.h"
#include "mech/command/InitPhysicsEngineCommand.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/manager/RManager.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/catalogue/EquipmentCatalogue.h"
#include "physics/view/equipment/BenchScene.h"
#include "physics/view/equipment/BodyView.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/runtime/AppFolders.h"

namespace {

using physics::BenchScene;
using physics::ExperimentData;
using physics::PhysicsDataProxy;
using platform::core::Value;

// Frames run after each rebuild: enough for a body to move and its record
// to change, few enough for thousands of inputs.
constexpr int kFrames = 3;
// History states rebuilt from one file (undo shows each).
constexpr std::size_t kHistoryStates = 2;

struct Bench {
  std::shared_ptr<platform::display::Stage> stage;
  std::shared_ptr<physics::BodyView> view;

  Bench() {
    platform::core::Context::current().reset();
    // The apparatus pictures come from the app folder when one is given.
    if (const char* app = std::getenv("LABBENCH_APP_DIR"))
      (void)platform::runtime::AppFolders::instance()
          .init(app, (std::filesystem::temp_directory_path() / "lb_fuzz_experiment_file").string())
          .ok();
    stage = platform::display::Stage::create(2048, physics::AppStr::H());
    physics::AppStr::gpuStage() = stage.get();
    view = physics::BodyView::create();
    stage->addChild(view);
    physics::PhysicsFacade::getInstance().registerMediator(std::make_shared<physics::BodyMediator>(view));
    physics::registerCreatableClasses();
    mech::InitPhysicsEngineCommand::run();
    loadPictures();
  }

  // The program's pictures, loaded at once as the start-up's preload does
  // over its first frames (apparatus build their parts from them).
  static void loadPictures() {
    auto* manager =
        dynamic_cast<physics::RManagerImpl*>(platform::core::Context::current().find<physics::IRManager>());
    if (!manager) manager = dynamic_cast<physics::RManagerImpl*>(&physics::RManager::getInstance());
    if (!manager) return;
    manager->startPreload();
    for (int i = 0; i < 100000 && !manager->preloadComplete(); ++i) manager->pumpPreload();
  }

  std::size_t open(const Value& records) {
    const std::size_t leftOut = BenchScene::updateEquipmentContainer(*view, records);
    for (int i = 0; i < kFrames; ++i) stage->advanceTime(1000.0 / 60);
    return leftOut;
  }
  Value save() const { return view->getEquipmentShellDataArray(); }
};

Bench& bench() {
  static Bench* b = new Bench();  // kept to the end: the world outlives every input
  return *b;
}

// A saved bench, encoded and decoded as a file is, opens with nothing left out.
void reopenWhole(const Value& saved) {
  ExperimentData record;
  record.name = "1";
  record.equipmentShellDataArray = saved;
  auto bytes = PhysicsDataProxy::encode(record);
  if (!bytes) {
    std::fprintf(stderr, "fuzz_experiment_file: a saved bench could not be encoded\n");
    std::abort();
  }
  auto again = PhysicsDataProxy::decode(*bytes);
  if (!again) {
    std::fprintf(stderr, "fuzz_experiment_file: a saved bench could not be decoded\n");
    std::abort();
  }
  if (std::size_t leftOut = bench().open(again->equipmentShellDataArray); leftOut != 0) {
    std::fprintf(stderr, "fuzz_experiment_file: a saved bench reopened with %zu items left out\n", leftOut);
    std::abort();
  }
}

void writeSeed(const std::filesystem::path& folder, const std::string& name, const Value& records) {
  ExperimentData record;
  record.name = "1425859200000";
  record.title = name;
  record.equipmentShellDataArray = records;
  record.undoArray = {records};
  auto bytes = PhysicsDataProxy::encode(record);
  if (!bytes) return;
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

// Every catalogue item put on the bench as the toolbox puts it, a few to a
// seed, saved after a few frames.
void writeSeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> classes;
  auto catalogue = physics::EquipmentCatalogue::builtIn();
  for (auto node : catalogue->select_nodes("//*[@definitionName]")) {
    const std::string name = node.node().attribute("definitionName").value();
    if (!name.empty() && std::find(classes.begin(), classes.end(), name) == classes.end()) classes.push_back(name);
  }
  constexpr std::size_t kPerSeed = 6;
  for (std::size_t first = 0; first < classes.size(); first += kPerSeed) {
    bench().open(Value::array());
    for (std::size_t i = first; i < classes.size() && i < first + kPerSeed; ++i) {
      BenchScene::AddOptions options;
      options.footholdGlobalPoint = platform::display::Point{300.0 + 280.0 * double(i - first), 500};
      options.dragDistance = 0;
      options.isCreateNew = true;
      options.playSound = false;
      options.sendStats = false;
      BenchScene::addEquipmentShell(*bench().view, classes[i], options);
    }
    for (int f = 0; f < kFrames; ++f) bench().stage->advanceTime(1000.0 / 60);
    char name[32];
    std::snprintf(name, sizeof name, "catalogue-%02zu", first / kPerSeed);
    writeSeed(folder, name, bench().save());
  }
  bench().open(Value::array());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool seeded = [] {
    if (const char* folder = std::getenv("LB_FUZZ_WRITE_SEEDS")) {
      writeSeeds(folder);
      std::exit(0);
    }
    return true;
  }();
  (void)seeded;
  auto record = PhysicsDataProxy::decode(std::vector<std::uint8_t>(data, data + size));
  if (!record) return 0;
  bench().open(record->equipmentShellDataArray);
  reopenWhole(bench().save());
  for (std::size_t i = 0; i < record->undoArray.size() && i < kHistoryStates; ++i) {
    bench().open(record->undoArray[record->undoArray.size() - 1 - i]);
    reopenWhole(bench().save());
  }
  bench().open(Value::array());
  return 0;
}
