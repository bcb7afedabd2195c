#pragma once
// DeviceToolkit: the Android device toolkit's network check, for the
// prompts that warn about a missing connection.

namespace platform::runtime {

class DeviceToolkit {
 public:
  virtual ~DeviceToolkit() = default;
  virtual bool isNetworkConnected() = 0;
};

// On a desktop: connected, unless the check finds no network interface up
// besides the loopback one. A check that cannot run counts as connected.
class DesktopDeviceToolkit final : public DeviceToolkit {
 public:
  bool isNetworkConnected() override;
};

// For tests: answers `connected` and counts the checks.
class RecordingDeviceToolkit final : public DeviceToolkit {
 public:
  bool isNetworkConnected() override {
    ++checks;
    return connected;
  }
  bool connected = true;
  int checks = 0;
};

}  // namespace platform::runtime
