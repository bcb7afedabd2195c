// Opening the list of saved experiments when the user has saved many: each
// file holds a bench of 20 boxes with a five-step history and its picture
// (307 × 230, as a save makes it). Prints the time the list takes to open,
// the heap it holds while open beyond what was held before, the pictures
// it holds, and the same after scrolling to the end. Exits 0 either way.
//   SDL_VIDEODRIVER=offscreen LABBENCH_APP_DIR=build/app build/bench/experiment_list [saves]

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/frame/FrameFixture.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/popup_view/MyExperimentPopup.h"
#include "platform/runtime/AppFolders.h"

namespace {

using platform::core::Value;

class Bench : public FrameFixture {
 public:
  Bench() { SetUp(); }
  ~Bench() override { TearDown(); }
  void TestBody() override {}
  using FrameFixture::storageDir;
};

double heapMiB() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks + m.hblkhd) / (1 << 20);
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::size_t picturesHeld(const physics::MyExperimentPopup& list) {
  std::size_t n = 0;
  for (const auto& row : list.rows()) n += row->picture() ? 1 : 0;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int kSaves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1500;
  Bench bench;
  physics::UserData::setInstance(physics::UserData::guest());
  physics::UserData::setLogin(true);
  auto proxy = std::make_shared<physics::PhysicsDataProxy>();
  physics::PhysicsFacade::getInstance().registerProxy(proxy);

  physics::ExperimentData d;
  d.date = "2015-3-9";
  d.bitmapWidth = 307;
  d.bitmapHeight = 230;
  d.bitmapDataByteArray.resize(std::size_t(d.bitmapWidth) * d.bitmapHeight * 4);
  for (std::size_t i = 0; i < d.bitmapDataByteArray.size(); ++i)
    d.bitmapDataByteArray[i] = std::uint8_t(i * 7);
  Value scene = Value::array();
  for (int i = 0; i < 20; ++i) {
    Value box = Value::object();
    box["classType"] = "cn.com.mirelo.mech.view::Box";
    box["x"] = 100.0 + i * 30;
    box["y"] = 400.0;
    box["width"] = 40;
    box["height"] = 40;
    scene.push(std::move(box));
  }
  d.equipmentShellDataArray = scene;
  for (int s = 0; s < 5; ++s) d.undoArray.push_back(scene);
  const auto& storage = platform::runtime::AppFolders::instance().storage();
  for (int i = 0; i < kSaves; ++i) {
    d.name = std::to_string(1000000 + i);
    d.title = "experiment " + std::to_string(i);
    d.content = "notes of experiment " + std::to_string(i);
    auto bytes = physics::PhysicsDataProxy::encode(d);
    if (!bytes || !storage.write("0/" + d.name + ".noteVO", *bytes)) {
      std::printf("the saves could not be written\n");
      return 0;
    }
  }
  d = physics::ExperimentData();

  malloc_trim(0);
  const double before = heapMiB();
  const auto start = std::chrono::steady_clock::now();
  auto list = physics::MyExperimentPopup::create();
  list->loginView();
  list->addToDisplayList();
  const double openMs = msSince(start);
  const double held = heapMiB() - before;
  std::printf("saves                %d\n", kSaves);
  std::printf("rows                 %zu\n", list->rows().size());
  std::printf("open_ms              %.0f  (goal: under 1000)\n", openMs);
  std::printf("held_open_mib        %.1f  (goal: under 100)\n", held);
  std::printf("pictures_open        %zu\n", picturesHeld(*list));
  list->bodyScrollContainer->setVerticalScrollPosition(
      list->bodyScrollContainer->maxVerticalScrollPosition());
  std::printf("held_scrolled_mib    %.1f\n", heapMiB() - before);
  std::printf("pictures_scrolled    %zu\n", picturesHeld(*list));
  list->removeFromDisplayList();
  return 0;
}
