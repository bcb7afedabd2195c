#pragma once
// PopupRowClasses: enters the popup row types in the class registry's
// popup-row role, by the qualified names that row records give as
// `itemType`; the popups make their rows from there.

namespace mech {

class PopupRowClasses {
 public:
  // Again is harmless.
  static void registerAll();
};

}  // namespace mech
