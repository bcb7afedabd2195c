// The desktop update check against a loopback https update server: which
// feeds lead to a download and an installer start, and which do nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "support/LoopbackServer.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"
#include "../ShellFixture.h"
#include "physics/command/CheckUpdateCommand.h"
#include "physics/utils/AppExit.h"
#include "physics/utils/AppRuntimeUtil.h"
#include "physics/utils/OS.h"
#include "physics/utils/Version.h"
#include "platform/core/Digest.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/mvc/Notification.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/HttpClient.h"
#include "platform/runtime/RecordingProcessLauncher.h"
#include "platform/runtime/RuntimeServices.h"

using namespace physics;
namespace fs = std::filesystem;
using test_support::LoopbackServer;
using test_support::TempDir;

// Tests the update check first through its two pure rules, how versions compare and how the
// package address is built, and then by whole runs against an https server on the loopback
// address. The fixture points the settings at that server, gives each test its own storage and
// runtime folders, and replaces the process launcher and the program exit with recorders. A test
// sets feedXml, calls check, which runs the command and polls until the network is idle, and then
// reads the request counts, the stored package, the recorded starts and the exit count.
TEST(CheckUpdateRules, VersionsCompareNumberByNumber) {
  struct Case {
    const char* running;
    const char* offered;
    bool newer;
  } cases[] = {
      {"1.6", "1.7", true},       {"1.6", "1.6", false},   {"1.7", "1.6", false},  {"1.0.9", "1.0.10", true},
      {"1.0.10", "1.0.9", false}, {"1.0", "1.0.0", false}, {"1.0", "1.0.1", true}, {"2", "10", true},
      {"1.6", "", false},         {"1.6", "1.7b", false},  {"1.6", "1..7", false}, {"1.6", "-2", false},
  };
  // Parts compare as numbers, so 1.0.10 is newer than 1.0.9, and a missing part counts as zero, so
  // 1.0.0 is not newer than 1.0. An offered version that is empty or malformed, such as 1.7b or
  // 1..7, is not newer than anything here.
  for (const Case& c : cases)
    EXPECT_EQ(CheckUpdateCommand::isNewer(c.running, c.offered), c.newer) << c.running << " vs " << c.offered;
}

TEST(CheckUpdateRules, PackageIsAPlainFileInTheFeedsFolder) {
  // The query holds a slash of its own; the folder must be cut from the path, not at the last
  // slash of the whole address.
  const std::string feed = "https://127.0.0.1:8443/physics/update-win.xml?x=/y";
  EXPECT_EQ(CheckUpdateCommand::packageUrl(feed, "labbench-1.7.lbapp"),
            "https://127.0.0.1:8443/physics/labbench-1.7.lbapp");
  // Each of these could lead out of the feed's folder, or is not a plain file name, and gives no
  // address at all.
  for (const char* bad : {"", "../x.lbapp", "..", ".hidden", "a/b.lbapp", "a\\b", "https://evil.example/x",
                          "//evil.example/x", "a b", "a%2f..", "a?b"})
    EXPECT_EQ(CheckUpdateCommand::packageUrl(feed, bad), std::nullopt) << bad;
}

class CheckUpdateTest : public ShellFixture {
 protected:
  // Runs once for the suite, so all its tests share one key and certificate.
  static void SetUpTestSuite() {
    certs = new TempDir();
    made = test_support::runCommand(
               {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                "/CN=labbench test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                (*certs / "local.key").string(), "-out", (*certs / "local.pem").string()}) == 0;
  }
  static void TearDownTestSuite() { delete certs; }

  void SetUp() override {
    ShellFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a machine without openssl
    // reports this message and no misleading network errors.
    ASSERT_TRUE(made) << "openssl could not make the test certificate";
    auto& settings = platform::core::Settings::instance();
    settings.set("os", "windows");
    settings.set("caFile", (*certs / "local.pem").string());
    // Follows each change of the "os" setting in this file, so that the new name takes effect.
    OS::reset();
    runtime = std::make_unique<TempDir>();
    // A storage folder of this test's own: tests run side by side.
    storage = std::make_unique<TempDir>();
    platform::runtime::AppFolders::instance().init(appDir, storage->path().string());
    settings.set("runtimeDir", runtime->path().string());
    auto launcher = std::make_unique<platform::runtime::RecordingProcessLauncher>();
    // Kept before the launcher is handed over; RuntimeServices owns the object from then on.
    installs = launcher.get();
    platform::runtime::RuntimeServices::instance().setProcessLauncher(std::move(launcher));
    // Counts the exits instead of ending the process that runs the tests.
    AppExit::setHandler([this] { ++exits; });
    server =
        std::make_unique<LoopbackServer>((*certs / "local.pem").string(), (*certs / "local.key").string());
    // feedXml is read when a request arrives, so a test may set it after SetUp and change it
    // between checks.
    server->routes().Get("/physics/update-win.xml", [this](const httplib::Request&, httplib::Response& a) {
      ++feedRequests;
      a.set_content(feedXml, "text/xml");
    });
    server->routes().Get("/physics/labbench-9.lbapp", [this](const httplib::Request&, httplib::Response& a) {
      ++packageRequests;
      a.set_content(package, "application/octet-stream");
    });
    ASSERT_TRUE(server->start());
    settings.set("updateFeed", server->url("/physics/update-win.xml"));
  }
  void TearDown() override {
    // The route handlers capture this fixture, so the server stops before anything they use is
    // torn down.
    server.reset();
    ShellFixture::TearDown();
    OS::reset();
  }
  // A runtime with its installer in the runtime folder.
  fs::path installRuntime() {
    // SetUp does not call this, so a test that leaves it out runs without a runtime folder or
    // installer.
    fs::path dir = runtime->path() / AppRuntimeUtil::RUNTIME_FOLDER / AppRuntimeUtil::VERSION_FOLDER;
    fs::create_directories(dir);
    fs::path installer = dir / (std::string(AppRuntimeUtil::INSTALLER) + ".exe");
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // Its content does not matter, because the launcher only records the start.
    std::ofstream(installer) << "installer";
    return installer;
  }
  std::string feed(const std::string& version, const std::string& sha = "use the package's") {
    // The default text stands for the digest of the current package; any other text, the empty one
    // included, goes into the feed as it is.
    return "<update version=\"" + version + "\" file=\"labbench-9.lbapp\" sha256=\"" +
           (sha == "use the package's" ? platform::core::digest::sha256Hex(std::string_view(package)) : sha) +
           "\"/>";
  }
  // Runs the check and polls the network until every request has ended.
  void check() {
    auto command = std::make_shared<CheckUpdateCommand>();
    command->execute(platform::mvc::Notification("START_UP"));
    // Drops the test's own reference while requests are pending, so the check has to finish
    // without its caller keeping the command alive.
    command.reset();
    auto& http = platform::runtime::HttpClient::instance();
    // A finished feed request may start the package request, so the loop runs until nothing is
    // pending. 1000 rounds of 5 ms bound the wait to roughly five seconds.
    for (int i = 0; i < 1000 && http.pending() > 0; ++i) {
      http.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(http.pending(), 0u);
  }
  fs::path stored() const {
    return fs::path(platform::runtime::AppFolders::instance().storage().nativePath()) /
           CheckUpdateCommand::PACKAGE_FILE;
  }

  static inline TempDir* certs = nullptr;
  static inline bool made = false;
  std::unique_ptr<TempDir> runtime;
  std::unique_ptr<TempDir> storage;
  std::unique_ptr<LoopbackServer> server;
  platform::runtime::RecordingProcessLauncher* installs = nullptr;
  std::string feedXml;
  std::string package = "package bytes";
  int feedRequests = 0, packageRequests = 0, exits = 0;
};

TEST_F(CheckUpdateTest, NewerVersionIsDownloadedCheckedAndInstalledThenTheProgramEnds) {
  fs::path installer = installRuntime();
  // Makes sure that a package found afterwards was written by this check.
  fs::remove(stored());
  feedXml = feed("9999.0");
  check();
  EXPECT_EQ(packageRequests, 1);
  ASSERT_TRUE(fs::exists(stored()));
  std::ifstream in(stored());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), package);
  ASSERT_EQ(installs->calls.size(), 1u);
  EXPECT_EQ(installs->calls[0].file, installer.string());
  // The installer gets the path of the stored package as its only argument.
  EXPECT_EQ(installs->calls[0].arguments, std::vector<std::string>{stored().string()});
  EXPECT_EQ(exits, 1);
}

TEST_F(CheckUpdateTest, FeedsThatLeadToNoDownload) {
  installRuntime();
  const std::string same = Version::getVersion();
  // In order: the running version, an older one, no version, broken XML, an empty digest, a text
  // that is no digest, and a file name that leaves the folder. In each case the feed is read but
  // the package is not requested.
  for (const std::string& xml :
       {feed(same), feed("0.0.1"), std::string("<update file=\"labbench-9.lbapp\"/>"), std::string("<update"),
        feed("9999.0", ""), feed("9999.0", "xyz"),
        std::string("<update version=\"9999\" file=\"../labbench-9.lbapp\" sha256=\"") +
            platform::core::digest::sha256Hex(std::string_view(package)) + "\"/>"}) {
    feedXml = xml;
    check();
    EXPECT_EQ(packageRequests, 0) << xml;
  }
  EXPECT_TRUE(installs->calls.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(CheckUpdateTest, APackageThatDoesNotMatchItsDigestIsNeitherKeptNorRun) {
  installRuntime();
  fs::remove(stored());
  // 64 hexadecimal digits have the form of a SHA-256 digest, so the package is fetched and only
  // the comparison with its bytes can reject it.
  feedXml = feed("9999.0", std::string(64, 'a'));
  check();
  EXPECT_EQ(packageRequests, 1);
  EXPECT_FALSE(fs::exists(stored()));
  EXPECT_TRUE(installs->calls.empty());
  EXPECT_EQ(exits, 0);
}

TEST_F(CheckUpdateTest, WithoutAnInstallerThePackageStaysAndTheProgramGoesOn) {
  feedXml = feed("9999.0");
  check();
  EXPECT_TRUE(fs::exists(stored()));
  EXPECT_TRUE(installs->calls.empty());
  EXPECT_EQ(exits, 0);
  // The runtime's folder without its installer: said so, and the program goes on.
  auto debug = std::make_shared<platform::core::MemoryLogSink>();
  platform::core::log::setSink(debug);
  // Creating the installer and removing it leaves its folder in place, unlike the first part,
  // where the folder was missing as well.
  fs::path installer = installRuntime();
  fs::remove(installer);
  check();
  platform::core::log::setSink(nullptr);
  EXPECT_NE(
      std::find(debug->lines.begin(), debug->lines.end(), "file " + installer.string() + " does not exist!"),
      debug->lines.end());
  EXPECT_EQ(exits, 0);
  // An installer that does not start: the program goes on too.
  installRuntime();
  // The failed start is still recorded, so one call is expected, but the program must not exit.
  installs->startSucceeds = false;
  check();
  EXPECT_EQ(installs->calls.size(), 1u);
  EXPECT_EQ(exits, 0);
}

TEST_F(CheckUpdateTest, NoRequestOffWindowsOfflineOrOverPlainHttp) {
  installRuntime();
  feedXml = feed("9999.0");
  auto& settings = platform::core::Settings::instance();
  // "windows8" is a name of its own and counts as off Windows here.
  for (const char* os : {"windows8", "mac", "linux", "android"}) {
    settings.set("os", os);
    OS::reset();
    check();
  }
  settings.set("os", "windows");
  OS::reset();
  const std::string url = settings.get("updateFeed");
  settings.set("updateFeed", "");
  check();
  // Dropping the five letters of "https" leaves "://…", so the address differs from the working
  // one only in its scheme.
  settings.set("updateFeed", "http" + url.substr(5));
  check();
  // Counts the feed requests, not just the downloads: in these cases the network is not touched at
  // all.
  EXPECT_EQ(feedRequests, 0);
  EXPECT_TRUE(installs->calls.empty());
}
