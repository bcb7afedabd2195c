#pragma once
// PlatformLogin: the state of a login through a social platform. The sharing
// bridge of the phones (share/ShareMediator, "ShareMediator") runs the login;
// the header and the account commands read and end it through here, so that
// the shell needs nothing of the bridge. The state is the platform id of the
// login under way or done (held in the Context) and the two flags of
// AppStr::threeLoginObj ("isLogin": a login runs, "showLoading": its waiting
// prompt shows).

#include <string>

namespace physics {

struct PlatformLogin {
  // The name the sharing bridge's mediator is registered under; it exists
  // on the phones only.
  static constexpr const char* BRIDGE = "ShareMediator";

  // The platform id of the login under way or done (0 at start).
  static int platformId();
  static void setPlatformId(int id);
  // Ends the waiting of a login when both flags are set: clears them and
  // hides the prompt.
  static void hideLoading();
  // True while a login runs (from its button to its end).
  static bool running();
  // Ends a login: clears both flags and hides the waiting prompt.
  static void end();
  // Ends a login that failed: the waiting prompt makes way for the failure
  // prompt `text` (the "login_failed" text when empty).
  static void fail(const std::string& text = {});
};

}  // namespace physics
