// The automation server in the test's own process: a client thread speaks
// the protocol while the frame pump serves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <thread>
#include <vector>

#include "AutomationClient.h"
#include "platform/core/Context.h"
#include "platform/display/Application.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/automation/AutomationServer.h"
#include "platform/runtime/automation/DisplayCommands.h"

namespace platform::runtime::automation {
namespace {

using Json = nlohmann::json;
using labbench::e2e::AutomationClient;

// The environment variable takes precedence over the directory fixed at build time.
std::string appDir() {
  const char* app = std::getenv("LABBENCH_APP_DIR");
  return app ? app : LB_DEFAULT_APP_DIR;
}

class AutomationServerTest : public ::testing::Test {
 protected:
  // The objects local to a test body are already destroyed when this runs, so the application is
  // gone before the context is reset.
  void TearDown() override { core::Context::current().reset(); }

  // With a fixed frame length the clock moves 16.667 ms per frame however long the frame really
  // took, and tests can expect exact frame counts. With 0 the frames follow real time. The
  // function returns a value, so a failed open is reported with EXPECT, as ASSERT needs a void
  // function, and the test goes on.
  std::unique_ptr<display::Application> openApp(bool deterministic) {
    display::ApplicationOptions o;
    o.frameMs = deterministic ? 16.667 : 0;
    o.appDir = appDir();
    auto app = std::make_unique<display::Application>(o);
    EXPECT_TRUE(app->open());
    return app;
  }
  // One file per test: tests run side by side.
  std::string tokenFile() const {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return (std::filesystem::path(::testing::TempDir()) / ("lb_automation_" + name + ".json")).string();
  }
  // Serves the display commands for `app` and runs it while `script` drives
  // an authenticated client on a thread of its own; gives the run's result.
  int runScripted(display::Application& app, const std::function<void(AutomationClient&)>& script) {
    AutomationServer server;
    // Port 0 lets the system choose a free port, so tests running side by side don't collide.
    if (!server.listen(0)) {
      ADD_FAILURE() << "the server found no port";
      return -1;
    }
    // The commands are installed before the client thread starts, so its first request already
    // finds them.
    DisplayCommands::install(server, app);
    EXPECT_TRUE(server.publish(tokenFile()));
    // The application runs on the test's thread and the script on this one. Each script ends with
    // a quit command, which is what lets app.run() return.
    std::thread client([&] {
      AutomationClient c;
      c.connect(server.port());
      c.authenticate(server.token());
      script(c);
    });
    const int result = app.run();
    // The thread uses the local server and writes into the test's variables by reference. Joining
    // here keeps the server alive long enough and makes those results ready to read once the
    // function returns.
    client.join();
    return result;
  }
};

TEST_F(AutomationServerTest, TheTokenLineDecidesAndTheFileSaysWhereToConnect) {
  AutomationServer server;
  ASSERT_TRUE(server.listen(0));
  EXPECT_GT(server.port(), 0);
  ASSERT_TRUE(server.publish(tokenFile()));
  EXPECT_TRUE(server.ready());
  std::ifstream in(tokenFile());
  Json file = Json::parse(in);
  EXPECT_EQ(file["port"], server.port());
  EXPECT_EQ(file["token"], server.token());
  // The file holds the token, so its owner alone may read and write it; the mask leaves just the
  // permission bits to compare.
  auto perms = std::filesystem::status(tokenFile()).permissions() & std::filesystem::perms::all;
  EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  server.registerHandler("echo", [](const Json& r, AutomationServer::Reply reply) {
    reply.ok({{"said", r["say"]}});
  });
  // The exception has to become an error answer that carries its text, and the connection has to
  // survive it: the two lines sent after it are answered on the same connection.
  server.registerHandler("boom",
                         [](const Json&, AutomationServer::Reply) { throw std::runtime_error("kaputt"); });

  std::vector<Json> answers;
  bool intruderShut = false, beforeTokenShut = false;
  std::thread client([&] {
    AutomationClient intruder;
    intruder.connect(server.port());
    intruder.authenticate("0123");
    intruderShut = intruder.closedByServer();
    AutomationClient early;  // a command before the token is refused the same way
    early.connect(server.port());
    early.sendLine(R"({"id": 1, "cmd": "echo"})");
    beforeTokenShut = early.closedByServer();

    AutomationClient c;
    c.connect(server.port());
    // Returning here leaves answers empty; the polling loop then runs to its deadline and the size
    // check fails.
    if (!c.authenticate(server.token())) return;
    answers.push_back(c.command({{"cmd", "echo"}, {"say", "摆"}}));
    answers.push_back(c.command({{"cmd", "nothing"}}));
    answers.push_back(c.command({{"cmd", "boom"}}));
    // Sent raw, because command() would wrap it in a proper request with an id.
    c.sendLine("not json");
    answers.push_back(*c.readAnswer());
    c.sendLine(R"({"id": 9})");
    answers.push_back(*c.readAnswer());
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (answers.size() < 5 && std::chrono::steady_clock::now() < deadline) server.poll(10);
  client.join();

  EXPECT_TRUE(intruderShut);
  EXPECT_TRUE(beforeTokenShut);
  ASSERT_EQ(answers.size(), 5u);
  // command() numbers a client's requests from 1, so this is id 1 and the unknown command below is
  // id 2. The non-ASCII text has to come back unchanged.
  EXPECT_EQ(answers[0], (Json{{"id", 1}, {"ok", true}, {"said", "摆"}}));
  EXPECT_EQ(answers[1]["error"], "unknown command: nothing");
  EXPECT_EQ(answers[1]["id"], 2);
  EXPECT_FALSE(answers[2]["ok"].get<bool>());
  EXPECT_EQ(answers[2]["error"], "failed: kaputt");
  EXPECT_FALSE(answers[3]["ok"].get<bool>());
  // No id could be read from a line that isn't JSON, so the answer carries null in its place.
  EXPECT_TRUE(answers[3]["id"].is_null());
  EXPECT_EQ(answers[4], (Json{{"id", 9}, {"ok", false}, {"error", "no cmd"}}));
  std::filesystem::remove(tokenFile());
}

TEST_F(AutomationServerTest, AScriptedTapReachesTheQuadUnderItOneFrameApart) {
  auto app = openApp(true);
  // Covers x 400 to 600 and y 300 to 400 on the stage: the tap at (450, 350) lands inside, the one
  // at (50, 50) outside.
  auto button = display::Quad::create(200, 100);
  button->setX(400);
  button->setY(300);
  app->stage().addChild(button);
  std::vector<std::pair<std::string, long>> seen;
  button->addEventListener(display::TouchEvent::TOUCH, [&](display::Event& e) {
    for (auto& t : static_cast<display::TouchEvent&>(e).getTouches(*button))
      seen.emplace_back(display::toString(t->phase()), app->frameCount());
  });

  Json tap, miss, quit;
  EXPECT_EQ(runScripted(*app, [&](AutomationClient& c) {
    tap = c.command({{"cmd", "tap"}, {"x", 450}, {"y", 350}});
    miss = c.command({{"cmd", "tap"}, {"x", 50}, {"y", 50}});
    quit = c.command({{"cmd", "quit"}});
  }), 0);
  // A tap takes two frames, one for the press and one for the release. The miss takes two as well,
  // which makes 4.
  EXPECT_EQ(tap["frame"], 2);
  EXPECT_EQ(miss["frame"], 4);
  EXPECT_TRUE(quit["ok"].get<bool>());
  // The count rises after a frame's touches are handed out, so the press is seen at 0 and the
  // release at 1. The missed tap adds no entry.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{{"began", 0}, {"ended", 1}}));
  std::filesystem::remove(tokenFile());
}

// A quad that counts the times it is drawn.
class CountedQuad : public display::Quad {
 public:
  CountedQuad() : Quad(100, 100, 0xFF0000) {}
  void render(display::Painter& painter) override {
    ++renders;
    Quad::render(painter);
  }
  int renders = 0;
};

// Undrawn frames run everything of a frame but the drawing: the clock, the
// juggler's delayed calls and the frame handlers advance, and a screenshot
// afterwards draws the state they reached.
TEST_F(AutomationServerTest, UndrawnFramesRunAllButTheDrawingAndAScreenshotShowsTheirState) {
  auto app = openApp(true);
  auto quad = std::make_shared<CountedQuad>();
  app->stage().addChild(quad);
  int handled = 0;
  // Moves the quad 100 units per frame, so its position tells how many frames have run: x is 500
  // after five and 1200 after twelve.
  app->addFrameHandler([&](double) { quad->setX(100 * ++handled); });
  bool called = false;
  // 0.05 s is 50 ms, and five frames make about 83 ms, so the call falls due within the undrawn
  // frames.
  app->juggler().delayCall([&] { called = true; }, 0.05);
  const std::string shot = (std::filesystem::path(::testing::TempDir()) / "lb_undrawn_frames.png").string();

  Json undrawn, drawn, badDraw, tap, drag, screenshot;
  // Starting at -1 tells a value the script never reached from a genuine count of 0.
  int rendersAfterUndrawn = -1, rendersAfterDrawn = -1, rendersAfterInput = -1;
  double clockAfterUndrawn = -1;
  bool calledAfterUndrawn = false;
  EXPECT_EQ(runScripted(*app, [&](AutomationClient& c) {
    undrawn = c.command({{"cmd", "frames"}, {"n", 5}, {"draw", false}});
    // Read between an answer and the next command, when the fixed-step application has run the
    // frames asked for and waits for more.
    rendersAfterUndrawn = quad->renders;
    clockAfterUndrawn = app->clock().now();
    calledAfterUndrawn = called;
    drawn = c.command({{"cmd", "frames"}, {"n", 2}, {"draw", true}});
    rendersAfterDrawn = quad->renders;
    tap = c.command({{"cmd", "tap"}, {"x", 10}, {"y", 1400}, {"draw", false}});
    // Each inner pair begins with a number, so the JSON library builds an array of points; pairs
    // that all began with a string would become an object.
    drag = c.command({{"cmd", "drag"}, {"points", {{10, 1400}, {20, 1400}}}, {"draw", false}});
    rendersAfterInput = quad->renders;
    // A string isn't accepted in place of a boolean. The refused command must run no frame either,
    // or handled would pass 12 below.
    badDraw = c.command({{"cmd", "frames"}, {"n", 1}, {"draw", "no"}});
    screenshot = c.command({{"cmd", "screenshot"}, {"path", shot}});
    c.command({{"cmd", "quit"}});
  }), 0);
  EXPECT_EQ(undrawn["frame"], 5);
  EXPECT_EQ(rendersAfterUndrawn, 0);
  EXPECT_NEAR(clockAfterUndrawn, 5 * 16.667, 1e-6);
  EXPECT_TRUE(calledAfterUndrawn) << "the juggler ran its delayed call";
  EXPECT_EQ(drawn["frame"], 7);
  EXPECT_EQ(rendersAfterDrawn, 2) << "frames are drawn unless asked not to be";
  EXPECT_EQ(tap["frame"], 9);
  // Two points take three frames: a press at the first, a move to the second and a release. Hence
  // 9 + 3.
  EXPECT_EQ(drag["frame"], 12);
  EXPECT_EQ(rendersAfterInput, 2);
  EXPECT_FALSE(badDraw["ok"].get<bool>());
  EXPECT_EQ(badDraw["error"], "draw must be true or false");
  ASSERT_TRUE(screenshot["ok"].get<bool>()) << screenshot.dump();
  EXPECT_EQ(quad->renders, 3) << "the screenshot draws once";
  // 5 + 2 + 2 + 3 frames from the commands. The screenshot drew the stage without running the
  // frame handlers.
  EXPECT_EQ(handled, 12);
  // The quad stands where the twelfth frame put it: x 1200 to 1300 on the
  // stage, 600 to 650 pixels in the half-size window.
  auto pixels = render::ImageCodec::decodeFile(shot);
  ASSERT_TRUE(pixels.has_value());
  // Window pixel (625, 25) is stage point (1250, 50), the middle of the quad. The shift drops the
  // alpha byte and leaves the colour.
  EXPECT_EQ(pixels->at(625, 25) >> 8, 0xFF0000u);
  // Pixel 575 is stage x 1150, inside the 1100 to 1200 the quad covered after the eleventh frame.
  EXPECT_NE(pixels->at(575, 25) >> 8, 0xFF0000u) << "not where an earlier frame put it";
  std::filesystem::remove(shot);
  std::filesystem::remove(tokenFile());
}

// frameStats answers the longest frame since it was last asked and the
// frames run since, and asking starts both afresh.
TEST_F(AutomationServerTest, FrameStatsTellTheLongestFrameSinceTheyWereLastAsked) {
  auto app = openApp(true);
  int handled = 0;
  app->addFrameHandler([&](double) {
    if (++handled == 3) std::this_thread::sleep_for(std::chrono::milliseconds(40));
  });
  Json first, again, later;
  EXPECT_EQ(runScripted(*app, [&](AutomationClient& c) {
    // Asked once with the answer ignored, so that whatever was counted before the script began
    // stays out of the first figure.
    c.command({{"cmd", "frameStats"}});
    c.command({{"cmd", "frames"}, {"n", 5}, {"draw", false}});
    first = c.command({{"cmd", "frameStats"}});
    again = c.command({{"cmd", "frameStats"}});
    c.command({{"cmd", "frames"}, {"n", 2}, {"draw", false}});
    later = c.command({{"cmd", "frameStats"}});
    c.command({{"cmd", "quit"}});
  }), 0);
  ASSERT_TRUE(first["ok"].get<bool>()) << first.dump();
  EXPECT_EQ(first["frames"], 5);
  // sleep_for waits at least the time given, so 40 is a firm lower bound even on a busy machine.
  EXPECT_GE(first["longestMs"].get<double>(), 40.0) << "the third frame slept 40 ms";
  EXPECT_EQ(again["frames"], 0);
  EXPECT_EQ(again["longestMs"].get<double>(), 0.0) << "asking started the count afresh";
  EXPECT_EQ(later["frames"], 2);
  // This bound depends on real time: it takes for granted that two ordinary undrawn frames each
  // finish in under 40 ms.
  EXPECT_LT(later["longestMs"].get<double>(), 40.0) << "the slow frame was told once";
  std::filesystem::remove(tokenFile());
}

// A finger number that is no int is refused before any conversion.
TEST_F(AutomationServerTest, ATouchIdThatIsNoIntIsRefused) {
  auto app = openApp(true);
  // The numbers fail in different ways: 1e300 and -1e300 are far out of range, 2147483648 is one
  // more than a 32-bit int holds, and 2.5 is in range but not whole. The last case shows that a
  // plain 3 still passes.
  const struct {
    Json touchId;
    bool ok;
  } cases[] = {{1e300, false}, {-1e300, false}, {2147483648.0, false}, {2.5, false}, {"one", false}, {3, true}};
  std::vector<Json> answers;
  EXPECT_EQ(runScripted(*app, [&](AutomationClient& c) {
    // All six go over one connection, so a refusal must leave it open for the next request.
    for (const auto& k : cases)
      answers.push_back(
          c.command({{"cmd", "touch"}, {"x", 10}, {"y", 10}, {"phase", "began"}, {"touchId", k.touchId}}));
    c.command({{"cmd", "quit"}});
  }), 0);
  // Stops here if an answer is absent, so that the loop below pairs each answer with its own case.
  ASSERT_EQ(answers.size(), std::size(cases));
  for (std::size_t i = 0; i < answers.size(); ++i)
    EXPECT_EQ(answers[i]["ok"], cases[i].ok) << cases[i].touchId.dump();
  std::filesystem::remove(tokenFile());
}

TEST_F(AutomationServerTest, InRealTimeFramesAreAnsweredOnceTheyHaveRun) {
  auto app = openApp(false);
  Json frames;
  long before = -1;
  runScripted(*app, [&](AutomationClient& c) {
    // Asking for 0 frames runs none and so serves to read the current count.
    before = c.command({{"cmd", "frames"}, {"n", 0}})["frame"].get<long>();
    frames = c.command({{"cmd", "frames"}, {"n", 3}});
    c.command({{"cmd", "quit"}});
  });
  // At least, not exactly: in real time, frames keep running between the two commands.
  EXPECT_GE(frames["frame"].get<long>(), before + 3);
  std::filesystem::remove(tokenFile());
}

}  // namespace
}  // namespace platform::runtime::automation

namespace platform::runtime::automation {
namespace {

// Serves the server from this thread while `client` runs in another.
void serveWhile(AutomationServer& server, const std::function<void()>& client) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    client();
    done = true;
  });
  // Ends the polling if the client gets stuck; 20 seconds is far more than these exchanges need.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < deadline) server.poll(5);
  t.join();
}

// Small enough to cross quickly, and matched to the tests below: 200 and 300 bytes lie on either
// side of the token cap of 256, 4000 and 5000 on either side of 4096. The 300 ms deadline is twice
// the 150 ms wait for an unended line, so a close seen in that wait comes from the cap.
AutomationServer::Limits smallLimits() {
  AutomationServer::Limits l;
  l.maxLine = 4096;
  l.maxTokenLine = 256;
  l.tokenDeadlineMs = 300;
  return l;
}

TEST(AutomationServerLimits, ALineIsCutAtItsCapAsItArrivesBeforeAndAfterTheToken) {
  AutomationServer server;
  server.setLimits(smallLimits());
  ASSERT_TRUE(server.listen(0));
  server.registerHandler("echo", [](const Json& r, AutomationServer::Reply reply) {
    reply.ok({{"length", r["say"].get<std::string>().size()}});
  });
  struct Case {
    const char* what;
    bool authenticate;
    std::size_t length;  // of the line sent
    bool ended;          // by a line break; else the connection waits for more
    bool closes;
  };
  // The unended lines show that the cap acts on bytes as they arrive, without waiting for a line
  // break. The 4 MiB row does the same for a line far larger than the cap.
  const Case cases[] = {
      {"a line before the token, never ended, past its cap", false, 300, false, true},
      {"a line before the token, never ended, within its cap", false, 200, false, false},
      {"a request within the cap", true, 4000, true, false},
      {"a request past the cap", true, 5000, true, true},
      {"a request never ended, past the cap", true, 5000, false, true},
      {"a flood past the cap", true, 4u << 20, true, true},
  };
  // One server serves every row in turn, so a connection it closed must not hinder the next
  // client.
  for (const Case& c : cases) {
    std::optional<Json> answer;
    bool closed = false;
    serveWhile(server, [&] {
      AutomationClient client;
      ASSERT_TRUE(client.connect(server.port()));
      if (c.authenticate) {
        ASSERT_TRUE(client.authenticate(server.token()));
      }
      const std::string head = R"({"id": 1, "cmd": "echo", "say": ")";
      const std::string tail = "\"}";
      // Pads the request to exactly c.length bytes, not counting the line break. The frame around
      // the text takes 33 + 2 bytes, so a length of 200 gets 165 letters. A length under 35 would
      // wrap the unsigned subtraction.
      std::string line = head + std::string(c.length - head.size() - tail.size(), 'x') + tail;
      client.sendBytes(c.ended ? line + "\n" : line);  // fails part way when the server closes
      if (!c.ended)
        closed = client.closedByServer(150);  // well within the token's deadline
      else if (c.closes)
        closed = client.closedByServer();
      else
        answer = client.readAnswer(5000);
    });
    if (!c.ended) {
      EXPECT_EQ(closed, c.closes) << c.what;
    } else if (c.closes) {
      EXPECT_TRUE(closed) << c.what;
    } else {
      // Stops before the answer is dereferenced if none came within the five seconds.
      ASSERT_TRUE(answer) << c.what;
      EXPECT_EQ((*answer)["ok"], true) << c.what;
    }
  }
}

TEST(AutomationServerLimits, AtMostFourConnectionsAndATokenWithinItsDeadline) {
  AutomationServer server;
  server.setLimits(smallLimits());
  ASSERT_TRUE(server.listen(0));
  bool fifthClosed = false, idleClosed = false, servedOne = false;
  serveWhile(server, [&] {
    AutomationClient clients[5];
    for (auto& c : clients) ASSERT_TRUE(c.connect(server.port()));
    // The fifth is checked first, and its refusal has to come quickly: clients[0] sends its token
    // only after this returns and has 300 ms in which to do so.
    fifthClosed = clients[4].closedByServer(2000);
    servedOne = clients[0].authenticate(server.token());
    // The other three sent nothing: closed once the deadline has passed.
    idleClosed = clients[1].closedByServer(3000) && clients[2].closedByServer(3000);
    // Waits 500 ms, longer than the token deadline, to show that the deadline no longer applies
    // once the token was accepted.
    servedOne = servedOne && !clients[0].closedByServer(500);
  });
  EXPECT_TRUE(fifthClosed);
  EXPECT_TRUE(idleClosed);
  EXPECT_TRUE(servedOne) << "the authenticated connection stays";
}

// Connections without the token, made again and again, never keep out a
// client that holds it; with every slot an authenticated client's, a
// further one is refused.
TEST(AutomationServerLimits, ConnectionsWithoutTheTokenNeverKeepOutAClientThatHoldsIt) {
  AutomationServer server;
  ASSERT_TRUE(server.listen(0));  // the program's own limits
  server.registerHandler("echo", [](const Json& r, AutomationServer::Reply reply) {
    reply.ok({{"said", r["say"]}});
  });
  std::atomic<bool> stop{false};
  std::atomic<int> hostileConnects{0};
  // Six intruders, each reconnecting every 50 ms (the first burst in one go).
  std::vector<std::thread> intruders;
  // Six threads compete for four places, so connections without the token could fill every one of
  // them by themselves.
  for (int i = 0; i < 6; ++i)
    intruders.emplace_back([&] {
      while (!stop) {
        AutomationClient c;
        // Counts connections that were made, whether or not the server kept them.
        if (c.connect(server.port())) ++hostileConnects;
        // The 50 ms pause is cut into steps of 5 ms so that the thread notices stop soon and the
        // join at the end is short.
        for (int t = 0; t < 10 && !stop; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  int served = 0;
  constexpr int kTries = 8;
  bool fifthRefused = false, fourStayed = false;
  // First waits for 12 connections, on average two from each thread, so that the places are
  // already contested when the first client with the token tries.
  serveWhile(server, [&] {
    while (hostileConnects < 12) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int i = 0; i < kTries; ++i) {
      AutomationClient client;
      if (client.connect(server.port()) && client.authenticate(server.token())) {
        const Json answer = client.command({{"cmd", "echo"}, {"say", i}}, 5000);
        // The number sent has to come back, which ties the answer to this very attempt.
        if (answer.value("ok", false) && answer["said"] == i) ++served;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    // Four authenticated clients hold every slot: a fifth with the token is refused, and the four stay.
    AutomationClient four[4];
    bool all = true;
    // all stands last in the condition, so every client is still connected and authenticated after
    // an earlier one has failed.
    for (auto& c : four) all = c.connect(server.port()) && c.authenticate(server.token()) && all;
    AutomationClient fifth;
    // The connection itself is expected to succeed; the refusal shows when the token is sent.
    fifthRefused = all && fifth.connect(server.port()) && !fifth.authenticate(server.token());
    fourStayed = all;
    for (auto& c : four)
      fourStayed = fourStayed && c.command({{"cmd", "echo"}, {"say", 1}}, 5000).value("ok", false);
    stop = true;
  });
  stop = true;
  // The threads use the server, stop and the counter by reference, so they have to end before
  // those go out of scope.
  for (auto& t : intruders) t.join();
  EXPECT_EQ(served, kTries) << "every client holding the token is served, " << hostileConnects
                            << " connections without it";
  EXPECT_TRUE(fifthRefused);
  EXPECT_TRUE(fourStayed);
}

TEST(AutomationServerLimits, AFloodOfRequestsIsServedWithinTheBudgetOfEachPoll) {
  AutomationServer server;
  AutomationServer::Limits limits;
  limits.frameBudgetMs = 5;
  server.setLimits(limits);
  ASSERT_TRUE(server.listen(0));
  // Plain ints are enough: the handler runs inside server.poll(), on the same thread as the loop
  // that resets the count.
  int inThisPoll = 0, mostInOnePoll = 0;
  server.registerHandler("slow", [&](const Json&, AutomationServer::Reply reply) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    mostInOnePoll = std::max(mostInOnePoll, ++inThisPoll);
    reply.ok();
  });
  constexpr int kRequests = 60;
  std::atomic<int> answered{0};
  std::atomic<bool> done{false};
  std::thread t([&] {
    AutomationClient client;
    if (client.connect(server.port()) && client.authenticate(server.token())) {
      std::string all;
      for (int i = 0; i < kRequests; ++i) all += R"({"id": )" + std::to_string(i) + R"(, "cmd": "slow"})" "\n";
      // Drops the last line break because sendLine adds its own; a second one would send an empty
      // line after the requests.
      all.pop_back();
      // Sends all sixty in one go, so that far more is waiting than a single poll may serve.
      client.sendLine(all);
      while (answered < kRequests && client.readAnswer(5000)) ++answered;
    }
    // Set even when connecting or authenticating failed, so the loop below ends at once and the
    // count of answers reports the failure.
    done = true;
  });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < deadline) {
    // Starts the count afresh for each poll; without it mostInOnePoll would grow to the total of
    // 60.
    inThisPoll = 0;
    server.poll(5);
  }
  t.join();
  EXPECT_EQ(answered, kRequests);
  // Each takes 2 ms or more: a 5 ms budget ends a poll after three at most.
  EXPECT_LE(mostInOnePoll, 3);
  // Work has to go on under the budget: at three a poll, the sixty requests need twenty polls or
  // more.
  EXPECT_GE(mostInOnePoll, 1);
}

}  // namespace
}  // namespace platform::runtime::automation
