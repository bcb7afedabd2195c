#pragma once
// TURLLoader: an HTTP loader that carries one record of its caller from the
// request to the reply. The loader never reads or sends `obj`; the handler of
// "complete" or "ioError" finds it again on the loader it is given. Exactly
// one of the two events is raised, once, from the frame loop's poll of the
// HTTP client, so handlers added right after load() see it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/runtime/HttpRequest.h"
#include "platform/runtime/HttpResponse.h"

namespace physics {

class TURLLoader : public std::enable_shared_from_this<TURLLoader> {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* IO_ERROR = "ioError";
  using Handler = std::function<void(TURLLoader& target)>;

  static std::shared_ptr<TURLLoader> create() { return std::shared_ptr<TURLLoader>(new TURLLoader()); }

  // "text": `data` holds the body as text (the only format the callers use).
  std::string dataFormat = "text";
  // The caller's record, handed back untouched.
  platform::core::Value obj = platform::core::Value::null();
  // The reply body after "complete"; the failure's reason after "ioError".
  std::string data;
  // The HTTP outcome of the last load (status, error).
  platform::runtime::HttpResponse::Error error = platform::runtime::HttpResponse::Error::None;
  long status = 0;

  // Starts the request. A reply whose status is not 2xx, or any failure
  // before an answer (network, TLS, size cap), raises "ioError".
  void load(platform::runtime::HttpRequest request);
  void addEventListener(const std::string& type, Handler handler);
  void removeEventListener(const std::string& type);

 private:
  TURLLoader() = default;
  void dispatch(const std::string& type);

  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace physics
