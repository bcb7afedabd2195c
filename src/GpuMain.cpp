#include "GpuMain.h"

#include <cmath>
#include <filesystem>

#include "ClassTable.h"
#include "PhysicsMain.h"
#include "physics/PhysicsFacade.h"
#include "physics/command/PhysicsInitViewCommand.h"
#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/logging/Printer.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/HeaderView.h"
#include "physics/view/equipment/BenchElecComponents.h"
#include "physics/view/equipment/BenchFieldComponents.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/AppFolders.h"
#include "share/ShareMediator.h"
#include "stats/StatsMediator.h"

namespace physics {

using platform::display::Image;
using platform::display::Point;
using platform::display::Sprite;

namespace {
// The phones' bridges sit above the shell: the start-up step that registers
// them is told here how to make them.
void enterPhoneMediators() {
  PhysicsInitViewCommand::setPhoneMediators(
      {{ShareMediator::NAME, [] { return std::make_shared<ShareMediator>(); }},
       {StatsMediator::NAME, [] { return std::make_shared<StatsMediator>(); }}});
}

// The background picture, in the application folder.
constexpr const char* kMainBgPath = "assets/shell/main_bg.png";

std::shared_ptr<platform::display::Texture> loadMainBg() {
  auto path = platform::runtime::AppFolders::instance().app().resolve(kMainBgPath);
  if (!path || !std::filesystem::exists(*path)) {
    Printer::print("GpuMain", "background picture missing", kMainBgPath);
    return nullptr;
  }
  auto texture = platform::display::Texture::fromFile(path->string());
  if (texture) texture->setRepeat(true);
  return texture;
}
}  // namespace

GpuMain::GpuMain() {
  setName("gpuMain");
  contentContainer->setName("contentContainer");
}

std::shared_ptr<GpuMain> GpuMain::create(IRManager& resources) {
  auto main = std::shared_ptr<GpuMain>(new GpuMain());
  main->resources_ = &resources;
  std::weak_ptr<GpuMain> self = main;
  main->loadCompleteId_ =
      resources.addEventListener(PreLoadEvent::LOAD_COMPLETE, [self](const PreLoadEvent&) {
        if (auto me = self.lock()) me->init();
      });
  return main;
}

// The root does not unsubscribe as it goes: a context reset may already have
// destroyed the resource manager, and the subscription holds the root only
// weakly, so a late "loadComplete" finds nobody.
GpuMain::~GpuMain() = default;

void GpuMain::init() {
  if (initialised_) return;
  initialised_ = true;
  // The preload completes once; letting go of it now means the root never
  // reaches back into a resource manager that is gone before it.
  if (resources_ && loadCompleteId_)
    resources_->removeEventListener(PreLoadEvent::LOAD_COMPLETE, loadCompleteId_);
  loadCompleteId_ = 0;
  auto self = std::static_pointer_cast<GpuMain>(shared_from_this());

  // The header is built before any mediator exists; its mediator takes it
  // over during start-up.
  underLevelContainer->addChild(contentContainer);
  headerViewContainer = Sprite::create();
  headerViewContainer->setName("headerViewContainer");
  underLevelContainer->addChild(headerViewContainer);
  if (!headerView) headerView = HeaderView::create();
  if (headerView) headerViewContainer->addChild(headerView);

  registerCreatableClasses();
  enterPhoneMediators();
  auto& facade = PhysicsFacade::getInstance();
  facade.gpuMain = self;
  // The whole start-up sequence runs inside this send, before either layer
  // is on the stage.
  facade.sendNotification(AppStr::START_UP, self);
  if (startUpDone_) startUpDone_();

  if (auto main = facade.main.lock()) main->removeStartImg();
  tileBackground();
  // Views built inside the layers during start-up reach the stage only now.
  addChild(underLevelContainer);
  addChild(topLevelContainer);
  createCores();
}

std::vector<Point> GpuMain::tilePositions(double w, double h, int stageH) {
  std::vector<Point> positions;
  if (w <= kTileOverlap || h <= kTileOverlap || stageH <= 0) return positions;
  const int columns = static_cast<int>(std::ceil(AppStr::W / w));
  const int rows = static_cast<int>(std::ceil(stageH / h));
  positions.reserve(static_cast<std::size_t>(columns) * rows);
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) positions.push_back({i * (w - kTileOverlap), j * (h - kTileOverlap)});
  return positions;
}

void GpuMain::tileBackground() {
  // The tiles overlap, so their last column and row stop short of the
  // stage's right and bottom edges (2034 of 2048 units for 256-unit tiles);
  // the stage behind them takes the picture's base tone so no strip shows.
  if (AppStr::gpuStage()) AppStr::gpuStage()->setColor(kBackgroundTone);
  auto texture = loadMainBg();
  if (!texture) return;
  for (const Point& p : tilePositions(texture->width(), texture->height(), AppStr::H())) {
    auto tile = Image::create(texture);
    tile->setName("main_bg");
    tile->setX(p.x);
    tile->setY(p.y);
    tile->setTouchable(false);
    addChild(tile);
    tiles_.push_back(std::move(tile));
  }
}

void GpuMain::createCores() {
  const std::string& cateid = VersionData::getInstance().cateid();
  if (cateid != "1" && cateid != "6") return;
  auto bench = std::dynamic_pointer_cast<BodyMediator>(
      PhysicsFacade::getInstance().retrieveMediator(BodyMediator::NAME));
  JVX_elec = std::make_shared<electricity::Elect_Update>(
      std::make_shared<BenchElecComponents>(bench ? bench->view() : nullptr));
  std::weak_ptr<electricity::Elect_Update> core = JVX_elec;
  addEventListener(platform::display::Event::ENTER_FRAME, [core](platform::display::Event&) {
    if (auto c = core.lock()) c->step_enterFrame();
  });
  if (cateid == "6") {
    auto fieldBench = std::make_shared<BenchFieldComponents>();
    JVX_static_elec = std::make_shared<electricity::ElectricField_Update>(fieldBench);
    JVX_mag_field = std::make_shared<electricity::MagneticField_Update>(fieldBench);
  }
  // The magnetic core is asked for by name; its absence is silent.
  auto& registry = ClassRegister::getInstance();
  if (registry.has(ClassRole::Core, kMagCoreClass)) registry.create<void>(ClassRole::Core, kMagCoreClass);
}

}  // namespace physics
