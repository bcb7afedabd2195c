/*
 * Turns an error value into a fixed phrase; the phrases are string literals, so the pointer stays
 * valid for the whole run.
 */
#include "platform/runtime/HttpResponse.h"

namespace platform::runtime {

const char* HttpResponse::errorName(Error e) {
  switch (e) {
    case Error::None:
      return "none";
    case Error::InvalidUrl:
      return "invalid URL";
    case Error::NotAllowed:
      return "not allowed";
    case Error::Network:
      return "network failure";
    case Error::Tls:
      return "TLS failure";
    case Error::Timeout:
      return "timeout";
    case Error::TooLarge:
      return "too large";
    case Error::TooManyRedirects:
      return "too many redirects";
    case Error::File:
      return "file failure";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "unknown";
}

}  // namespace platform::runtime
