/*
 * Builds the addresses together from the settings on first use and keeps them in the context, so a
 * changed setting shows only after reset().
 */
#include "physics/data/UrlPathStr.h"

#include "platform/core/Context.h"
#include "platform/core/Settings.h"

namespace physics {

namespace {
// "host//" becomes "host", so appending a path that begins with "/" gives a single slash.
std::string withoutTrailingSlash(std::string s) {
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}
struct Slot {
  std::unique_ptr<UrlPathStr> paths;
};
}  // namespace

UrlPathStr::UrlPathStr() {
  const auto& settings = platform::core::Settings::instance();
  prefix = withoutTrailingSlash(settings.get("accountServer"));
  LOGIN_URL = prefix + "/userapp/userv1/login";
  REGISTER_URL = prefix + "/userapp/userv1/register";
  AUTO_LOGIN_URL = prefix + "/userapp/userv1/autologin";
  GET_INFO_URL = prefix + "/userapp/userv1/getinfo";
  CHANGE_PASSWORD_URL = prefix + "/userapp/userv1/changepwd";
  CHANGE_EDITUSER_URL = prefix + "/userapp/userv1/edituser";
  MERGE_UER_URL = prefix + "/userapp/autohbuser/autotb";
  APP_LOGIN = prefix + "/userapp/api/applogin";
  SEND_FEED_BACK_URL = prefix + "/userapp/feedback/doform";
  SYNCHRONOUS_DATA_URL = prefix + "/userapp/userv1/syncdata";
  AD_PIC_URL = settings.get("advertServer");
  const std::string forum = withoutTrailingSlash(settings.get("forumServer"));
  // Without a forum host the address stays empty, whereas the account addresses above become bare
  // paths when the prefix is empty; offline() tells that case.
  FORGOT_PASSWORD =
      forum.empty() ? std::string() : forum + "/member.php?mod=logging&action=login&viewlostpw=1";
}

const UrlPathStr& UrlPathStr::getInstance() {
  auto& slot = platform::core::Context::current().instance<Slot>();
  if (!slot.paths) slot.paths.reset(new UrlPathStr());
  return *slot.paths;
}

// This destroys the object, so references taken earlier from getInstance() must not be used
// afterwards.
void UrlPathStr::reset() { platform::core::Context::current().instance<Slot>().paths.reset(); }

}  // namespace physics
