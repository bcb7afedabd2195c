/*
 * Turns an experiment record into the object its file holds and back, and keeps the current
 * experiment's name and ownership flag together in the context. Writing copies the members as they
 * stand; reading checks the kind of each one, because a decoded file may hold anything, and falls
 * back to initial values where a check fails. New names and today's date both come from the same
 * wall clock reading.
 */
#include "physics/data/ExperimentData.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"

namespace physics {

using platform::core::Value;

namespace {

// The current experiment's name lives in the context, so a fresh program
// (and each test) starts with a fresh name.
struct CurrentExperimentName {
  std::string name = ExperimentData::newName();
  bool ownsFile = false;
};

double wallMs() {
  // The context's timer clock comes first, so names and dates follow it where there is one;
  // otherwise the system clock serves.
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    return timers->clock().wallTime();
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }

int intOf(const Value& v) {
  if (!v.isNumber()) return 0;
  double d = v.toNumber();
  // The range is checked before the cast, because converting a double that does not fit an int is
  // undefined. A fraction is cut off: 2.7 gives 2.
  if (!std::isfinite(d) || d < 0 || d > 1e9) return 0;
  return static_cast<int>(d);
}

// A history list from a file: only snapshot arrays, the newest `limit` kept.
std::vector<Value> historyOf(const Value& v, std::size_t limit) {
  std::vector<Value> out;
  if (!v.isArray()) return out;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].isArray()) out.push_back(v[i]);
  // The surplus leaves from the front: 23 snapshots with a limit of 20 lose the first 3.
  if (out.size() > limit) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(limit));
  return out;
}

Value arrayOf(const std::vector<Value>& items) {
  Value a = Value::array();
  for (const Value& item : items) a.push(item);
  return a;
}

}  // namespace

std::string ExperimentData::NAME() {
  return platform::core::Context::current().instance<CurrentExperimentName>().name;
}

void ExperimentData::setNAME(const std::string& name, bool ownsFile) {
  auto& current = platform::core::Context::current().instance<CurrentExperimentName>();
  current.name = name;
  current.ownsFile = ownsFile;
}

bool ExperimentData::ownsNAME() {
  return platform::core::Context::current().instance<CurrentExperimentName>().ownsFile;
}

std::string ExperimentData::newName() {
  double ms = std::floor(wallMs());
  // Written as a negation so that NaN, which fails every comparison, also becomes 0; neither it
  // nor a negative number may be cast to unsigned.
  if (!(ms >= 0)) ms = 0;
  return std::to_string(static_cast<unsigned long long>(ms));
}

bool ExperimentData::isValidName(const std::string& name) {
  // 20 digits is the length of the largest 64-bit unsigned number, so whatever newName() returns
  // passes.
  if (name.empty() || name.size() > 20) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string ExperimentData::dateText(const std::string& localeType, int year, int month, int day) {
  if (localeType == "en_US")
    return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
  return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

std::string ExperimentData::today(const std::string& localeType) {
  std::time_t t = static_cast<std::time_t>(wallMs() / 1000.0);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
  return dateText(localeType, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Value ExperimentData::toValue() const {
  Value v = Value::object(kClassName);
  v["name"] = name;
  v["date"] = date;
  v["title"] = title;
  v["content"] = content;
  v["bitmapDataByteArray"] = Value::bytes(bitmapDataByteArray);
  v["bitmapWidth"] = bitmapWidth;
  v["bitmapHeight"] = bitmapHeight;
  v["equipmentShellDataArray"] = equipmentShellDataArray;
  v["undoArray"] = arrayOf(undoArray);
  v["restoreArray"] = arrayOf(restoreArray);
  v["undoArrayShift"] = undoArrayShift;
  return v;
}

std::optional<ExperimentData> ExperimentData::fromValue(const Value& value) {
  if (!value.isObject() || value.alias() != kClassName) return std::nullopt;
  ExperimentData d;
  d.name = textOf(value["name"]);
  d.date = textOf(value["date"]);
  d.title = textOf(value["title"]);
  d.content = textOf(value["content"]);
  d.bitmapWidth = intOf(value["bitmapWidth"]);
  d.bitmapHeight = intOf(value["bitmapHeight"]);
  const Value& bytes = value["bitmapDataByteArray"];
  // A 2 × 3 picture needs exactly 24 bytes. The factors are widened before multiplying, since
  // 40000 × 40000 × 4 would overflow an int; even the largest sizes intOf lets through, 1e9 each,
  // give 4e18, which fits a 64-bit size_t.
  if (bytes.isByteArray() && bytes.asBytes().size() == static_cast<std::size_t>(d.bitmapWidth) *
                                                           static_cast<std::size_t>(d.bitmapHeight) * 4)
    d.bitmapDataByteArray = bytes.asBytes();
  else
    d.bitmapWidth = d.bitmapHeight = 0;
  if (value["equipmentShellDataArray"].isArray())
    d.equipmentShellDataArray = value["equipmentShellDataArray"];
  d.undoArray = historyOf(value["undoArray"], kHistoryLimit);
  d.restoreArray = historyOf(value["restoreArray"], kHistoryLimit);
  if (value["undoArrayShift"].isArray()) d.undoArrayShift = value["undoArrayShift"];
  return d;
}

}  // namespace physics
