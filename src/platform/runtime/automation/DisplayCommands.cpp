/*
 * Lets automation clients drive the application. install() sets a frame gate that polls the
 * server, and registers the command handlers that poll runs. In deterministic mode with the server
 * ready, the gate holds frames back and the commands step them; otherwise frames run by
 * themselves, and `frames` leaves its reply in a list that the gate checks. The lambdas refer to
 * server and app without owning them, so both must outlive their use.
 */
#include "platform/runtime/automation/DisplayCommands.h"

#include <memory>
#include <vector>

#include "platform/core/CheckedInt.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/render/KeyCodes.h"

namespace platform::runtime::automation {

using display::Application;
using display::TouchPhase;
using Json = nlohmann::json;
using Reply = AutomationServer::Reply;

namespace {

// Frames a real-time `frames` command still waits for.
struct Waiting {
  // An absolute frame count: a request for 5 frames made at frame 100 waits for 105.
  long untilFrame;
  Reply reply;
};

// Writes out only on success. For an optional key the callers test contains() first, so an absent
// one keeps its default and one of the wrong type is an error.
bool number(const Json& r, const char* key, double& out) {
  if (!r.contains(key) || !r[key].is_number()) return false;
  out = r[key].get<double>();
  return true;
}

// Steps one frame unless the program is ending.
void frame(Application& app, bool drawn) {
  if (!app.quitting()) app.step(drawn);
}

// The request's "draw" (true when absent); false when it is no boolean.
bool drawOption(const Json& r, bool& drawn) {
  drawn = true;
  if (!r.contains("draw")) return true;
  if (!r["draw"].is_boolean()) return false;
  drawn = r["draw"].get<bool>();
  return true;
}

// Searches depth first, each object before its children, so of several objects with the same name
// the first in that order is returned. Null means none matched.
const display::DisplayObject* findNamed(const display::DisplayObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  if (auto* c = dynamic_cast<const display::DisplayObjectContainer*>(&o))
    for (auto& child : c->children())
      if (auto* hit = findNamed(*child, name)) return hit;
  return nullptr;
}

}  // namespace

Json DisplayCommands::describe(const display::DisplayObject& o) {
  display::Rectangle b = o.getBounds(nullptr);
  // The stage reports its own size from the origin, whatever its children cover.
  if (auto* stage = dynamic_cast<const display::Stage*>(&o))
    b = {0, 0, stage->stageWidth(), stage->stageHeight()};
  Json node = {{"class", o.className()},
               {"name", o.name()},
               {"visible", o.visible()},
               {"touchable", o.touchable()},
               {"bounds", {b.x, b.y, b.width, b.height}},
               {"text", o.shownText()}};
  // An object that is no container gets an empty array, so a reader can walk "children" without
  // testing for the key.
  Json children = Json::array();
  if (auto* c = dynamic_cast<const display::DisplayObjectContainer*>(&o))
    for (auto& child : c->children()) children.push_back(describe(*child));
  node["children"] = children;
  return node;
}

void DisplayCommands::install(AutomationServer& server, Application& app) {
  // The gate and the `frames` handler both use this list after install() has returned, so they
  // share its ownership.
  auto waiting = std::make_shared<std::vector<Waiting>>();

  app.setFrameGate([&server, &app, waiting] {
    bool held = app.deterministic() && server.ready();
    // While held there is no frame to delay, so the poll may sleep, but for at most 50 ms so that
    // a quit is soon noticed. Otherwise it must not wait at all.
    server.poll(held ? 50 : 0);
    // Frames wait for commands while held, so a quit (SIGTERM, the window
    // closed) must be noticed here.
    if (held && app.window() && app.window()->quitRequested()) app.quit();
    for (auto it = waiting->begin(); it != waiting->end();) {
      // Quitting also releases the waiting replies, so a client is not left hanging; it is told
      // the frame actually reached.
      if (app.frameCount() >= it->untilFrame || app.quitting()) {
        it->reply.ok({{"frame", app.frameCount()}});
        it = waiting->erase(it);
      } else {
        ++it;
      }
    }
    // Stays false while held even if commands have just run: their handlers stepped the frames
    // they wanted inside the poll above.
    return !held && !app.quitting();
  });

  server.registerHandler("frames", [&app, waiting](const Json& r, Reply reply) {
    double n = 1;
    if (r.contains("n") && !number(r, "n", n)) return reply.fail("n must be a number");
    // The range is checked before the conversion to long, which drops a fraction: 2.7 gives 2
    // frames.
    if (n < 0 || n > 1e7) return reply.fail("n out of range");
    bool drawn;
    if (!drawOption(r, drawn)) return reply.fail("draw must be true or false");
    if (!app.deterministic()) {
      // Real-time frames are the pump's own, each drawn and shown.
      waiting->push_back({app.frameCount() + long(n), reply});
      return;
    }
    for (long i = 0; i < long(n) && !app.quitting(); ++i) app.step(drawn);
    reply.ok({{"frame", app.frameCount()}});
  });

  server.registerHandler("touch", [&app](const Json& r, Reply reply) {
    // The finger is `touchId`, else the one finger of tap and drag: the
    // request's own `id` numbers requests, so a press, moves and a release
    // sent as numbered requests still form one touch.
    double x, y, id = kScriptedTouchId;
    if (!number(r, "x", x) || !number(r, "y", y)) return reply.fail("x and y are needed");
    if (r.contains("touchId") && !number(r, "touchId", id)) return reply.fail("touchId must be a number");
    const auto finger = core::CheckedInt::whole(id);
    if (!finger) return reply.fail("touchId must be a whole number within int's range");
    // The default serves only an absent key. A phase that is not a string makes value() throw, and
    // the server answers with that failure.
    auto phase = display::touchPhaseFromString(r.value("phase", std::string()));
    if (!phase) return reply.fail("phase must be began, moved, stationary, ended or hover");
    // No frame is stepped here, unlike in tap and drag, so a client decides how many frames pass
    // between the phases.
    app.injectTouch(*finger, *phase, x, y);
    reply.ok();
  });

  server.registerHandler("tap", [&app](const Json& r, Reply reply) {
    double x, y;
    if (!number(r, "x", x) || !number(r, "y", y)) return reply.fail("x and y are needed");
    bool drawn;
    if (!drawOption(r, drawn)) return reply.fail("draw must be true or false");
    app.injectTouch(kScriptedTouchId, TouchPhase::Began, x, y);
    // Press and release each get a step of their own, so the program can see the finger down
    // before it is lifted.
    frame(app, drawn);
    app.injectTouch(kScriptedTouchId, TouchPhase::Ended, x, y);
    frame(app, drawn);
    reply.ok({{"frame", app.frameCount()}});
  });

  server.registerHandler("drag", [&app](const Json& r, Reply reply) {
    const Json& pts = r.contains("points") ? r["points"] : Json();
    std::vector<std::pair<double, double>> points;
    if (pts.is_array())
      for (auto& p : pts)
        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
          points.emplace_back(p[0].get<double>(), p[1].get<double>());
    // Malformed points were left out above, so a difference in size reveals them: [[1, 2], [3]]
    // keeps 1 of 2 and is refused before any touch is injected.
    if (points.empty() || points.size() != pts.size()) return reply.fail("points must be [[x, y], ...]");
    bool drawn;
    if (!drawOption(r, drawn)) return reply.fail("draw must be true or false");
    app.injectTouch(kScriptedTouchId, TouchPhase::Began, points.front().first, points.front().second);
    frame(app, drawn);
    // The first point was the press, so moves start at the second. Three points give a press, two
    // moves and a release at the third, in four steps; a single point acts like a tap.
    for (std::size_t i = 1; i < points.size(); ++i) {
      app.injectTouch(kScriptedTouchId, TouchPhase::Moved, points[i].first, points[i].second);
      frame(app, drawn);
    }
    app.injectTouch(kScriptedTouchId, TouchPhase::Ended, points.back().first, points.back().second);
    frame(app, drawn);
    reply.ok({{"frame", app.frameCount()}});
  });

  server.registerHandler("key", [&app](const Json& r, Reply reply) {
    std::string name = r.value("key", std::string());
    int code = render::KeyCodes::fromName(name);
    if (code == 0) return reply.fail("unknown key: " + name);
    bool shift = r.value("shift", false), ctrl = r.value("ctrl", false);
    int mods = (shift ? render::InputEvent::kShift : 0) | (ctrl ? render::InputEvent::kCtrl : 0);
    int charCode = render::KeyCodes::charCodeOfName(name, shift);
    // Press and release go in together with no frame stepped between them.
    app.injectKey(true, code, charCode, mods);
    app.injectKey(false, code, charCode, mods);
    reply.ok({{"keyCode", code}});
  });

  server.registerHandler("text", [&app](const Json& r, Reply reply) {
    if (!r.contains("text") || !r["text"].is_string()) return reply.fail("text is needed");
    app.injectText(r["text"].get<std::string>());
    reply.ok();
  });

  server.registerHandler("tree", [&app](const Json& r, Reply reply) {
    const display::DisplayObject* root = &app.stage();
    // A root that is absent or not a string selects the whole stage.
    if (r.contains("root") && r["root"].is_string()) {
      root = findNamed(app.stage(), r["root"].get<std::string>());
      if (!root) return reply.fail("no object named " + r["root"].get<std::string>());
    }
    reply.ok({{"tree", describe(*root)}});
  });

  server.registerHandler("screenshot", [&app](const Json& r, Reply reply) {
    if (!r.contains("path") || !r["path"].is_string()) return reply.fail("path is needed");
    std::string error;
    if (!app.saveScreenshot(r["path"].get<std::string>(), &error)) return reply.fail(error);
    reply.ok();
  });

  server.registerHandler("frameStats", [&app](const Json&, Reply reply) {
    auto stats = app.takeFrameStats();
    reply.ok({{"longestMs", stats.longestMs}, {"frames", stats.frames}});
  });

  server.registerHandler("quit", [&app](const Json&, Reply reply) {
    // Answered before quitting, so the reply is sent while the connection is still there.
    reply.ok();
    app.quit();
  });
}

}  // namespace platform::runtime::automation
