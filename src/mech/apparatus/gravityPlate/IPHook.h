#pragma once
// IPHook: A hook of the centre-of-gravity plate: an invisible 30 × 30 hook joined
// at its centre, taking every kind of hook; not saved by itself.

#include <memory>

#include "mech/hook/PictureHook.h"

namespace mech {

class IPHook : public PictureHook {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.plasticplate::IPHook";
  static std::shared_ptr<IPHook> create();

  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "IPHook"; }

 protected:
  explicit IPHook();
};

}  // namespace mech
