#include "physics/utils/TURLLoader.h"

#include "platform/runtime/HttpClient.h"

namespace physics {

using platform::runtime::HttpClient;
using platform::runtime::HttpResponse;

void TURLLoader::load(platform::runtime::HttpRequest request) {
  // The client holds the loader until the reply, so a caller may let go of it.
  auto self = shared_from_this();
  HttpClient::instance().send(std::move(request), [self](HttpResponse& response) {
    self->error = response.error;
    self->status = response.status;
    if (response.ok()) {
      self->data = response.text();
      self->dispatch(COMPLETE);
    } else {
      self->data =
          response.failed() ? response.errorMessage : "HTTP status " + std::to_string(response.status);
      self->dispatch(IO_ERROR);
    }
  });
}

void TURLLoader::addEventListener(const std::string& type, Handler handler) {
  handlers_.emplace_back(type, std::move(handler));
}

void TURLLoader::removeEventListener(const std::string& type) {
  std::erase_if(handlers_, [&](const auto& h) { return h.first == type; });
}

void TURLLoader::dispatch(const std::string& type) {
  // Handlers may remove themselves (or others) while they run.
  auto handlers = handlers_;
  for (auto& [t, handler] : handlers)
    if (t == type && handler) handler(*this);
}

}  // namespace physics
