#pragma once
// IRubberBandEnd: what a band anchor uses of a rubber-band end (a hook):
// the anchor that holds its band (named on both ends of a band), the anchor
// that captured this end, and the step that names an anchor on both ends.

#include <memory>

namespace mech {

class HockBase;

class IRubberBandEnd {
 public:
  virtual ~IRubberBandEnd() = default;
  // The anchor holding the band; null when none.
  virtual std::shared_ptr<HockBase> linkOne() const = 0;
  // Sets or clears linkOne of this end only.
  virtual void setLinkOne(const std::shared_ptr<HockBase>& hook) = 0;
  // Names the hook in linkOne of both ends of the band.
  virtual void linkHock(const std::shared_ptr<HockBase>& hook) = 0;
  // The anchor that captured this end.
  virtual void setTar(const std::shared_ptr<HockBase>& hook) = 0;
};

}  // namespace mech
