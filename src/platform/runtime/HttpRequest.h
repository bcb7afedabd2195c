#pragma once
// HttpRequest: what the program asks of a web server. Build one with get(),
// postForm(), postMultipart() or postBytes(), then adjust the limits.
// `userData` is the caller's own record: the client never reads it and hands
// it back with the reply, so one completion handler can serve many requests.

#include <any>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/Files.h"

namespace platform::runtime {

class HttpRequest {
 public:
  enum class Method { Get, Post };

  // One field of a multipart form: text, or a file's bytes when `fileName`
  // is set.
  struct Part {
    std::string name;
    std::string data;
    std::string fileName;
    std::string contentType;  // empty: text/plain for text, application/octet-stream for files
  };
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Form {
    Fields fields;
  };
  struct Multipart {
    std::vector<Part> parts;
  };
  struct Raw {
    Bytes bytes;
    std::string contentType;
  };
  using Body = std::variant<std::monostate, Form, Multipart, Raw>;

  static HttpRequest get(std::string url);
  // application/x-www-form-urlencoded, names and values as UTF-8.
  static HttpRequest postForm(std::string url, Fields fields);
  static HttpRequest postMultipart(std::string url, std::vector<Part> parts);
  static HttpRequest postBytes(std::string url, Bytes bytes, std::string contentType);

  std::string url;
  Method method = Method::Get;
  Body body;
  Fields headers;
  // Whole request, redirects included; 0: the client's limit.
  double timeoutMs = 0;
  // The reply body may not be larger; a larger one fails as too large.
  std::size_t maxBytes = 64u << 20;
  // Redirects followed before the request fails.
  int maxRedirects = 5;
  // When set, the reply body is written to this file (atomically) instead of
  // being kept in memory; the reply then says where.
  std::string saveTo;
  std::any userData;
};

}  // namespace platform::runtime
