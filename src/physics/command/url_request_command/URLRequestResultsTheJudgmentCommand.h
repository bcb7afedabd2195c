#pragma once
// URLRequestResultsTheJudgmentCommand: judges a server reply by its `ret`
// code: 0 hands it to the caller's callback; 1, 2, 4 and 5 prompt the
// server's verdict for 1000 ms; 3 (the account logged in elsewhere) sends
// "LOGIN_OUT" and then prompts. Made per reply by the command that got it.

#include <functional>

#include "platform/core/Value.h"
#include "platform/mvc/Command.h"

namespace physics {

class URLRequestResultsTheJudgmentCommand : public platform::mvc::SimpleCommand {
 public:
  // The reply's `ret` as a number (-1 when the reply or `ret` is missing, or
  // `ret` is no number); the callback runs only for 0.
  int resultsTheJudgment(const platform::core::Value& reply,
                         const std::function<void(const platform::core::Value&)>& callback = {});
};

}  // namespace physics
