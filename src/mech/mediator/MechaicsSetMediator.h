#pragma once
// MechaicsSetMediator ("mechaicsSetMediator"): shows the world settings panel
// in a callout at the header's settings button and keeps its controls in step with
// the world when a switch changes from elsewhere (a restored scene, a key,
// the eye menu). The panel is made on first need and kept.

#include <memory>

#include "mech/bench/MechanicsSetView.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/Callout.h"

namespace mech {

class MechaicsSetMediator : public platform::mvc::Mediator {
 public:
  static constexpr const char* NAME = "mechaicsSetMediator";
  MechaicsSetMediator();

  // Shows the panel in a callout pointing at origin (a display object on the
  // stage) until "closeSetting", a touch outside it or another show.
  void show(const std::shared_ptr<platform::display::DisplayObject>& origin);
  // True while the panel is shown.
  bool isShown() const;
  // The panel, made when first asked for.
  const std::shared_ptr<MechanicsSetView>& panel();

  std::vector<std::string> listNotificationInterests() const override;
  void handleNotification(const platform::mvc::Notification& note) override;

 private:
  void close();
  std::shared_ptr<MechanicsSetView> panel_;
  std::shared_ptr<platform::ui::Callout> callout_;
};

}  // namespace mech
