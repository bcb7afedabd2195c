/*
 * Runs HttpClient against servers on the loopback interface and checks encoding, downloads,
 * limits, redirects, allowed addresses and TLS. send starts a request, and its callback runs later
 * inside poll; runFrames polls until nothing is pending, and fetch builds on it to return one
 * response as a plain value. The server handlers echo what they received, so a test can compare a
 * single string. Routes are registered before the server starts, and handlers run outside the
 * test's own thread. Tests that need two servers, a silent one or a certificate build their own
 * client.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/runtime/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/RunCommand.h"
#include "support/SilentListener.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {
using Error = HttpResponse::Error;
using test_support::LoopbackServer;
using test_support::TempDir;

// Polls the client as the frame loop would, one "frame" per millisecond,
// until nothing is pending (or 10 s have passed).
void runFrames(HttpClient& client) {
  // The deadline keeps a request that never ends from hanging the test run. The steady clock is
  // not moved by changes to the system time.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client.pending() > 0 && std::chrono::steady_clock::now() < end) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Sends one request and polls until it has ended, moving the response out of the callback's
// reference. One callback is expected whether the request succeeds or fails; if none came, the
// check fails and a default response is returned.
HttpResponse fetch(HttpClient& client, HttpRequest request) {
  HttpResponse out;
  int calls = 0;
  client.send(std::move(request), [&](HttpResponse& r) {
    out = std::move(r);
    ++calls;
  });
  runFrames(client);
  EXPECT_EQ(calls, 1);
  return out;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.routes();
    // The answer joins the content type and both fields as the server decoded them, separated by
    // bars. A field that was not sent reads as empty.
    s.Post("/form", [](const httplib::Request& q, httplib::Response& a) {
      a.set_content(q.get_header_value("Content-Type") + "|" + q.get_param_value("name") + "|" +
                        q.get_param_value("note"),
                    "text/plain");
    });
    s.Post("/multipart", [](const httplib::Request& q, httplib::Response& a) {
      auto file = q.get_file_value("picture");
      auto field = q.get_file_value("title");
      a.set_content(field.content + "|" + file.filename + "|" + file.content_type + "|" +
                        std::to_string(file.content.size()),
                    "text/plain");
    });
    s.Post("/raw", [](const httplib::Request& q, httplib::Response& a) {
      a.set_content(q.body, q.get_header_value("Content-Type").c_str());
    });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& a) {
      // The explicit length is needed because the first byte is NUL. The body has 3 + 10000 =
      // 10003 bytes.
      a.set_content(std::string("\x00\x01\xff", 3) + std::string(10000, 'z'), "application/octet-stream");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& a) { a.status = 404; });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& a) {
      // Well above the 100 ms limit that the timeout test sets for this path.
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      a.set_content("late", "text/plain");
    });
    // A chunked reply announces no total length. Its ten pieces of 500 bytes make 5000, which the
    // client can learn only as they arrive.
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& a) {
      a.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        for (int i = 0; i < 10; ++i) sink.write(std::string(500, 'c').data(), 500);
        sink.done();
        return true;
      });
    });
    // Counts down by redirects: /hop/3 goes to /hop/2, /hop/1 and /hop/0, so n is the number of
    // redirects before the answer.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& q, httplib::Response& a) {
      int n = std::stoi(q.matches[1]);
      if (n == 0)
        a.set_content("arrived", "text/plain");
      else
        a.set_redirect("/hop/" + std::to_string(n - 1));
    });
    // A 303 turns the POST into a GET. /hop/0 has only a GET handler, so a repeated POST would not
    // arrive.
    s.Post("/post-then-see-other",
           [](const httplib::Request&, httplib::Response& a) { a.set_redirect("/hop/0", 303); });
    s.Get("/away",
          [](const httplib::Request&, httplib::Response& a) { a.set_redirect("http://example.com/x"); });
    ASSERT_TRUE(server.start());
  }

  // Declared before the client and so destroyed after it: the server outlives the client that
  // talks to it.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, FormPostIsUrlEncodedUtf8) {
  // The values hold the characters that have a meaning in form encoding. A plus sign sent as it is
  // would be decoded as a space, and a bare & would split the field in two.
  HttpResponse r =
      fetch(client, HttpRequest::postForm(server.url("/form"), {{"name", "测试 a&b=c"}, {"note", "+%"}}));
  ASSERT_TRUE(r.ok()) << r.errorMessage;
  EXPECT_EQ(r.text(), "application/x-www-form-urlencoded|测试 a&b=c|+%");
}

TEST_F(HttpClientTest, MultipartPostCarriesTextAndFileParts) {
  // The text part leaves file name and content type empty; the file part sets both. The server
  // returns the file's size, 3000, not its bytes.
  HttpResponse r = fetch(
      client, HttpRequest::postMultipart(server.url("/multipart"),
                                         {{"title", "bench", "", ""},
                                          {"picture", std::string(3000, '\xd8'), "shot.jpg", "image/jpeg"}}));
  ASSERT_TRUE(r.ok()) << r.errorMessage;
  EXPECT_EQ(r.text(), "bench|shot.jpg|image/jpeg|3000");
}

TEST_F(HttpClientTest, RawPostSendsTheBytesAsTheyAre) {
  // The zero bytes in the middle would cut the body short if it were handled as a C string
  // anywhere on the way.
  Bytes jpeg = {0xff, 0xd8, 0x00, 0x00, 0x10, 0xff, 0xd9};
  HttpResponse r = fetch(client, HttpRequest::postBytes(server.url("/raw"), jpeg, "image/jpeg"));
  ASSERT_TRUE(r.ok()) << r.errorMessage;
  EXPECT_EQ(r.body, jpeg);
  EXPECT_EQ(r.contentType, "image/jpeg");
}

TEST_F(HttpClientTest, DownloadsToBytesOrToAFile) {
  HttpResponse inMemory = fetch(client, HttpRequest::get(server.url("/bytes")));
  ASSERT_TRUE(inMemory.ok());
  ASSERT_EQ(inMemory.body.size(), 10003u);
  EXPECT_EQ(inMemory.body[0], 0x00);
  EXPECT_EQ(inMemory.body[2], 0xff);

  TempDir dir;
  HttpRequest toFile = HttpRequest::get(server.url("/bytes"));
  // The folder adimg does not exist in the new directory, so saving must create it.
  toFile.saveTo = (dir / "adimg/qxadv.jpg").string();
  HttpResponse saved = fetch(client, toFile);
  ASSERT_TRUE(saved.ok()) << saved.errorMessage;
  EXPECT_EQ(saved.savedTo, toFile.saveTo);
  // A saved download is not kept in memory as well: body stays empty, and savedTo tells where the
  // bytes went.
  EXPECT_TRUE(saved.body.empty());
  EXPECT_EQ(Files::read(toFile.saveTo), inMemory.body);
}

TEST_F(HttpClientTest, AnErrorStatusIsAnAnswerNotAFailure) {
  HttpResponse r = fetch(client, HttpRequest::get(server.url("/missing")));
  // failed() means that no answer was obtained, while ok() also asks for a success status. A 404
  // is neither, so callers have to look at both.
  EXPECT_FALSE(r.failed());
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, 404);
}

TEST_F(HttpClientTest, EachRequestGetsItsOwnCallerDataBack) {
  // Filled from callbacks that run inside poll on this thread, so the map needs no lock.
  std::map<int, std::string> replies;
  for (int i = 0; i < 4; ++i) {
    HttpRequest q = HttpRequest::postForm(server.url("/form"), {{"name", "n" + std::to_string(i)}});
    // Travels with the request and comes back in its response. any_cast must name the stored type
    // exactly, here int, or it throws.
    q.userData = i;
    client.send(std::move(q), [&](HttpResponse& r) { replies[std::any_cast<int>(r.userData)] = r.text(); });
  }
  // Still four however fast the server answers, since no poll has run yet.
  EXPECT_EQ(client.pending(), 4u);
  runFrames(client);
  ASSERT_EQ(replies.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(replies[i], "application/x-www-form-urlencoded|n" + std::to_string(i) + "|");
}

TEST_F(HttpClientTest, CallbacksRunOnlyInPollAndACancelledOneNever) {
  bool ran = false, cancelledRan = false;
  client.send(HttpRequest::get(server.url("/bytes")), [&](HttpResponse&) { ran = true; });
  auto id = client.send(HttpRequest::get(server.url("/bytes")), [&](HttpResponse&) { cancelledRan = true; });
  // Refused at once, yet reported in a later poll like any other ending.
  client.send(HttpRequest::get("ftp://127.0.0.1/x"), [&](HttpResponse&) {});
  EXPECT_FALSE(ran);
  // Cancelled before the first poll. Even if the transfer has already finished by now, its
  // callback must not run.
  client.cancel(id);
  runFrames(client);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(cancelledRan);
}

// The update check fetches the feed, then the package from the feed's reply.
TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  std::string second;
  // The inner send happens while poll is delivering the first reply. The new request must count as
  // pending by the time poll returns, or runFrames would stop before the second reply.
  client.send(HttpRequest::get(server.url("/hop/0")), [&](HttpResponse& first) {
    client.send(HttpRequest::postForm(server.url("/form"), {{"name", first.text()}}),
                [&](HttpResponse& r) { second = r.text(); });
  });
  runFrames(client);
  EXPECT_EQ(second, "application/x-www-form-urlencoded|arrived|");
}

TEST_F(HttpClientTest, LimitsEndTheRequest) {
  HttpRequest slow = HttpRequest::get(server.url("/slow"));
  slow.timeoutMs = 100;
  EXPECT_EQ(fetch(client, slow).error, Error::Timeout);

  // The two replies reach the 1000-byte limit in different ways: /bytes announces its 10003 bytes
  // in advance, while /chunked must be stopped as the data comes in.
  for (const char* path : {"/bytes", "/chunked"}) {
    HttpRequest big = HttpRequest::get(server.url(path));
    big.maxBytes = 1000;
    EXPECT_EQ(fetch(client, big).error, Error::TooLarge) << path;
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheLimitAndChecked) {
  HttpResponse three = fetch(client, HttpRequest::get(server.url("/hop/3")));
  ASSERT_TRUE(three.ok()) << three.errorMessage;
  EXPECT_EQ(three.text(), "arrived");
  // The final address is that of the last hop, not the one requested.
  EXPECT_EQ(three.finalUrl, server.url("/hop/0"));

  // The chain needs three redirects, one more than allowed here.
  HttpRequest tooMany = HttpRequest::get(server.url("/hop/3"));
  tooMany.maxRedirects = 2;
  EXPECT_EQ(fetch(client, tooMany).error, Error::TooManyRedirects);

  HttpResponse seeOther =
      fetch(client, HttpRequest::postForm(server.url("/post-then-see-other"), {{"a", "1"}}));
  EXPECT_EQ(seeOther.text(), "arrived");

  // A loopback server may not send the client to plain http elsewhere.
  EXPECT_EQ(fetch(client, HttpRequest::get(server.url("/away"))).error, Error::NotAllowed);
}

// A credentialed form never travels to another server by a redirect; a
// 307/308, which keeps method and body, is followed only to its own origin.
TEST(HttpClient, RedirectsToAnotherOriginAreRefusedForPostsAnd307And308) {
  // Both servers are on the loopback interface but on different ports, and a different port is
  // enough to make another origin.
  LoopbackServer home, other;
  // Atomic because the server's handlers raise it while the test thread reads it.
  std::atomic<int> otherHits{0};
  other.routes().Post("/form", [&](const httplib::Request&, httplib::Response& a) {
    ++otherHits;
    a.set_content("other", "text/plain");
  });
  other.routes().Get("/form", [&](const httplib::Request&, httplib::Response& a) {
    ++otherHits;
    a.set_content("other", "text/plain");
  });
  ASSERT_TRUE(other.start());
  home.routes().Post("/form", [](const httplib::Request& q, httplib::Response& a) {
    a.set_content("home|" + q.get_param_value("password"), "text/plain");
  });
  for (int status : {301, 302, 303, 307, 308}) {
    const std::string code = std::to_string(status);
    // status is captured by value because the loop variable is gone by the time a handler runs;
    // the server is captured by reference and lives to the end of the test.
    home.routes().Post("/away/" + code, [&, status](const httplib::Request&, httplib::Response& a) {
      a.set_redirect(other.url("/form"), status);
    });
    home.routes().Get("/away/" + code, [&, status](const httplib::Request&, httplib::Response& a) {
      a.set_redirect(other.url("/form"), status);
    });
    home.routes().Post("/home/" + code, [status](const httplib::Request&, httplib::Response& a) {
      a.set_redirect("/form", status);
    });
  }
  ASSERT_TRUE(home.start());

  struct Case {
    const char* path;
    bool post;
    std::optional<std::string> answer;  // none: refused as not allowed
  };
  // A GET carries no form, so a 302 may take it to the other server, but 307 and 308 may not even
  // then. Within the home origin the POST is repeated with its body, so the password arrives and
  // the answer is "home|pw".
  const Case cases[] = {
      {"/away/307", true, std::nullopt},   {"/away/308", true, std::nullopt},
      {"/away/301", true, std::nullopt},   {"/away/302", true, std::nullopt},
      {"/away/303", true, std::nullopt},   {"/away/307", false, std::nullopt},
      {"/away/308", false, std::nullopt},  {"/away/302", false, "other"},
      {"/home/307", true, "home|pw"},      {"/home/308", true, "home|pw"},
  };
  HttpClient client;
  for (const Case& c : cases) {
    // An error alone would not show that nothing was sent. The unchanged count proves that the
    // refusal came before the other server was asked.
    const int before = otherHits;
    HttpRequest q = c.post ? HttpRequest::postForm(home.url(c.path), {{"password", "pw"}})
                           : HttpRequest::get(home.url(c.path));
    HttpResponse r = fetch(client, q);
    const std::string label = std::string(c.post ? "POST " : "GET ") + c.path;
    if (c.answer) {
      EXPECT_TRUE(r.ok()) << label << " " << r.errorMessage;
      EXPECT_EQ(r.text(), *c.answer) << label;
    } else {
      EXPECT_EQ(r.error, Error::NotAllowed) << label;
      EXPECT_EQ(otherHits, before) << label << " reached the other server";
    }
  }
}

TEST(HttpClient, RefusedConnectionIsANetworkFailure) {
  // A bound socket that does not listen: its port refuses connections.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one, and getsockname below reads back which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  HttpClient client;
  HttpRequest q =
      HttpRequest::postForm("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/userapp/x", {});
  q.userData = std::string("login");
  HttpResponse r = fetch(client, q);
  // Closed only after the fetch: while the socket holds the port, no other program can start
  // listening on it.
  close(fd);
  EXPECT_EQ(r.error, Error::Network);
  // No answer came, so there is no status, but the caller's data is returned as it is after a
  // success.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(std::any_cast<std::string>(r.userData), "login");
}

TEST(HttpClient, AServerThatNeverAnswersEndsByTheClientsLimit) {
  test_support::SilentListener silent;
  ASSERT_GT(silent.port(), 0);
  HttpClient::Options quick;
  // Set on the client and not on the requests, so this shows that a request without its own limit
  // takes the client's.
  quick.timeoutMs = 200;
  HttpClient client(quick);
  for (HttpRequest q : {HttpRequest::get(silent.url("/")), HttpRequest::postForm(silent.url("/register"), {})}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetch(client, q).error, Error::Timeout);
    // Generous for a slow machine, yet below the 10 s after which runFrames would give up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

TEST(HttpClient, TheTimeLimitsComeFromTheSettings) {
  struct Case {
    const char* value;
    double expected;  // ms; the built-in limit when the value is no positive number
  };
  // Read from default options, so the test does not repeat the number and follows it if it
  // changes.
  const double builtIn = HttpClient::Options{}.timeoutMs;
  // 1e400 is too large for a double, "nan" parses as a number but is not a positive one, and
  // "12ms" has text after its digits, which a lenient parser would take as 12.
  const Case cases[] = {{"250", 250}, {"", builtIn}, {"abc", builtIn}, {"0", builtIn},
                        {"-5", builtIn}, {"1e400", builtIn}, {"nan", builtIn}, {"12ms", builtIn}};
  for (const Case& c : cases) {
    core::Settings settings;
    settings.set("httpTimeoutMs", c.value);
    settings.set("httpConnectTimeoutMs", c.value);
    const HttpClient::Options o = HttpClient::optionsFrom(settings);
    EXPECT_EQ(o.timeoutMs, c.expected) << c.value;
    // The connect limit has its own default, so it cannot share the expected value above.
    // Comparing with a std::string compares the text, not the pointers.
    EXPECT_EQ(o.connectTimeoutMs, c.value == std::string("250") ? 250 : HttpClient::Options{}.connectTimeoutMs)
        << c.value;
  }
}

TEST(HttpClient, OnlyHttpsAndLoopbackHttpAreAllowed) {
  struct Case {
    const char* url;
    std::optional<Error> verdict;
  };
  const Case cases[] = {
      {"https://accounts.example.org/userapp/userv1/login", std::nullopt},
      {"http://127.0.0.1:8080/x", std::nullopt},
      {"http://localhost/x", std::nullopt},
      {"http://[::1]:9/x", std::nullopt},
      {"HTTP://127.0.0.2/x", std::nullopt},
      {"http://example.org/physics/update-win.xml", Error::NotAllowed},
      {"http://127.0.0.1.example.org/", Error::NotAllowed},
      {"file:///etc/passwd", Error::NotAllowed},
      {"ftp://127.0.0.1/x", Error::NotAllowed},
      {"javascript:alert(1)", Error::NotAllowed},
      {"no url at all", Error::InvalidUrl},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::checkUrl(c.url), c.verdict) << c.url;
}

// TLS against a loopback server with a self-signed certificate: refused
// unless `caFile` trusts it, and refused for another host name even then.
class HttpsTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so the costly RSA keys are made once and shared by its tests. Both
  // certificates are their own issuer, which lets the same file serve as server certificate and as
  // caFile.
  static void SetUpTestSuite() {
    dir = new TempDir();
    auto make = [](const std::string& name, const std::string& san) {
      // The names go into subjectAltName, because that is where the host check looks for them.
      // Success is the exit code 0 of the openssl program.
      return test_support::runCommand({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                  "-subj", "/CN=labbench test", "-addext", "subjectAltName=" + san, "-keyout",
                                  (*dir / (name + ".key")).string(), "-out",
                                  (*dir / (name + ".pem")).string()}) == 0;
    };
    made = make("local", "IP:127.0.0.1,DNS:localhost") && make("other", "DNS:other.example");
  }
  static void TearDownTestSuite() { delete dir; }
  static std::string file(const std::string& name) { return (*dir / name).string(); }

  // Starts a server with the named certificate and fetches its root page with a new client that
  // has the given caFile. Server and client last only for this call, so no connection or trust
  // carries over to the next one.
  static HttpResponse getFrom(const std::string& certName, const std::string& caFile) {
    LoopbackServer server(file(certName + ".pem"), file(certName + ".key"));
    server.routes().Get(
        "/", [](const httplib::Request&, httplib::Response& a) { a.set_content("secure", "text/plain"); });
    EXPECT_TRUE(server.start());
    HttpClient client({.caFile = caFile});
    return fetch(client, HttpRequest::get(server.url("/")));
  }

  // Static because the suite's setup and teardown run without a test object. A pointer lets the
  // directory be created and deleted at exactly those two points.
  static inline TempDir* dir = nullptr;
  // Stays false if openssl cannot be run or fails; the tests assert it first, so they do not go on
  // without certificates.
  static inline bool made = false;
};

TEST_F(HttpsTest, SelfSignedCertificateIsRefusedByDefault) {
  ASSERT_TRUE(made);
  EXPECT_EQ(getFrom("local", "").error, Error::Tls);
}

TEST_F(HttpsTest, CaFileSettingTrustsTheCertificate) {
  ASSERT_TRUE(made);
  HttpResponse r = getFrom("local", file("local.pem"));
  ASSERT_TRUE(r.ok()) << r.errorMessage;
  EXPECT_EQ(r.text(), "secure");
}

TEST_F(HttpsTest, TheProgramsClientTakesCaFileFromTheSettings) {
  ASSERT_TRUE(made);
  core::Context::current().reset();
  // Set after the reset and before the shared client is used. The reset at the end removes it, so
  // later tests do not trust this certificate.
  core::Settings::instance().set("caFile", file("local.pem"));
  LoopbackServer server(file("local.pem"), file("local.key"));
  server.routes().Get(
      "/", [](const httplib::Request&, httplib::Response& a) { a.set_content("secure", "text/plain"); });
  ASSERT_TRUE(server.start());
  EXPECT_TRUE(fetch(HttpClient::instance(), HttpRequest::get(server.url("/"))).ok());
  core::Context::current().reset();
}

TEST_F(HttpsTest, TrustedCertificateForAnotherHostIsRefused) {
  ASSERT_TRUE(made);
  // The certificate is trusted here, so only the host check can fail: it names other.example,
  // while the server is reached at a loopback address.
  EXPECT_EQ(getFrom("other", file("other.pem")).error, Error::Tls);
}

}  // namespace
}  // namespace platform::runtime
