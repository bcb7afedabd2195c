#pragma once
// QXCallout: the callout the bench opens its panels in. It has the look the
// program's callout factory gives every callout, but it is placed against
// its origin once, when it opens, and then stays there: a panel opened on a
// body that falls or slides in the running world does not chase the body.

#include <memory>

#include "platform/ui/Callout.h"

namespace physics {

class QXCallout : public platform::ui::Callout {
 public:
  // Opens `content` pointing at `origin` on the origin's stage; null when
  // the origin is on no stage.
  static std::shared_ptr<QXCallout> show(std::shared_ptr<platform::display::DisplayObject> content,
                                         std::shared_ptr<platform::display::DisplayObject> origin);

 protected:
  explicit QXCallout(const platform::ui::CalloutParams& params);
};

}  // namespace physics
