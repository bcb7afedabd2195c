#pragma once
// RuntimeServices: the runtime's replaceable services in one place, each
// made on first use with its desktop implementation; a test puts a fake in
// with the setter before the code under test runs. update() is the frame
// loop's one call per frame: it moves along every service that has been
// made (HTTP, sound, invocations, sensor, dialogs, programs, extensions).

#include <memory>

#include "platform/runtime/Accelerometer.h"
#include "platform/runtime/AnalyticsExtension.h"
#include "platform/runtime/DebugTextField.h"
#include "platform/runtime/DeviceToolkit.h"
#include "platform/runtime/FileDialog.h"
#include "platform/runtime/ProcessLauncher.h"
#include "platform/runtime/ShareKit.h"
#include "platform/runtime/UrlOpener.h"

namespace platform::runtime {

class RuntimeServices {
 public:
  static RuntimeServices& instance();

  UrlOpener& urlOpener();
  FileDialog& fileDialog();
  ShareKit& shareKit();
  AnalyticsExtension& analytics();
  DeviceToolkit& deviceToolkit();
  ProcessLauncher& processLauncher();
  DebugTextField& debugTextField();
  // The device's accelerometer, or null on a machine without one.
  Accelerometer* accelerometer();

  void setUrlOpener(std::unique_ptr<UrlOpener> s) { urlOpener_ = std::move(s); }
  void setFileDialog(std::unique_ptr<FileDialog> s) { fileDialog_ = std::move(s); }
  void setShareKit(std::unique_ptr<ShareKit> s) { shareKit_ = std::move(s); }
  void setAnalytics(std::unique_ptr<AnalyticsExtension> s) { analytics_ = std::move(s); }
  void setDeviceToolkit(std::unique_ptr<DeviceToolkit> s) { deviceToolkit_ = std::move(s); }
  void setProcessLauncher(std::unique_ptr<ProcessLauncher> s) { processLauncher_ = std::move(s); }
  // Null: the machine has no accelerometer.
  void setAccelerometer(std::unique_ptr<Accelerometer> s) {
    accelerometer_ = std::move(s);
    accelerometerLooked_ = true;
  }

  // Once per frame.
  void update();

 private:
  std::unique_ptr<UrlOpener> urlOpener_;
  std::unique_ptr<FileDialog> fileDialog_;
  std::unique_ptr<ShareKit> shareKit_;
  std::unique_ptr<AnalyticsExtension> analytics_;
  std::unique_ptr<DeviceToolkit> deviceToolkit_;
  std::unique_ptr<ProcessLauncher> processLauncher_;
  std::unique_ptr<DebugTextField> debugTextField_;
  std::unique_ptr<Accelerometer> accelerometer_;
  bool accelerometerLooked_ = false;
};

}  // namespace platform::runtime
