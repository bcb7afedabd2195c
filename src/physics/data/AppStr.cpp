/*
 * Keeps the shared screen and login values in one slot of the current Context. Each accessor looks
 * that slot up again and returns a reference, so writing through it changes the value for all
 * readers.
 */
#include "physics/data/AppStr.h"

#include "platform/core/Context.h"

namespace physics {

namespace {
struct AppStrSlot {
  int height = 1536;
  double headerViewHeight = 112;
  std::string noteFontName;
  bool isLoginByOther = false;
  // Both flags exist from the start, so readers find false rather than a missing member.
  platform::core::Value threeLoginObj = [] {
    platform::core::Value o = platform::core::Value::object();
    o["isLogin"] = false;
    o["showLoading"] = false;
    return o;
  }();
  platform::display::Stage* gpuStage = nullptr;
  platform::display::NativeStage* nativeStage = nullptr;
};
AppStrSlot& slot() { return platform::core::Context::current().instance<AppStrSlot>(); }
}  // namespace

int& AppStr::H() { return slot().height; }
double& AppStr::HEADER_VIEW_HEIGHT() { return slot().headerViewHeight; }
std::string& AppStr::NOTE_FONT_NAME() { return slot().noteFontName; }
bool& AppStr::IS_LOGIN_BY_OTHER() { return slot().isLoginByOther; }
platform::core::Value& AppStr::threeLoginObj() { return slot().threeLoginObj; }
platform::display::Stage*& AppStr::gpuStage() { return slot().gpuStage; }
platform::display::NativeStage*& AppStr::nativeStage() { return slot().nativeStage; }

// A 1366 × 768 stage gives 2048 × 768 / 1366 = 1151.4, so 1151. Multiplying first keeps the
// precision, and long long keeps the product from overflowing. A width of zero or less returns the
// current height, which avoids the division.
int AppStr::heightFor(int nativeWidth, int nativeHeight) {
  if (nativeWidth <= 0) return H();
  return static_cast<int>(static_cast<long long>(W) * nativeHeight / nativeWidth);
}

}  // namespace physics
