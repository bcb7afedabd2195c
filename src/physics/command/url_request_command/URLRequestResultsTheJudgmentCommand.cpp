/*
 * Sorts a reply by its `ret` code, so that callers handle accepted replies only and the common
 * refusals get the same prompts everywhere.
 */
#include "physics/command/url_request_command/URLRequestResultsTheJudgmentCommand.h"

#include "physics/data/AppStr.h"
#include "physics/view/alert/AlertViewCommand.h"

namespace physics {

using platform::core::Value;

int URLRequestResultsTheJudgmentCommand::resultsTheJudgment(
    const Value& reply, const std::function<void(const Value&)>& callback) {
  const Value& ret = reply["ret"];
  // A `ret` given as text matches no verdict.
  if (!ret.isNumber()) return -1;
  // Compared as a double, so 2.5 or 7 matches no branch: neither the callback nor a prompt runs.
  const double code = ret.toNumber();
  auto prompt = [](const char* text) { AlertViewCommand::popUpPrompts(text, 1000); };
  if (code == 0) {
    if (callback) callback(reply);
  } else if (code == 1) {
    prompt("参数错误");
  } else if (code == 2) {
    prompt("频率受限");
  } else if (code == 3) {
    // Logging out starts the guest login with its own prompt; prompting afterwards lets this
    // message stand over it.
    sendNotification(AppStr::LOGIN_OUT);
    prompt("您的帐号在别的地方登录，请重新登录。");
  } else if (code == 4) {
    prompt("非法请求");
  } else if (code == 5) {
    prompt("服务器内部错误");
  }
  return ret.toInt();
}

}  // namespace physics
