/*
 * Carries analytics actions out to the native extension and its reports back. Outgoing, the action
 * methods build a parameter record and hand it to send, which wraps it as JSON text and returns
 * the extension's answer. Incoming, a status event is filtered and parsed, then given to the
 * completion set through setPlatformActionListener, while launch arguments go straight back out as
 * an action. Both subscriptions are made in the constructor, so status events that arrive before a
 * completion is set are dropped.
 */
#include "stats/StatsExtension.h"

#include "platform/core/JsonUtil.h"

namespace physics {

using platform::core::Value;

namespace {
// A key given twice keeps its last value, since the entries are assigned in order.
Value record(std::initializer_list<std::pair<const char*, Value>> entries) {
  Value r = Value::object();
  for (const auto& [k, v] : entries) r[k] = v;
  return r;
}
}  // namespace

StatsExtension::StatsExtension(platform::runtime::AnalyticsExtension& extension) : extension_(extension) {
  // The extension and the invocations may outlive this bridge or go first
  // at the end of the program: the callbacks ask whether the bridge is
  // still there, and the destructor touches neither.
  std::weak_ptr<int> alive = alive_;
  extension_.setStatusListener([this, alive](const std::string& code, const std::optional<std::string>& level) {
    if (alive.lock()) onStatus(code, level);
  });
  platform::runtime::Invocation::instance().subscribe(
      [this, alive](const platform::runtime::Invocation::Arguments& a) {
        if (alive.lock()) onInvoke(a);
      });
}

StatsExtension::~StatsExtension() = default;

// Replaces the earlier completion; with an empty one, onStatus drops its events.
void StatsExtension::setPlatformActionListener(Completion complete, std::function<void()>, std::function<void()>) {
  complete_ = std::move(complete);
}

std::string StatsExtension::actionText(const std::string& action, const Value& params) {
  return platform::core::jsonutil::stringify(record({{"action", action}, {"params", params}}));
}

std::string StatsExtension::send(const std::string& action, const Value& params) {
  return extension_.call(platform::runtime::AnalyticsExtension::kFunction, actionText(action, params));
}

std::string StatsExtension::initStats(int sessionContinueMillis, bool canAutoLocation, bool isDebug) {
  return send("initStats", record({{"sessionContinueMillis", sessionContinueMillis},
                                   {"canAutoLocation", canAutoLocation},
                                   {"isDebug", isDebug}}));
}
// Here params is an empty record, whereas resume and pause send null.
std::string StatsExtension::update() { return send("update", Value::object()); }
std::string StatsExtension::resume() { return send("resume", Value::null()); }
std::string StatsExtension::pause() { return send("pause", Value::null()); }
std::string StatsExtension::onGroupEvent(const std::string& eventId, const std::string& label, int acc) {
  Value params = record({{"event_id", eventId}, {"label", label}});
  if (acc > 1) params["acc"] = acc;
  return send("onGroupEvent", params);
}
std::string StatsExtension::addAlias(const std::string& userid) {
  return send("addAlias", record({{"userid", userid}}));
}
std::string StatsExtension::removeAlias(const std::string& userid) {
  return send("removeAlias", record({{"userid", userid}}));
}
std::string StatsExtension::reportError(const std::string& error) {
  return send("reportError", record({{"error", error}}));
}
std::string StatsExtension::onKillProcess() { return send("onKillProcess", Value::object()); }
std::string StatsExtension::magInit() { return send("magInit", Value::object()); }
std::string StatsExtension::magStart() { return send("magStart", Value::object()); }
std::string StatsExtension::powerInit() { return send("powerInit", Value::object()); }
void StatsExtension::log(const std::string& mess) { send("log", record({{"mess", mess}})); }

void StatsExtension::onStatus(const std::string& code, const std::optional<std::string>& level) {
  if (!level || !complete_) return;
  if (code != "STATS_MAG" && code != "STATS_BATTERY") return;
  // A level that does not parse, or parses to something other than an object, such as a bare
  // number, is dropped silently.
  auto parsed = platform::core::jsonutil::parseValue(*level);
  if (!parsed || !parsed->isObject()) return;
  // Values leave as texts: {"x": 12.5, "y": "3"} gives x "12.5", y "3" and, for the missing z, an
  // empty text. Only undefined becomes empty here; null goes through toString.
  auto text = [&](const char* key) {
    const Value& v = (*parsed)[key];
    return Value(v.isString() ? v.asString() : v.isUndefined() ? std::string() : v.toString());
  };
  if (code == "STATS_MAG")
    complete_("onSensorChanged", record({{"x", text("x")}, {"y", text("y")}, {"z", text("z")}}));
  else
    complete_("onBatteryChanged", record({{"lian", text("lian")}}));
}

void StatsExtension::onInvoke(const platform::runtime::Invocation::Arguments& arguments) {
  if (arguments.empty()) return;
  // Positions past the end become null: a launch with one argument sends it as url, with
  // source_app and annotation null.
  auto at = [&](std::size_t i) { return i < arguments.size() ? Value(arguments[i]) : Value::null(); };
  send("handleOpenURL", record({{"url", at(0)}, {"source_app", at(1)}, {"annotation", at(2)}}));
}

}  // namespace physics
