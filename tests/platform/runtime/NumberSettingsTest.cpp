// The settings that are numbers come from files anyone can edit: whatever
// text they hold, each reaches its integer within its range, and the
// program keeps working with it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "platform/core/CheckedInt.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {

// One setting text and what it has to lead to. A zero in either number stands for the built-in
// default, not for an expected limit of zero.
struct Case {
  const char* text;
  double readBytes;  // Files::maxReadBytes(); 0: the built-in 256 MiB
  double limitMs;    // both HTTP limits; 0: the built-in ones
};
constexpr double kCeiling = static_cast<double>(Files::kMaxReadBytesCeiling);
// Values too large are cut to the ceiling, while text that is not a positive finite number falls
// back to the default. "4096" exceeds the ceiling as MiB but is an ordinary number of
// milliseconds. "1.5" MiB gives 1572864 bytes, and "1e-300" MiB is raised to 1 byte, not cut down
// to 0.
const Case kCases[] = {
    {"1e308", kCeiling, HttpClient::kMaxLimitMs},
    {"4096", kCeiling, 4096},
    {"1e400", 0, 0},  // beyond a double: no number
    {"inf", 0, 0},
    {"-inf", 0, 0},
    {"nan", 0, 0},
    {"-1", 0, 0},
    {"0", 0, 0},
    {"", 0, 0},
    {"12ms", 0, 0},
    {"1.5", 1.5 * 1024 * 1024, 1.5},
    {"1e-300", 1, 1e-300},
};

TEST(NumberSettings, EachReachesItsIntegerWithinItsRange) {
  test_support::TempDir dir;
  ASSERT_TRUE(Files::write(dir / "small", std::string(100, 's')));
  for (const Case& c : kCases) {
    // Without this reset, the text of the previous case would still be set.
    core::Context::current().reset();
    auto& settings = core::Settings::instance();
    for (const char* key : {"maxFileMiB", "httpConnectTimeoutMs", "httpTimeoutMs"}) settings.set(key, c.text);

    EXPECT_EQ(Files::maxReadBytes(), c.readBytes > 0 ? std::size_t(c.readBytes) : std::size_t(256) << 20)
        << c.text;
    // The file has 100 bytes, so it reads in every case except "1e-300", where the limit is 1 byte
    // and the read has to fail.
    EXPECT_EQ(Files::read(dir / "small").has_value(), Files::maxReadBytes() >= 100)
        << c.text << ": a file within the limit reads";

    const HttpClient::Options o = HttpClient::optionsFrom(settings);
    EXPECT_EQ(o.timeoutMs, c.limitMs > 0 ? c.limitMs : HttpClient::Options{}.timeoutMs) << c.text;
    EXPECT_EQ(o.connectTimeoutMs, c.limitMs > 0 ? c.limitMs : HttpClient::Options{}.connectTimeoutMs)
        << c.text;
  }
  core::Context::current().reset();
}

TEST(NumberSettings, ARequestWithTheLongestOrShortestLimitsStillEnds) {
  test_support::LoopbackServer server;
  server.routes().Get(
      "/x", [](const httplib::Request&, httplib::Response& a) { a.set_content("ok", "text/plain"); });
  ASSERT_TRUE(server.start());
  for (double limit : {1e308, std::numeric_limits<double>::infinity(), 5000.0}) {
    HttpClient::Options o;
    // The options get the capped value, while the request below gets the raw one, infinity
    // included. Both ways of setting a limit are thus tried in each round.
    o.connectTimeoutMs = std::min(limit, HttpClient::kMaxLimitMs);
    o.timeoutMs = o.connectTimeoutMs;
    HttpClient client(o);
    HttpRequest q = HttpRequest::get(server.url("/x"));
    q.timeoutMs = limit;  // a caller's own limit takes the same road
    int calls = 0;
    std::string body;
    client.send(std::move(q), [&](HttpResponse& r) {
      ++calls;
      body = r.text();
    });
    // The round count bounds the wait, so a request that never finishes fails the checks below
    // instead of hanging the test.
    for (int i = 0; i < 5000 && client.pending() > 0; ++i) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 1) << limit;
    EXPECT_EQ(body, "ok") << limit;
  }
}

// Converting a double outside an integer's range is undefined in C++, so the comparison has to
// come before the conversion. The full-range cases matter most: the largest 64-bit size_t has no
// exact double and rounds up to 2^64, which no longer fits.
TEST(NumberSettings, TheClampHoldsEveryDoubleWithinTheIntegersRange) {
  using core::CheckedInt;
  // NaN compares false with everything, so plain comparisons would let it through. It is given the
  // lower bound.
  EXPECT_EQ(CheckedInt::clamped<long>(std::nan(""), 1, 10), 1);
  EXPECT_EQ(CheckedInt::clamped<long>(1e308, 1, 10), 10);
  EXPECT_EQ(CheckedInt::clamped<long>(-1e308, 1, 10), 1);
  // Values within the range lose their fraction and are not rounded: 7.9 gives 7.
  EXPECT_EQ(CheckedInt::clamped<long>(7.9, 1, 10), 7);
  EXPECT_EQ(CheckedInt::clamped<std::size_t>(1e300, 0, std::numeric_limits<std::size_t>::max()),
            std::numeric_limits<std::size_t>::max());
  EXPECT_EQ(CheckedInt::clamped<std::int64_t>(-1e300, std::numeric_limits<std::int64_t>::min(), 0),
            std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace platform::runtime
