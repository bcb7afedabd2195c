/*
 * Builds requests as plain values: the factories fill in the address and, for a POST, the body
 * alternative that tells its kind. A get() leaves the body as monostate, and limits, headers and
 * the rest keep the header's defaults until the caller changes them.
 */
#include "platform/runtime/HttpRequest.h"

namespace platform::runtime {

HttpRequest HttpRequest::get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

HttpRequest HttpRequest::postForm(std::string url, Fields fields) {
  HttpRequest r;
  r.url = std::move(url);
  r.method = Method::Post;
  r.body = Form{std::move(fields)};
  return r;
}

HttpRequest HttpRequest::postMultipart(std::string url, std::vector<Part> parts) {
  HttpRequest r;
  r.url = std::move(url);
  r.method = Method::Post;
  r.body = Multipart{std::move(parts)};
  return r;
}

HttpRequest HttpRequest::postBytes(std::string url, Bytes bytes, std::string contentType) {
  HttpRequest r;
  r.url = std::move(url);
  r.method = Method::Post;
  r.body = Raw{std::move(bytes), std::move(contentType)};
  return r;
}

}  // namespace platform::runtime
