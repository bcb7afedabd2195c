#include "platform/display/Application.h"

#include <chrono>
#include <thread>

#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"
#include "platform/display/FontTable.h"
#include "platform/render/ImageCodec.h"

namespace platform::display {

namespace {
// Real-time frames without vsync (headless) are held to about 60 a second.
constexpr double kRealTimeFrameMs = 1000.0 / 60.0;
}  // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)) {
  if (deterministic()) {
    clock_ = std::make_shared<core::ManualClock>();
  } else {
    clock_ = std::make_shared<core::SteadyClock>();
  }
  timers_ = std::make_shared<core::TimerQueue>(*clock_);
  auto& ctx = core::Context::current();
  ctx.put<core::Clock>(clock_);
  ctx.put<core::TimerQueue>(timers_);
  stage_ = Stage::create();
}

Application::~Application() {
  // Textures held by the tree must go before the context does.
  stage_->removeChildren(0, -1, true);
  painter_.reset();
  renderer_.reset();
  window_.reset();
}

bool Application::open(std::string* error) {
  FontTable::instance().configure(options_.appDir, options_.font);
  render::WindowOptions wo;
  wo.width = options_.windowWidth;
  wo.height = options_.windowHeight;
  wo.title = options_.title;
  wo.vsync = !deterministic();
  window_ = render::Window::open(wo, error);
  if (!window_) return false;
  renderer_ = std::make_unique<render::BatchRenderer>(window_->desktopCore());
  if (!renderer_->ok()) {
    if (error) *error = renderer_->error();
    return false;
  }
  painter_ = std::make_unique<Painter>(*renderer_);
  core::log::write("display: " + window_->description() + ", window " + std::to_string(window_->width()) +
                   "x" + std::to_string(window_->height()));
  fitStage();
  lastFrameMs_ = clock_->now();
  return true;
}

void Application::fitStage() {
  if (!window_) return;
  stage_->setStageSize(Stage::kLogicalWidth, Stage::logicalHeight(window_->width(), window_->height()));
}

void Application::handle(const render::InputEvent& e) {
  for (auto& h : eventHandlers_) core::guard("window event", [&] { h(e); });
  switch (e.type) {
    case render::InputEvent::Type::Quit:
      quit();
      break;
    case render::InputEvent::Type::Resized:
      fitStage();
      break;
    default:
      break;
  }
}

void Application::step() {
  auto started = std::chrono::steady_clock::now();
  if (window_) {
    render::InputEvent e;
    while (window_->pollEvent(e)) handle(e);
  }
  if (deterministic()) static_cast<core::ManualClock&>(*clock_).advance(options_.frameMs);
  double now = clock_->now();
  double elapsed = now - lastFrameMs_;
  lastFrameMs_ = now;
  timers_->update();
  // A copy of the list: handlers may add handlers.
  auto handlers = frameHandlers_;
  for (auto& h : handlers) core::guard("frame", [&] { (*h)(elapsed); });
  draw();
  if (window_) window_->swap();
  ++frameCount_;
  if (!deterministic()) {
    double spent =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (spent < kRealTimeFrameMs && window_ && window_->headless())
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kRealTimeFrameMs - spent));
  }
}

void Application::draw() {
  if (!window_ || !renderer_) return;
  renderer_->beginFrame(window_->drawableWidth(), window_->drawableHeight(), float(stage_->stageWidth()),
                        float(stage_->stageHeight()), stage_->color());
  painter_->begin();
  stage_->render(*painter_);
  renderer_->flush();
}

int Application::run() {
  while (!quitting_ && (options_.frames < 0 || frameCount_ < options_.frames)) step();
  if (!options_.screenshot.empty()) {
    std::string error;
    if (!saveScreenshot(options_.screenshot, &error))
      core::log::write("display: screenshot " + options_.screenshot + " failed: " + error);
  }
  return 0;
}

render::Pixels Application::capture() {
  draw();
  return renderer_ ? renderer_->readPixels() : render::Pixels();
}

bool Application::saveScreenshot(const std::string& path, std::string* error) {
  if (!renderer_) {
    if (error) *error = "no window";
    return false;
  }
  return render::ImageCodec::writePng(path, capture(), error);
}

}  // namespace platform::display
