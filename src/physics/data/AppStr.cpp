#include "physics/data/AppStr.h"

namespace physics {

platform::core::Value& AppStr::threeLoginObj() {
  static platform::core::Value v = [] {
    platform::core::Value o = platform::core::Value::object();
    o["isLogin"] = false;
    o["showLoading"] = false;
    return o;
  }();
  return v;
}

int AppStr::heightFor(int nativeWidth, int nativeHeight) {
  if (nativeWidth <= 0) return H;
  return static_cast<int>(static_cast<long long>(W) * nativeHeight / nativeWidth);
}

void AppStr::reset() {
  H = 1536;
  HEADER_VIEW_HEIGHT = 112;
  NOTE_FONT_NAME.clear();
  IS_LOGIN_BY_OTHER = false;
  threeLoginObj()["isLogin"] = false;
  threeLoginObj()["showLoading"] = false;
  gpuStage = nullptr;
  nativeStage = nullptr;
}

}  // namespace physics
