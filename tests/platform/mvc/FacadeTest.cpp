/*
 * Checks how notifications travel from a facade to commands and mediators by comparing a shared
 * journal of strings with the exact sequence expected. The small commands, mediators and proxies
 * defined first write a line to that journal when they run or are registered, so one comparison
 * covers both who was called and in what order. The journal and the command counter are static and
 * the facade belongs to the current context, so the fixture resets all of them before a test.
 * Registering can itself write to the journal, which is why some cases clear it between setting up
 * and sending.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Context.h"
#include "platform/mvc/Facade.h"

using namespace platform::mvc;
using platform::core::Value;

namespace {

std::vector<std::string>& journal() {
  // Being static, the list outlives a test, and entries left in it would show up in the next
  // comparison.
  static std::vector<std::string> j;
  return j;
}

struct RecordingCommand : SimpleCommand {
  // Counts constructions, and each object keeps its own number in serial. Two sends that give
  // cmd#1 and cmd#2 therefore prove that two objects were made; a reused one would print the same
  // number twice.
  static inline int made = 0;
  int serial = ++made;
  void execute(const Notification& n) override {
    journal().push_back("cmd#" + std::to_string(serial) + ":" + n.getName() + ":" + n.getType());
  }
};
struct OtherCommand : SimpleCommand {
  void execute(const Notification& n) override { journal().push_back("other:" + n.getName()); }
};
// The begin and end lines bracket the inner send, so anything journalled between them was
// delivered before sendNotification returned.
struct NestedSender : SimpleCommand {
  void execute(const Notification& n) override {
    journal().push_back("outer-begin");
    sendNotification("inner");
    journal().push_back("outer-end");
  }
};
struct SubA : SimpleCommand {
  void execute(const Notification& n) override {
    journal().push_back("A:" + n.getBody().value().toString() + ":" + n.getType());
  }
};
struct SubB : SimpleCommand {
  void execute(const Notification& n) override {
    journal().push_back("B:" + n.getBody().value().toString() + ":" + n.getType());
  }
};
struct Macro : MacroCommand {
  // SubA is added twice on purpose: the list must keep duplicates and their places, giving A, B,
  // A.
  Macro() {
    addSubCommand<SubA>();
    addSubCommand<SubB>();
    addSubCommand<SubA>();
  }
};

class RecordingMediator : public Mediator {
 public:
  // The interests come from the caller, so one class can stand for a listener to whatever names a
  // case needs.
  RecordingMediator(std::string name, std::vector<std::string> interests)
      : Mediator(std::move(name)), interests_(std::move(interests)) {}
  std::vector<std::string> listNotificationInterests() const override { return interests_; }
  void handleNotification(const Notification& n) override {
    journal().push_back(getMediatorName() + ":" + n.getName());
  }
  void onRegister() override { journal().push_back(getMediatorName() + ":registered"); }

 private:
  std::vector<std::string> interests_;
};

struct NamedProxy : Proxy {
  using Proxy::Proxy;
  void onRegister() override { journal().push_back(getProxyName() + ":registered"); }
};

class FacadeTest : public ::testing::Test {
 protected:
  // Dropping the context's state removes earlier registrations, and zeroing the counter lets
  // expected entries start at cmd#1. DeliveryRules also calls this directly, once per row.
  void SetUp() override {
    platform::core::Context::current().reset();
    journal().clear();
    RecordingCommand::made = 0;
  }
  void TearDown() override { platform::core::Context::current().reset(); }
  // Looks the facade up at each use instead of keeping a reference across a context reset.
  Facade& f() { return Facade::current(); }
};

}  // namespace

// The delivery rules the lab relies on, one row each.
TEST_F(FacadeTest, DeliveryRules) {
  // A row gets a fresh facade, acts on it, and lists the whole journal it should leave, so an
  // extra entry fails as surely as a lacking one.
  struct Rule {
    const char* what;
    std::function<void(Facade&)> act;
    std::vector<std::string> expected;
  };
  const Rule rules[] = {
      {"1 sending is synchronous, nested sends complete first",
       [](Facade& f) {
         f.registerCommand<NestedSender>("outer");
         f.registerMediator(std::make_shared<RecordingMediator>("M", std::vector<std::string>{"inner"}));
         // Removes the "M:registered" line, leaving only what the send produces.
         journal().clear();
         f.sendNotification("outer");
         journal().push_back("returned");
       },
       {"outer-begin", "M:inner", "outer-end", "returned"}},
      {"2 a new command object per send",
       [](Facade& f) {
         f.registerCommand<RecordingCommand>("go");
         f.sendNotification("go", {}, "t1");
         // Sent without a type, the notification reports an empty one, so the entry ends in a bare
         // colon.
         f.sendNotification("go");
       },
       {"cmd#1:go:t1", "cmd#2:go:"}},
      {"3 a macro runs its fixed list in order with the same notification",
       [](Facade& f) {
         f.registerCommand<Macro>("macro");
         f.sendNotification("macro", Value(7), "kind");
       },
       {"A:7:kind", "B:7:kind", "A:7:kind"}},
      {"4 parties run in registration order, the table's command first",
       [](Facade& f) {
         f.registerCommand<RecordingCommand>("n");
         f.registerMediator(std::make_shared<RecordingMediator>("M1", std::vector<std::string>{"n"}));
         f.registerMediator(std::make_shared<RecordingMediator>("M2", std::vector<std::string>{"n"}));
         journal().clear();
         f.sendNotification("n");
       },
       {"cmd#1:n:", "M1:n", "M2:n"}},
      {"5 registering again replaces the command",
       [](Facade& f) {
         f.registerCommand<RecordingCommand>("r");
         // Were commands added up instead of replaced, a cmd#1 entry would come before other:r.
         f.registerCommand<OtherCommand>("r");
         f.sendNotification("r");
       },
       {"other:r"}},
      {"6 registration calls onRegister; unknown names give none",
       [](Facade& f) {
         f.registerMediator(std::make_shared<RecordingMediator>("Known", std::vector<std::string>{}));
         f.registerProxy(std::make_shared<NamedProxy>("dataProxy"));
         journal().push_back(f.retrieveMediator("BodyMediator") ? "found" : "none");
         journal().push_back(f.retrieveProxy("nope") ? "found" : "none");
         journal().push_back(f.retrieveMediator("Known") ? "found" : "none");
       },
       {"Known:registered", "dataProxy:registered", "none", "none", "found"}},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.what);
    // GoogleTest runs SetUp once per test, not per row, so without this call registrations and
    // serial numbers would leak from one rule into the next.
    SetUp();
    rule.act(f());
    EXPECT_EQ(journal(), rule.expected);
  }
}

// The leading space is part of the name: of the three sends only the one with the same space
// reaches Header, and a name without listeners passes without any effect.
TEST_F(FacadeTest, UnhandledNamesAreDroppedAndNamesMatchExactly) {
  f().registerMediator(
      std::make_shared<RecordingMediator>("Header", std::vector<std::string>{" registerFailure"}));
  journal().clear();
  f().sendNotification("nobody listens");
  f().sendNotification("registerFailure");
  f().sendNotification(" registerFailure");
  EXPECT_EQ(journal(), (std::vector<std::string>{"Header: registerFailure"}));
}

// If the first send also reached the mediator registered during it, "Late:x" would appear twice.
// The second send, with the command removed, finds only the mediator.
TEST_F(FacadeTest, RemovedCommandStopsAndRegistrationDuringDeliveryWaits) {
  struct Late : SimpleCommand {
    void execute(const Notification&) override {
      journal().push_back("late-run");
      facade().registerMediator(std::make_shared<RecordingMediator>("Late", std::vector<std::string>{"x"}));
    }
  };
  f().registerCommand<Late>("x");
  f().sendNotification("x");  // the mediator made here does not see this send
  f().removeCommand("x");
  f().sendNotification("x");
  EXPECT_EQ(journal(), (std::vector<std::string>{"late-run", "Late:registered", "Late:x"}));
}

TEST_F(FacadeTest, BodiesCarryValuesOrLiveObjects) {
  struct Live {
    int n = 3;
  };
  struct Probe : Mediator {
    Probe() : Mediator("Probe") {}
    std::vector<std::string> listNotificationInterests() const override { return {"v", "o"}; }
    void handleNotification(const Notification& n) override {
      const Body& b = n.getBody();
      if (n.getName() == "v") journal().push_back(b.value()["tool"].toString());
      if (n.getName() == "o") {
        // An object body is fetched by its type: the right type gives the live object, another
        // type gives null, and the value side stays undefined.
        journal().push_back(std::to_string(b.object<Live>()->n));
        journal().push_back(b.object<int>() ? "int" : "not int");
        journal().push_back(b.value().isUndefined() ? "no value" : "value");
      }
    }
  };
  f().registerMediator(std::make_shared<Probe>());
  Value body;
  body["tool"] = "drag";
  f().sendNotification("v", body);
  f().sendNotification("o", std::make_shared<Live>());
  EXPECT_EQ(journal(), (std::vector<std::string>{"drag", "3", "not int", "no value"}));
}
