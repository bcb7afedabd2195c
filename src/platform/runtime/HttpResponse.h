#pragma once
// HttpResponse: the outcome of one HttpRequest. Either the server answered
// (`error` None, with its status, which may be 404) or the request failed
// before an answer arrived, for the reason in `error`.

#include <any>
#include <string>

#include "platform/runtime/Files.h"

namespace platform::runtime {

class HttpResponse {
 public:
  enum class Error {
    None,
    InvalidUrl,        // not a URL at all
    NotAllowed,        // not http/https, or plain http to a host other than this machine
    Network,           // no connection, name not found, connection lost
    Tls,               // certificate or host name not trusted
    Timeout,           // the request's time limit ran out
    TooLarge,          // the body exceeded the request's limit
    TooManyRedirects,  // more redirects than the request allows
    File,              // the body could not be saved to `saveTo`
  };

  Error error = Error::None;
  // Why it failed, for the log; empty when the server answered.
  std::string errorMessage;
  // The HTTP status, 0 when no answer arrived.
  long status = 0;
  std::string contentType;
  // The body (empty when it was saved to a file).
  Bytes body;
  // The address that answered, after redirects.
  std::string finalUrl;
  // The file the body was written to, when the request asked for one.
  std::string savedTo;
  // The request's caller data, handed back unchanged.
  std::any userData;

  // The server answered with a 2xx status.
  bool ok() const { return error == Error::None && status >= 200 && status < 300; }
  // No answer arrived (any error).
  bool failed() const { return error != Error::None; }
  std::string text() const { return std::string(body.begin(), body.end()); }
  static const char* errorName(Error e);
};

}  // namespace platform::runtime
