#include "physics/command/url_request_command/AccountCommand.h"

#include "physics/command/url_request_command/URLRequestResultsTheJudgmentCommand.h"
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

}  // namespace physics
