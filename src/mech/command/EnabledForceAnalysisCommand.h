#pragma once
// EnabledForceAnalysisCommand ("enabelForceAnalysis"): a body sets the global
// force-analysis switch to its truth value; none toggles it.

#include "platform/mvc/Command.h"

namespace mech {

class EnabledForceAnalysisCommand : public platform::mvc::SimpleCommand {
 public:
  void execute(const platform::mvc::Notification& note) override;
};

}  // namespace mech
