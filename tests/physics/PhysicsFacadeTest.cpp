/*
 * Checks how the facade delivers notifications to mediators and commands. Both kinds of receiver
 * append a line to one shared list, so a test can compare the whole order of delivery, nested
 * sends included, with a single vector. The fixture resets the Context, the list and the counters
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/PhysicsFacade.h"
#include "platform/core/Context.h"
#include "platform/core/ErrorBorder.h"

using namespace physics;
using platform::mvc::Mediator;
using platform::mvc::Notification;
using platform::mvc::SimpleCommand;

namespace {
std::vector<std::string> seen;

// A mediator whose name and interests the test chooses; it writes "name:notification:type" for
// each notification it gets.
struct Listener : Mediator {
  Listener(std::string name, std::vector<std::string> interests, bool throws = false)
      : Mediator(std::move(name)), interests_(std::move(interests)), throws_(throws) {}
  std::vector<std::string> listNotificationInterests() const override { return interests_; }
  void handleNotification(const Notification& n) override {
    // Recorded before the throw below, so a failing handler still shows in the list.
    seen.push_back(getMediatorName() + ":" + n.getName() + ":" + n.getType());
    if (throws_) throw std::runtime_error("boom");
  }
  std::vector<std::string> interests_;
  bool throws_;
};

// The facade makes the command objects itself and the test never holds one, so the counts are
// static. `made` counts constructions and `executed` counts runs.
struct Counting : SimpleCommand {
  static inline int made = 0, executed = 0;
  Counting() { ++made; }
  void execute(const Notification& n) override {
    ++executed;
    seen.push_back("cmd:" + n.getName());
    // Sends from inside execute(), so the inner delivery falls in the middle of the outer one.
    if (n.getType() == "nest") sendNotification("inner");
  }
};
struct Replacement : SimpleCommand {
  void execute(const Notification& n) override { seen.push_back("replacement:" + n.getName()); }
};

class PhysicsFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    seen.clear();
    // Static counters outlive a test and have to be put back by hand.
    Counting::made = Counting::executed = 0;
  }
  void TearDown() override { platform::core::Context::current().reset(); }
};
}  // namespace

TEST_F(PhysicsFacadeTest, OneFacadeWithTheTwentySixRows) {
  PhysicsFacade& f = PhysicsFacade::getInstance();
  EXPECT_EQ(&f, &PhysicsFacade::getInstance());
  EXPECT_EQ(&f, &platform::mvc::Facade::current());
  // The exact count is part of the check: adding or removing a row means changing this number too.
  EXPECT_EQ(PhysicsFacade::commandTable().size(), 26u);
  // Every row registers its command.
  for (const auto& row : PhysicsFacade::commandTable()) EXPECT_TRUE(f.hasCommand(row.notification)) << row.notification;
  EXPECT_TRUE(f.hasCommand("changePhysicsCommand"));
  // It changes nothing, with or without a type.
  f.sendNotification("changePhysicsCommand");
  f.sendNotification("changePhysicsCommand", {}, "anything");
  EXPECT_TRUE(seen.empty());
}

TEST_F(PhysicsFacadeTest, DeliveryOrderNestingAndReplacement) {
  PhysicsFacade& f = PhysicsFacade::getInstance();
  f.registerMediator(std::make_shared<Listener>("Early", std::vector<std::string>{"go", "inner"}));
  f.registerCommand<Counting>("go");  // registered after the mediator: runs after it
  f.registerMediator(std::make_shared<Listener>("Late", std::vector<std::string>{"go"}));
  f.sendNotification("go", {}, "nest");
  f.sendNotification("go");
  // The first send has the type "nest": Early hears "go", the command runs and sends "inner",
  // Early hears that at once, and only then does Late get "go". The second send has no type, so
  // nothing is nested.
  EXPECT_EQ(seen, (std::vector<std::string>{"Early:go:nest", "cmd:go", "Early:inner:", "Late:go:nest",
                                            "Early:go:", "cmd:go", "Late:go:"}));
  EXPECT_EQ(Counting::made, 2);  // one object per send
  EXPECT_EQ(Counting::executed, 2);

  seen.clear();
  f.registerCommand<Replacement>("go");  // keeps its place between the two
  f.sendNotification("go");
  EXPECT_EQ(seen, (std::vector<std::string>{"Early:go:", "replacement:go", "Late:go:"}));
}

TEST_F(PhysicsFacadeTest, AThrowingHandlerIsReportedAndTheOthersStillRun) {
  std::vector<std::string> errors;
  platform::core::setUncaughtErrorHandler([&](const std::string& m) { errors.push_back(m); });
  PhysicsFacade& f = PhysicsFacade::getInstance();
  f.registerMediator(std::make_shared<Listener>("Bad", std::vector<std::string>{"x"}, true));
  f.registerMediator(std::make_shared<Listener>("Good", std::vector<std::string>{"x"}));
  f.sendNotification("x");
  EXPECT_EQ(seen, (std::vector<std::string>{"Bad:x:", "Good:x:"}));
  // One throw gives one report, and the sender sees no exception.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(PhysicsFacadeTest, NamesAreExactAndUnknownMediatorsAreNone) {
  PhysicsFacade& f = PhysicsFacade::getInstance();
  // The leading space belongs to the name. The same word without it, sent next, must not reach
  // this listener.
  f.registerMediator(std::make_shared<Listener>("Header", std::vector<std::string>{" registerFailure"}));
  f.sendNotification("registerFailure");
  f.sendNotification("send_stats");  // no listener on desktops
  EXPECT_TRUE(seen.empty());
  f.sendNotification(" registerFailure");
  EXPECT_EQ(seen.size(), 1u);
  // Asking for a name that was not registered gives null.
  EXPECT_EQ(f.retrieveMediator("BodyMediator"), nullptr);
}
