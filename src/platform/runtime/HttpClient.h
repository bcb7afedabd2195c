#pragma once
// HttpClient: HTTP(S) requests that never block a frame. send() starts a
// request and returns at once; the frame loop calls poll() once per frame,
// which moves every transfer along and runs the callbacks of those that have
// ended, on the program's one thread. Several requests may be in flight.
//
// Safety rules, for every request and every redirect: only http and https;
// plain http only to this machine (127.0.0.1, ::1, localhost: test servers);
// TLS certificates and host names are always verified. The `caFile` setting
// adds a CA bundle to the system's (loopback TLS tests use it).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/HttpRequest.h"
#include "platform/runtime/HttpResponse.h"

namespace platform::core {
class Settings;
}

namespace platform::runtime {

class HttpClient {
 public:
  using Id = std::uint64_t;
  using Callback = std::function<void(HttpResponse& response)>;

  struct Options {
    // Extra trusted certificates (PEM), added to the system's store.
    std::string caFile;
    // A server that takes the connection and never answers must not hold a
    // waiting prompt up for good: every request ends by these limits (ms),
    // the settings `httpConnectTimeoutMs` and `httpTimeoutMs`. The total
    // holds for a request whose own `timeoutMs` is 0.
    double connectTimeoutMs = 10000;
    double timeoutMs = 30000;
  };
  // The longest limit (ms, about 24 days): a larger setting or request limit is held here.
  static constexpr double kMaxLimitMs = 2147483647;

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the current context, made with the program's settings.
  static HttpClient& instance();
  static Options optionsFrom(const core::Settings& settings);

  // Starts the request. The callback runs in a later poll(), exactly once,
  // also when the request is refused at once (a bad or forbidden URL).
  Id send(HttpRequest request, Callback callback);
  // Drops a request; its callback never runs. Harmless for an ended one.
  void cancel(Id id);
  // Moves the transfers along and runs the callbacks of ended requests.
  void poll();
  // Requests whose callback has not run yet.
  std::size_t pending() const { return jobs_.size() + refused_.size(); }

  // Why the URL may not be fetched (the safety rules above), or none.
  static std::optional<HttpResponse::Error> checkUrl(const std::string& url, std::string* why = nullptr);

 private:
  struct Job;
  bool start(Job& job);
  void finish(Job& job, std::vector<std::pair<Id, HttpResponse>>& done, int curlCode);

  Options options_;
  void* multi_ = nullptr;
  std::map<Id, std::unique_ptr<Job>> jobs_;
  std::vector<std::pair<std::unique_ptr<Job>, HttpResponse>> refused_;
  std::set<Id> cancelledDuringPoll_;
  Id next_ = 1;
};

}  // namespace platform::runtime
