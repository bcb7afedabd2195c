/*
 * Sends HTTP requests through a curl multi handle without blocking the caller. send() checks the
 * address and registers a Job, start() configures its easy handle, and poll() must be called
 * repeatedly to move transfers on and hand out replies. Requests that fail before starting wait in
 * refused_ and are answered by the next poll() too, so no callback runs inside send(). Redirects
 * are followed by poll(), which checks each new address and starts the same Job again. A Job owns
 * its curl objects and the request data they point to, so it must outlive its transfer.
 */
#include "platform/runtime/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/core/CheckedInt.h"
#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace platform::runtime {

namespace {
using Error = HttpResponse::Error;

// The system's hashed certificate folder, kept trusted when `caFile`
// replaces curl's default bundle file.
constexpr const char* kSystemCaPath = "/etc/ssl/certs";

// A steady clock, so that setting the system time does not move a deadline.
double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool isLoopbackHost(const std::string& host) {
  // curl's URL parser returns an IPv6 host with its brackets, hence "[::1]".
  if (host == "localhost" || host == "[::1]" || host == "::1") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// scheme://host:port of a URL (the port filled in), empty when it does not
// parse: two URLs of one origin reach the same server.
std::string originOf(const std::string& url) {
  CURLU* u = curl_url();
  std::string origin;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
    if (scheme && host && port) {
      std::string h = host;
      // Host names ignore case, and the caller compares origins as plain text.
      for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      origin = std::string(scheme) + "://" + h + ":" + port;
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(u);
  return origin;
}

// Header lines may not carry line breaks: a value from data must not add
// headers of its own.
std::string headerLine(const std::string& name, const std::string& value) {
  // A value "a\r\nB: c" ends up as "a  B: c" within the same line.
  std::string line = name + ": " + value;
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

Error errorOf(CURLcode code, bool tooLarge) {
  // Tested first because onData() stops an oversized body by failing the write, which curl reports
  // as a general write error and the switch would call Network.
  if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return Error::TooLarge;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return Error::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return Error::Tls;
    case CURLE_URL_MALFORMAT:
      return Error::InvalidUrl;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return Error::NotAllowed;
    default:
      return Error::Network;
  }
}

void globalInit() {
  // Called from the constructor and from checkUrl(), which is static and may run before any client
  // exists.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

// One request from send() to its reply, across redirects. `request` stays as the caller gave it,
// apart from userData moving out with the reply, while `url` and `method` describe the current
// hop. curl holds raw pointers to this object and its members, so it lives on the heap and must
// not move.
struct HttpClient::Job {
  Id id = 0;
  HttpRequest request;
  Callback callback;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string url;
  HttpRequest::Method method = HttpRequest::Method::Get;
  bool dropBody = false;  // a redirect turned the POST into a GET
  int redirects = 0;
  double deadline = 0;  // steady ms, 0: none
  Bytes body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  // curl may call this many times per reply. The limit applies to the bytes collected, so it also
  // holds when the server announces no size or the body grows while it is unpacked.
  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    size_t length = size * count;
    if (job->body.size() + length > job->request.maxBytes) {
      job->tooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    job->body.insert(job->body.end(), data, data + length);
    return length;
  }
};

// A finished reply detached from its Job, so that poll() can call back after its loop has let go
// of the curl handles.
struct Delivery {
  HttpClient::Id id;
  HttpClient::Callback callback;
  HttpResponse response;
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(std::move(options)) {
  globalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles must leave the multi handle before ~Job() cleans them up, and the multi handle
  // goes last. Requests still waiting are dropped without a callback.
  for (auto& [id, job] : jobs_)
    if (job->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), job->easy);
  jobs_.clear();
  refused_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::instance() {
  return core::Context::current().instance<HttpClient>(
      [] { return std::make_shared<HttpClient>(optionsFrom(core::Settings::instance())); });
}

HttpClient::Options HttpClient::optionsFrom(const core::Settings& settings) {
  Options o;
  o.caFile = settings.get("caFile");
  // The cap keeps a huge setting within what start() can pass to curl.
  o.connectTimeoutMs =
      std::min(settings.getPositive("httpConnectTimeoutMs", o.connectTimeoutMs), kMaxLimitMs);
  o.timeoutMs = std::min(settings.getPositive("httpTimeoutMs", o.timeoutMs), kMaxLimitMs);
  return o;
}

std::optional<Error> HttpClient::checkUrl(const std::string& url, std::string* why) {
  globalInit();
  CURLU* u = curl_url();
  CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
  std::optional<Error> verdict;
  std::string reason;
  // A scheme curl does not support is a matter of policy, while any other parse failure means a
  // malformed address. The test for http and https below is still needed, as curl may support
  // further schemes.
  if (rc == CURLUE_UNSUPPORTED_SCHEME) {
    verdict = Error::NotAllowed;
    reason = "scheme not allowed";
  } else if (rc != CURLUE_OK) {
    verdict = Error::InvalidUrl;
    reason = curl_url_strerror(rc);
  } else {
    char* scheme = nullptr;
    char* host = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
    curl_url_get(u, CURLUPART_HOST, &host, 0);
    // Copied into strings before the curl buffers are freed; a part curl did not supply becomes
    // empty.
    std::string s = scheme ? scheme : "", h = host ? host : "";
    curl_free(scheme);
    curl_free(host);
    if (s != "http" && s != "https") {
      verdict = Error::NotAllowed;
      reason = "only http and https are allowed";
    } else if (s == "http" && !isLoopbackHost(h)) {
      verdict = Error::NotAllowed;
      reason = "plain http is allowed only to this machine";
    }
  }
  curl_url_cleanup(u);
  if (verdict && why) *why = reason + ": " + url;
  return verdict;
}

HttpClient::Id HttpClient::send(HttpRequest request, Callback callback) {
  auto job = std::make_unique<Job>();
  job->id = next_++;
  // Copied before the request is moved into the job two lines below.
  job->url = request.url;
  job->method = request.method;
  job->request = std::move(request);
  job->callback = std::move(callback);
  const double limit = job->request.timeoutMs > 0 ? job->request.timeoutMs : options_.timeoutMs;
  // The deadline covers the whole request with its redirects, not each hop. Without a positive
  // limit it stays 0 and no total timeout is set.
  if (limit > 0) job->deadline = nowMs() + limit;
  Id id = job->id;

  std::string why;
  if (auto error = checkUrl(job->url, &why)) {
    HttpResponse r;
    r.error = *error;
    r.errorMessage = why;
    // The id is still returned; the error reaches the callback in the next poll(), and cancel()
    // can drop it until then.
    refused_.emplace_back(std::move(job), std::move(r));
    return id;
  }
  // Moving the unique_ptr into the map leaves the Job where it is, so this reference and the
  // pointers start() gives to curl stay valid.
  Job& ref = *job;
  jobs_.emplace(id, std::move(job));
  if (!start(ref)) {
    HttpResponse r;
    r.error = Error::Network;
    r.errorMessage = "cannot start the request: " + ref.url;
    // The job moves from jobs_ to refused_, so it has one owner and gets one reply.
    auto node = jobs_.extract(id);
    refused_.emplace_back(std::move(node.mapped()), std::move(r));
  }
  return id;
}

bool HttpClient::start(Job& job) {
  if (!job.easy) {
    job.easy = curl_easy_init();
    if (!job.easy) return false;
  } else {
    // A redirect reuses the handle. The reset makes it forget the old form and header list before
    // they are freed below.
    curl_easy_reset(job.easy);
  }
  if (job.mime) curl_mime_free(job.mime), job.mime = nullptr;
  if (job.headers) curl_slist_free_all(job.headers), job.headers = nullptr;
  CURL* e = job.easy;
  const HttpRequest& req = job.request;

  curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
  // poll() gets only the easy handle from curl and finds the Job again through this pointer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Job::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, so that each new address passes checkUrl().
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, kSystemCaPath);
  }
  // Lets curl refuse at once when the server announces a larger size; onData() covers the other
  // cases.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "labbench");
  // This machine's own servers are never reached through a proxy.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  // Limits reach curl as whole milliseconds within [1, kMaxLimitMs], whatever the caller gave.
  auto ms = [](double v) { return core::CheckedInt::clamped<long>(v, 1, static_cast<long>(kMaxLimitMs)); };
  if (options_.connectTimeoutMs > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms(options_.connectTimeoutMs));
  // Each hop gets what is left: with a limit of 30000 ms and 12000 used, the next has 18000. A
  // deadline already passed gives a negative number, held at 1, because 0 would mean no timeout to
  // curl.
  if (job.deadline > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms(job.deadline - nowMs()));

  // A bare "Expect:" stops curl from waiting for "100 Continue" on big posts.
  job.headers = curl_slist_append(job.headers, "Expect:");
  for (auto& [name, value] : req.headers)
    job.headers = curl_slist_append(job.headers, headerLine(name, value).c_str());

  // Looks at the hop's method, not the request's, so a POST that a redirect turned into a GET
  // sends no body.
  if (job.method == HttpRequest::Method::Get) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (auto* form = std::get_if<HttpRequest::Form>(&req.body)) {
    std::string encoded;
    // Fields "a" = "1 2" and "b" = "x" become "a=1%202&b=x".
    for (auto& [name, value] : form->fields) {
      char* n = curl_easy_escape(e, name.data(), static_cast<int>(name.size()));
      char* v = curl_easy_escape(e, value.data(), static_cast<int>(value.size()));
      if (!encoded.empty()) encoded += '&';
      encoded += std::string(n ? n : "") + "=" + (v ? v : "");
      curl_free(n);
      curl_free(v);
    }
    // The size has to be set before COPYPOSTFIELDS, which uses it to know how much to copy. A copy
    // is needed because `encoded` ends with this block.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(encoded.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, encoded.c_str());
  } else if (auto* multipart = std::get_if<HttpRequest::Multipart>(&req.body)) {
    job.mime = curl_mime_init(e);
    for (const HttpRequest::Part& p : multipart->parts) {
      curl_mimepart* part = curl_mime_addpart(job.mime);
      curl_mime_name(part, p.name.c_str());
      // curl copies the part's data here, unlike the raw body below.
      curl_mime_data(part, p.data.data(), p.data.size());
      if (!p.fileName.empty()) curl_mime_filename(part, p.fileName.c_str());
      // A part with a file name but no type is sent as general binary data; a plain field gets no
      // explicit type.
      std::string type =
          p.contentType.empty() ? (p.fileName.empty() ? "" : "application/octet-stream") : p.contentType;
      if (!type.empty()) curl_mime_type(part, type.c_str());
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, job.mime);
  } else if (auto* raw = std::get_if<HttpRequest::Raw>(&req.body)) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(raw->bytes.size()));
    // curl keeps this pointer without copying; the bytes belong to job.request and live as long as
    // the job.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, raw->bytes.data());
    job.headers = curl_slist_append(
        job.headers,
        headerLine("Content-Type", raw->contentType.empty() ? "application/octet-stream" : raw->contentType)
            .c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, "");
  }
  // Set after the raw branch has added its Content-Type. curl does not copy the list, so the job
  // keeps it until the next start() or its own end.
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
  // This only registers the transfer; the work happens in poll().
  return curl_multi_add_handle(static_cast<CURLM*>(multi_), e) == CURLM_OK;
}

void HttpClient::cancel(Id id) {
  // Matters when a callback cancels a request whose reply poll() has already collected: its job is
  // gone from both containers, and this mark is what stops the delivery.
  cancelledDuringPoll_.insert(id);
  auto it = jobs_.find(id);
  if (it != jobs_.end()) {
    // The handle must leave the multi handle before erasing the job cleans it up.
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    jobs_.erase(it);
  }
  for (auto r = refused_.begin(); r != refused_.end(); ++r)
    if (r->first->id == id) {
      refused_.erase(r);
      break;
    }
}

// Works in two phases: first it collects the refused and the finished requests in `done`, then it
// calls back. Callbacks may therefore call send() or cancel() without disturbing the loops over
// the containers, and a request refused during a callback waits for the next poll().
void HttpClient::poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::vector<Delivery> done;
  for (auto& [job, response] : refused_) {
    response.userData = std::move(job->request.userData);
    done.push_back({job->id, std::move(job->callback), std::move(response)});
  }
  refused_.clear();

  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    // Read before the handle is removed, since the message is no longer valid after that.
    CURLcode code = msg->data.result;
    curl_multi_remove_handle(multi, easy);
    Job* job = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
    if (!job) continue;

    HttpResponse r;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    // curl gives the target as an absolute URL even when the server sent a relative one. A
    // redirect status without a target leaves `location` null and is handled as an ordinary reply.
    if (code == CURLE_OK && isRedirect(status)) curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (location) {
      // Copied because the text belongs to the easy handle, which start() resets.
      std::string next = location;
      std::string why;
      // With a limit of 2, the hops at counts 0 and 1 are followed and the third is refused; a
      // limit of 0 refuses the first.
      if (job->redirects >= job->request.maxRedirects) {
        r.error = Error::TooManyRedirects;
        r.errorMessage =
            "more than " + std::to_string(job->request.maxRedirects) + " redirects: " + job->request.url;
      } else if (auto error = checkUrl(next, &why)) {
        r.error = *error;
        r.errorMessage = "redirect refused, " + why;
      } else if (const bool keepsBody = status == 307 || status == 308;
                 (keepsBody || job->request.method == HttpRequest::Method::Post) &&
                 (originOf(next).empty() || originOf(next) != originOf(job->url))) {
        // A posted form carries the password and the key: it never goes to
        // another server, neither re-posted (307/308) nor as the GET that
        // follows; a 307/308 keeps the request as it is, so it stays home too.
        r.error = Error::NotAllowed;
        r.errorMessage = "redirect to another origin refused: " + job->request.url;
      } else {
        ++job->redirects;
        job->url = next;
        // 303 switches any method to GET, 301 and 302 switch only a POST, and 307 and 308 keep the
        // method. job->request.method stays Post, so the origin check above still holds on later
        // hops.
        if (status == 303 || ((status == 301 || status == 302) && job->method == HttpRequest::Method::Post))
          job->method = HttpRequest::Method::Get;
        // Drops the redirect page's own body, so that it neither precedes the final reply nor
        // counts towards maxBytes.
        job->body.clear();
        job->tooLarge = false;
        // The job stays in jobs_ and its new transfer is reported by a later message; only a
        // failed start goes on to a reply.
        if (start(*job)) continue;
        r.error = Error::Network;
        r.errorMessage = "cannot follow the redirect to " + next;
      }
    } else if (code != CURLE_OK) {
      r.error = errorOf(code, job->tooLarge);
      // curl's buffer has the more detailed text but may be empty, so the general text for the
      // code stands in.
      r.errorMessage = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(code);
      r.errorMessage += " (" + job->url + ")";
    } else {
      // Any completed exchange lands here, a 404 included: `error` is for failed transfers, and
      // the caller must look at `status`.
      r.status = status;
      char* type = nullptr;
      curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
      if (type) r.contentType = type;
      if (!job->request.saveTo.empty()) {
        // When the file cannot be written, the reply keeps its status and content type, but the
        // body is not returned.
        IoResult saved = Files::write(job->request.saveTo, job->body);
        if (saved) {
          r.savedTo = job->request.saveTo;
        } else {
          r.error = Error::File;
          r.errorMessage = saved.error();
        }
      } else {
        r.body = std::move(job->body);
      }
    }
    // The text belongs to the easy handle, so it is copied before the job is released below.
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    r.finalUrl = effective ? effective : job->url;
    r.userData = std::move(job->request.userData);
    Id id = job->id;
    // Takes the job out of the map. It is destroyed with `node` at the end of this pass, easy
    // handle included, so `job` must not be used after that.
    auto node = jobs_.extract(id);
    done.push_back({id, std::move(node.mapped()->callback), std::move(r)});
  }

  // A callback may cancel a request whose reply is also waiting here.
  cancelledDuringPoll_.clear();
  for (Delivery& d : done) {
    // Checked just before each call, because an earlier callback in this same loop may have
    // cancelled this id.
    if (cancelledDuringPoll_.count(d.id) || !d.callback) continue;
    core::guard("HTTP reply", [&] { d.callback(d.response); });
  }
  cancelledDuringPoll_.clear();
}

}  // namespace platform::runtime
