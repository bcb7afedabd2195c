/*
 * Gives the account commands their shared steps: finding the proxies, judging a reply and handling
 * the waiting prompt. The proxies are looked up at each call and may be null when not registered,
 * so callers must check them.
 */
#include "physics/command/url_request_command/AccountCommand.h"

#include "physics/command/url_request_command/URLRequestResultsTheJudgmentCommand.h"
#include "physics/model/Locale.h"
#include "physics/view/alert/AlertIconAssets.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/mvc/Facade.h"

namespace physics {

std::shared_ptr<URLRequestProxy> AccountCommand::requests() const {
  return facade().retrieveProxy<URLRequestProxy>(URLRequestProxy::NAME);
}

std::shared_ptr<UserDataProxy> AccountCommand::users() const {
  return facade().retrieveProxy<UserDataProxy>(UserDataProxy::NAME);
}

int AccountCommand::judge(const platform::core::Value& reply, const URLRequestProxy::Complete& then) {
  return URLRequestResultsTheJudgmentCommand().resultsTheJudgment(reply, then);
}

// The prompt must be the current alert and have a parent, and its body must be the spinner, itself
// attached to a parent. A prompt that shows another body, or one already removed, does not count
// as waiting.
bool AccountCommand::waiting() {
  auto prompt = AlertViewCommand::promptsAlertView();
  const auto spinner = AlertIconAssets::loading();
  return AlertViewCommand::alertViewAbstract() == prompt && prompt->parent() &&
         prompt->bodyDisplayObject() == spinner && spinner->parent();
}

void AccountCommand::promptFailure(const std::string& why) {
  auto& locale = Locale::getInstance();
  // Called without an argument, `why` is the unreadable-reply marker, so this branch is the
  // default one.
  if (URLRequestProxy::unreadable(why))
    AlertViewCommand::popUpPrompts(locale.getErrorCode(-1), 1000, AlertIconAssets::failureFace());
  else
    AlertViewCommand::popUpPrompts(locale.getProperty("net_error"), 1000);
}

}  // namespace physics
