// The desktop shortcuts: which key sends what, the rotation tool's special
// cases, text inputs keeping their keys, and the platforms without them.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mech/manager/MechKeyboardManager.h"
#include "mech/tools/ToolFixture.h"
#include "physics/utils/OS.h"
#include "platform/core/Settings.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/NativeStage.h"
#include "platform/runtime/FakeFileDialog.h"
#include "platform/runtime/RuntimeServices.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInput.h"

namespace {

using mech::MechKeyboardManager;

// Writes down, as "name body type", what the shortcuts send.
class Recorder : public platform::mvc::Mediator {
 public:
  Recorder() : Mediator("keyRecorder") {}
  // Only these names reach the log, so an exact comparison says nothing about other notifications
  // a key may set off.
  std::vector<std::string> listNotificationInterests() const override {
    return {"changeToolStatus", "playOrPauseProxy", "showDebugDrawCommand", "enabelForceAnalysis",
            "enabledWorldDrag", "saveSpaceData",    "addSkinBodyCommand"};
  }
  void handleNotification(const platform::mvc::Notification& n) override {
    const auto& v = n.getBody().value();
    // A body that is not a string counts as empty, and empty parts are left out with their space,
    // so a plain switch is logged as its name alone.
    std::string body = v.isString() ? v.toString() : "";
    std::string line = n.getName();
    if (!body.empty()) line += " " + body;
    if (!n.getType().empty()) line += " " + n.getType();
    log.push_back(line);
  }
  std::vector<std::string> log;
};

class KeyboardShortcutsTest : public mechtest::ToolFixture {
 protected:
  void SetUp() override {
    ToolFixture::SetUp();
    // The system is named before the reset and both come before install, which decides by it
    // whether to listen for keys at all.
    platform::core::Settings::instance().set("os", "linux");
    physics::OS::reset();
    auto dialog = std::make_unique<platform::runtime::FakeFileDialog>();
    // The pointer is taken before the move, which hands the dialog to the services and leaves the
    // local one null. From then on the fixture only looks at it.
    fileDialog = dialog.get();
    platform::runtime::RuntimeServices::instance().setFileDialog(std::move(dialog));
    recorder = std::make_shared<Recorder>();
    physics::PhysicsFacade::getInstance().registerMediator(recorder);
    keys.install(&nativeStage);
  }
  void TearDown() override {
    physics::OS::reset();
    ToolFixture::TearDown();
  }
  void press(int code) {
    platform::display::KeyboardEvent e(platform::display::KeyboardEvent::KEY_DOWN, code, 0, false, false,
                                       false);
    nativeStage.dispatchEvent(e);
  }

  // Declared before keys, so it is destroyed after the manager that was installed on it.
  platform::display::NativeStage nativeStage;
  MechKeyboardManager keys;
  std::shared_ptr<Recorder> recorder;
  platform::runtime::FakeFileDialog* fileDialog = nullptr;
};

TEST_F(KeyboardShortcutsTest, EveryKeyOfTheTablesFromTheDragTool) {
  struct Row {
    int key;
    std::vector<std::string> sent;  // in order
    std::string toolAfter;
    std::function<bool()> effect = nullptr;  // the world switch it works, when it has one
  };
  auto& e = engine();
  // Each row is one press with play on and the drag tool active. Those two alone are put back
  // between rows; the other world switches stay as the earlier rows left them.
  const std::vector<Row> rows = {
      {'D', {"changeToolStatus drag"}, "drag"},
      {'M', {"changeToolStatus move"}, "move"},
      {'C', {"changeToolStatus circle"}, "circle"},
      {'R', {"changeToolStatus rect"}, "rect"},
      {'L', {"changeToolStatus poly"}, "poly"},
      {'B', {"changeToolStatus bearing"}, "bearing"},
      {'F', {"changeToolStatus fixed"}, "fixed"},
      {'T', {"changeToolStatus thruster"}, "thruster"},
      {'S', {"changeToolStatus slice"}, "slice"},
      {'P', {"changeToolStatus spring"}, "spring"},
      {'G', {"changeToolStatus gear"}, "gear"},
      {'O', {"changeToolStatus rope"}, "rope"},
      // Q first lets go of what the drag tool holds.
      {'Q', {"changeToolStatus drag no2", "changeToolStatus rota"}, "rota"},
      // Pausing may switch drag to move: the release goes to the tool current
      // by then (written "" here).
      {32, {"playOrPauseProxy", "changeToolStatus  no2"}, "", [&] { return !e.play(); }},
      {112, {"showDebugDrawCommand", "changeToolStatus drag no2"}, "drag"},
      {113,
       {"enabelForceAnalysis", "changeToolStatus drag no2"},
       "drag",
       [&] { return e.getEnabledForceAnalysis(); }},
      {114,
       {"enabledWorldDrag", "changeToolStatus drag no2"},
       "drag",
       [&] { return e.getWorldDragEnabled(); }},
      {120, {"saveSpaceData", "changeToolStatus drag no2"}, "drag"},
      {'W',
       {"addSkinBodyCommand", "changeToolStatus drag no2"},
       "drag",
       [&] { return fileDialog->requests.size() == 1; }},
      // Any other key only lets go.
      {'A', {"changeToolStatus drag no2"}, "drag"},
      {13, {"changeToolStatus drag no2"}, "drag"},
  };
  for (const Row& row : rows) {
    e.setPlay(true);
    tool("drag");
    // Choosing the drag tool is itself logged, so the log is emptied after it and holds just what
    // the key sent.
    recorder->log.clear();
    press(row.key);
    // A world switch may send more on its way (the play switch changes
    // tools, and that change is heard before the switch's own line): its own
    // line is among them and the release comes last.
    if (MechKeyboardManager::notificationKeys().count(row.key)) {
      // Stops the test here if the log is too short, as back() on an empty log below would be
      // undefined.
      ASSERT_GE(recorder->log.size(), 2u) << "key " << row.key;
      EXPECT_NE(std::find(recorder->log.begin(), recorder->log.end(), row.sent.front()), recorder->log.end())
          << "key " << row.key;
      std::string last = row.sent.back();
      // "changeToolStatus " is 17 characters long, so the current tool goes in between the two
      // spaces. If pausing has switched to move, the line expected is "changeToolStatus move no2".
      if (row.toolAfter.empty()) last.insert(17, tm().getCurrentToolStatus());
      EXPECT_EQ(recorder->log.back(), last) << "key " << row.key;
    } else {
      EXPECT_EQ(recorder->log, row.sent) << "key " << row.key;
    }
    if (!row.toolAfter.empty()) {
      EXPECT_EQ(tm().getCurrentToolStatus(), row.toolAfter) << "key " << row.key;
    }
    // The log shows that a switch was asked for; this shows that the program acted on it.
    if (row.effect) {
      EXPECT_TRUE(row.effect()) << "key " << row.key;
    }
  }
}

TEST_F(KeyboardShortcutsTest, TheRotationToolEndsOnOtherToolKeysAndKeepsQ) {
  tool("rota");
  recorder->log.clear();
  press('Q');
  press('A');
  // One line for two keys: Q chooses the rotation again without ending it first, and A sends
  // nothing, where under the drag tool it would have let go of the body.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"changeToolStatus rota"}))
      << "Q and other keys leave the rotation alone";
  EXPECT_EQ(tm().getCurrentToolStatus(), "rota");
  recorder->log.clear();
  press('D');
  // The order counts: the rotation has to be ended while it is still the current tool, and only
  // then does the new one take over.
  EXPECT_EQ(recorder->log, (std::vector<std::string>{"changeToolStatus rota no", "changeToolStatus drag"}));
  EXPECT_EQ(tm().getCurrentToolStatus(), "drag");
}

TEST_F(KeyboardShortcutsTest, KeysTypedIntoATextInputSwitchNothing) {
  auto& focus = platform::ui::FocusManager::instance();
  // Focus is tracked by a single shared manager, which has to be tied to this test's two stages
  // before an input can take the focus.
  focus.install(stage, nativeStage);
  auto input = platform::ui::TextInput::create();
  stage->addChild(input);
  input->setFocus();
  ASSERT_TRUE(focus.hasTextFocus());
  recorder->log.clear();
  // Takes keys of each kind: two that choose tools, two that work world switches and one that
  // would only let go.
  for (int key : {int('C'), int('M'), 32, 113, int('A')}) press(key);
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(tm().getCurrentToolStatus(), "drag");
  EXPECT_TRUE(engine().play());
  input->clearFocus();
  // The same key works again once the input has lost the focus, so it was the focus that held it
  // back.
  press('C');
  EXPECT_EQ(tm().getCurrentToolStatus(), "circle");
  // The focus manager outlives the test, so it must let go of the stages before they are
  // destroyed.
  focus.uninstall();
}

TEST_F(KeyboardShortcutsTest, OnlyDesktopsGetTheShortcuts) {
  for (const char* os : {"android", "ISO", "windows8", "mac", "windows", "linux"}) {
    platform::core::Settings::instance().set("os", os);
    physics::OS::reset();
    // Each system gets a stage and a manager of its own. The fixture's manager listens to
    // nativeStage, so a key sent to this stage can only act through the one made here.
    platform::display::NativeStage native;
    MechKeyboardManager manager;
    manager.install(&native);
    const bool desktop =
        std::string(os) == "mac" || std::string(os) == "windows" || std::string(os) == "linux";
    EXPECT_EQ(manager.installed(), desktop) << os;
    // A pass on a desktop ends with the circle tool, so each starts from drag again; otherwise the
    // next system without shortcuts would seem to have switched.
    tool("drag");
    recorder->log.clear();
    platform::display::KeyboardEvent e(platform::display::KeyboardEvent::KEY_DOWN, 'C', 0, false, false,
                                       false);
    native.dispatchEvent(e);
    EXPECT_EQ(tm().getCurrentToolStatus(), desktop ? "circle" : "drag") << os;
  }
}

}  // namespace
