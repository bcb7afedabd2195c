/*
 * Logs a user in with the identity that a social platform supplied. Execute puts up a long waiting
 * prompt, asks the installed platform source for its id, turns that into the server's platform
 * name and posts it with the product id and the user information. A reply with a profile marks the
 * session as a platform login, announces it and starts the merge; other outcomes go to
 * PlatformLogin, which closes the attempt.
 */
#include "physics/command/url_request_command/AppLoginCommand.h"

#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/model/Locale.h"
#include "physics/model/PlatformLogin.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/core/Context.h"

namespace physics {

using platform::core::Value;

namespace {
struct PlatformSource {
  std::function<int()> source;
};
// One slot per Context, so the installed source belongs to the current Context and not to the
// process.
PlatformSource& platformSource() { return platform::core::Context::current().instance<PlatformSource>(); }
// The platform authorisation waits at most this long for the server.
constexpr double kWaitMs = 99999;
}  // namespace

void AppLoginCommand::setPlatformSource(std::function<int()> source) {
  platformSource().source = std::move(source);
}

int AppLoginCommand::platformId() {
  auto& s = platformSource().source;
  // With no source installed the id is 0, which platformName turns into "qq" through its default
  // case.
  return s ? s() : 0;
}

std::string AppLoginCommand::platformName(int id) {
  switch (id) {
    case 1:
      return "weibo";
    case 22:
    case 23:
      return "weixin";
    case 10:
      return "facebook";
    case 11:
      return "twitter";
    default:
      return "qq";
  }
}

void AppLoginCommand::execute(const platform::mvc::Notification& note) {
  body_ = note.getBody().value();
  AlertViewCommand::popUpPrompts("正在读取信息，请勿操作...", kWaitMs, AlertIconAssets::loading());
  auto proxy = requests();
  if (!proxy) return;
  Value request = Value::object();
  request["softid"] = VersionData::getInstance().cateid();
  request["platform"] = platformName(platformId());
  request["uinfo"] = body_["uinfo"];
  // Captured by the reply callback, which sends its notifications through the command and may run
  // after execute has returned.
  auto me = self<AppLoginCommand>();
  proxy->appLogin(
      request,
      [me](const Value& reply) {
        if (!hasData(reply)) {
          // A refusal ends the wait at once instead of leaving the spinner up.
          const int code = reply["errcode"].toInt();
          // A reply with neither profile nor error code passes an empty text, so there is no
          // message to look up for code 0.
          PlatformLogin::fail(code != 0 ? Locale::getInstance().getErrorCode(code) : std::string());
          return;
        }
        const Value& data = reply["data"];
        // Set before the announcement, so a listener that reads the flag finds it already true.
        AppStr::IS_LOGIN_BY_OTHER() = true;
        me->sendNotification(AppStr::LOGIN_SUCCESSFULLY, data);
        Value merge = Value::object();
        merge["email"] = data["email"];
        merge["userid"] = data["userid"];
        me->sendNotification(AppStr::USER_DATA_MERGE_COMMAND, merge);
      },
      [](const std::string&) { PlatformLogin::end(); });
}

}  // namespace physics
