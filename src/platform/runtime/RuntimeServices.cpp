/*
 * Two kinds of service meet here: those owned through this class's pointers, which a getter fills
 * when it finds them null, and HttpClient, SoundEngine and Invocation, which are looked up in the
 * current context. A setter that runs before the getter fills the same pointer, so the desktop
 * version is then not built. References from the getters last only until a setter replaces the
 * service.
 */
#include "platform/runtime/RuntimeServices.h"

#include "platform/core/Context.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/DesktopFileDialog.h"
#include "platform/runtime/DesktopShareKit.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/Invocation.h"
#include "platform/runtime/SdlAccelerometer.h"
#include "platform/runtime/SoundEngine.h"

namespace platform::runtime {

RuntimeServices& RuntimeServices::instance() { return core::Context::current().instance<RuntimeServices>(); }

UrlOpener& RuntimeServices::urlOpener() {
  if (!urlOpener_) urlOpener_ = std::make_unique<SdlUrlOpener>();
  return *urlOpener_;
}

FileDialog& RuntimeServices::fileDialog() {
  if (!fileDialog_) fileDialog_ = std::make_unique<DesktopFileDialog>();
  return *fileDialog_;
}

ShareKit& RuntimeServices::shareKit() {
  // The storage folder is asked for only when the desktop kit is built; with a fake already set,
  // AppFolders is not touched here.
  if (!shareKit_) shareKit_ = std::make_unique<DesktopShareKit>(AppFolders::instance().storage());
  return *shareKit_;
}

AnalyticsExtension& RuntimeServices::analytics() {
  if (!analytics_) analytics_ = std::make_unique<DesktopAnalyticsExtension>();
  return *analytics_;
}

DeviceToolkit& RuntimeServices::deviceToolkit() {
  if (!deviceToolkit_) deviceToolkit_ = std::make_unique<DesktopDeviceToolkit>();
  return *deviceToolkit_;
}

ProcessLauncher& RuntimeServices::processLauncher() {
  if (!processLauncher_) processLauncher_ = std::make_unique<DesktopProcessLauncher>();
  return *processLauncher_;
}

DebugTextField& RuntimeServices::debugTextField() {
  if (!debugTextField_) debugTextField_ = std::make_unique<DebugTextField>();
  return *debugTextField_;
}

Accelerometer* RuntimeServices::accelerometer() {
  // A null pointer alone could mean "not looked yet" or "none found"; the flag tells them apart,
  // so a failed open() is not repeated on each call.
  if (!accelerometerLooked_) {
    accelerometer_ = SdlAccelerometer::open();
    accelerometerLooked_ = true;
  }
  return accelerometer_.get();
}

void RuntimeServices::update() {
  core::Context& context = core::Context::current();
  if (auto* http = context.find<HttpClient>()) http->poll();
  if (auto* sound = context.find<SoundEngine>()) sound->update();
  if (auto* invocation = context.find<Invocation>()) invocation->update();
  // The pointers are tested directly because going through the getters would create each service,
  // and accelerometer() would start the sensor search, merely because a frame passed.
  if (accelerometer_) accelerometer_->update();
  if (fileDialog_) fileDialog_->update();
  if (processLauncher_) processLauncher_->update();
  if (shareKit_) shareKit_->update();
  if (analytics_) analytics_->update();
}

}  // namespace platform::runtime
