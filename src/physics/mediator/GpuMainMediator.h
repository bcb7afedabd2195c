#pragma once
// GpuMainMediator: the mediator over the GPU root. It owns the screen
// navigator inside GpuMain's content container, makes each screen (and its
// mediator) the first time it is asked for, keeps it for the life of the
// program and switches between screens with a 0.4 s slide. Registering it
// shows the bench screen, which is what creates the bench.

#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/Mediator.h"
#include "platform/ui/ScreenNavigator.h"

namespace physics {

class GpuRoot;

class GpuMainMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "GpuMainMediator";
  // Screen ids, also the notifications that show them.
  static constexpr const char* COME_BODY_SCREEN = "COME_BODY_SCREEN";
  static constexpr const char* COME_ELEC_SCHEMATIC = "COME_ELEC_SCHEMATIC";
  // How long a screen change slides (s).
  static constexpr double kSlideSeconds = 0.4;
  // How long the bench adds apparatus silently after it is shown again (ms).
  static constexpr double kReshowQuietMs = 20;
  // True for kReshowQuietMs after a repeated "COME_BODY_SCREEN". Held in the
  // Context, so a reset clears it.
  static bool& temp_flag_is_qieshangcheng();

  explicit GpuMainMediator(std::shared_ptr<GpuRoot> view);

  // The GPU root it stands over.
  const std::shared_ptr<GpuRoot>& view() const { return view_; }
  const std::shared_ptr<platform::ui::ScreenNavigator>& screenNavigator() const { return screenNavigator_; }

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;
  void onRegister() override;

 private:
  void comeBodyScreen();
  void comeElecSchematic();

  std::shared_ptr<GpuRoot> view_;
  std::shared_ptr<platform::ui::ScreenNavigator> screenNavigator_;
};

}  // namespace physics
