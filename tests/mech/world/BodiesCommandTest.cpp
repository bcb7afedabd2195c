// The automation command `bodies` through the real server: a client thread
// speaks the protocol on the loopback socket while this thread serves it.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "mech/world/WorldFixture.h"
#include "platform/runtime/automation/AutomationServer.h"

using namespace mechtest;
using Json = nlohmann::json;
using platform::runtime::automation::AutomationServer;

namespace {

// Sends each line and reads one answer line for it.
std::vector<Json> converse(int port, const std::vector<Json>& requests) {
  // The answers keep the order of the requests. A failed connect gives an empty list, and a failed
  // send or a closed connection ends the list early, so a caller has to check its size before
  // indexing.
  std::vector<Json> answers;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(std::uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close(fd);
    return answers;
  }
  // Bytes received past a newline stay here for the next request, because one recv may bring half
  // a line or more than one.
  std::string pending;
  for (const Json& r : requests) {
    std::string line = r.dump() + "\n";
    if (send(fd, line.data(), line.size(), 0) != ssize_t(line.size())) break;
    std::size_t nl;
    while ((nl = pending.find('\n')) == std::string::npos) {
      char buf[4096];
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      pending.append(buf, std::size_t(n));
    }
    // The break after a failed recv leaves only the inner loop. A position still at npos is what
    // tells that case from a complete line.
    if (nl == std::string::npos) break;
    // With exceptions turned off, a malformed line becomes a discarded value. A throw here would
    // leave the client thread's function and end the whole test program.
    answers.push_back(Json::parse(pending.substr(0, nl), nullptr, false));
    pending.erase(0, nl + 1);
  }
  close(fd);
  return answers;
}

class BodiesCommandTest : public WorldFixture {};

}  // namespace

TEST_F(BodiesCommandTest, AnswersTheWallsAndAnItemWithItsClassAndId) {
  auto& server = AutomationServer::instance();
  ASSERT_TRUE(server.listen(0));
  auto item = add(Item::box(700, 500, 60, 40));
  item->ID = "0A1B2C3D-0000-0000-0000-000000000001";
  item->body()->setVelocity({3, -4});
  item->body()->setAngularVel(0.5);
  engine().setPlay(false);  // the numbers stay as set
  frame(3);

  std::atomic<bool> done{false};
  std::vector<Json> answers;
  std::thread client([&] {
    // The token goes first and takes up answers[0]; the answer to the command is answers[1].
    answers = converse(server.port(), {{{"token", server.token()}}, {{"id", 7}, {"cmd", "bodies"}}});
    done = true;
  });
  for (int i = 0; i < 500 && !done; ++i) server.poll(10);
  // The join comes before any ASSERT, since an early return with the thread still joinable would
  // terminate the program. It also makes the client's writes to answers visible here.
  client.join();
  server.close();

  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], Json({{"ok", true}}));
  const Json& a = answers[1];
  EXPECT_EQ(a["id"], 7);
  EXPECT_EQ(a["ok"], true);
  const Json& bodies = a["bodies"];
  ASSERT_EQ(bodies.size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bodies[i]["class"], "cn.com.mirelo.mech.view::Platform");
    EXPECT_EQ(bodies[i]["type"], "kinematic");
  }
  // The floor reaches from H − 100 to H + 900, so its centre is at H + 400.
  EXPECT_EQ(bodies[0]["y"], physics::AppStr::H() + 400);
  const Json& b = bodies[4];
  EXPECT_EQ(b["class"], "cn.com.mirelo.mech.view::Box");
  EXPECT_EQ(b["id"], item->ID);
  EXPECT_EQ(b["type"], "dynamic");
  EXPECT_EQ(b["x"], 700);
  EXPECT_EQ(b["y"], 500);
  EXPECT_EQ(b["rotation"], 0);
  EXPECT_EQ(b["vx"], 3);
  EXPECT_EQ(b["vy"], -4);
  EXPECT_EQ(b["w"], 0.5);
  // The area is 2400 px², and the answer gives it divided by 1000.
  EXPECT_NEAR(b["mass"].get<double>(), 2.4, 1e-9);  // 60 × 40 px² of density 1
}
