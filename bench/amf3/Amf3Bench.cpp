// AMF3 encode and decode of a scene snapshot: 100 apparatus records of about
// 30 members each, the size of a full bench that every touch end records and
// every saved experiment holds 21 times over.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"

using namespace platform::core;

namespace {

// Times writing a synthetic scene to AMF3 bytes, reading it back, and the two chained as a deep
// copy. The scene is built by formula from the record index, so every run handles the same data.
// Building it, and for decoding also encoding it, happens before the timed loop. The writers, the
// readers and the typed objects in the scene all share one class registry.
const char* kMaterial = "cn.com.mirelo.mech.model::MaterialVO";
const char* kVector = "cn.com.mirelo.mech.model::Vec2";

// Filled by the lambda on the first call and then reused, so both aliases are registered before
// newObject or a writer or reader sees the registry.
Amf3ClassRegistry& registry() {
  static Amf3ClassRegistry r = [] {
    Amf3ClassRegistry x;
    x.registerClassAlias(kMaterial, {"density", "friction", "elasticity", "rollingFriction", "name"}, false);
    x.registerClassAlias(kVector, {"x", "y"}, false);
    return x;
  }();
  return r;
}

Value vec(double x, double y) {
  Value v = registry().newObject(kVector);
  v["x"] = x;
  v["y"] = y;
  return v;
}

Value apparatus(int i) {
  Value r = Value::object();
  r["className"] = i % 3 ? "cn.com.mirelo.mech.view::Box" : "cn.com.mirelo.mech.view::Ball";
  // The step keeps ids distinct and six digits long: 100000 for record 0, 883981 for record 99. No
  // id repeats, so AMF3 string references cannot shorten them.
  r["id"] = "A" + std::to_string(100000 + i * 7919);
  r["x"] = 100.5 + i * 17.25;
  r["y"] = 800 - i * 3.5;
  r["rotation"] = i * 0.01745;
  r["scaleX"] = 1;
  r["scaleY"] = 1;
  r["width"] = 120;
  r["height"] = 80.5;
  r["canSelect"] = true;
  r["allowSlice"] = i % 2 == 0;
  r["allowMovement"] = true;
  r["allowRotation"] = true;
  r["isBullet"] = false;
  r["bodyType"] = "dynamic";
  r["mass"] = 9.66 + i;
  r["layer"] = 1;
  r["collisionGroup"] = 1;
  r["collisionMask"] = -1;
  r["defineMaterialSkin"] = "woodMaterial";
  r["selectSkinW"] = std::nan("");
  r["selectSkinH"] = std::nan("");
  r["selectSkinBy"] = "";
  r["index"] = i;
  r["parentId"] = nullptr;
  Value mech = Value::object();
  mech["x"] = r["x"];
  mech["y"] = r["y"];
  mech["rotation"] = r["rotation"];
  mech["vx"] = 0.0;
  mech["vy"] = i * 0.5;
  mech["w"] = 0.0;
  r["mech"] = mech;
  Value m = registry().newObject(kMaterial);
  m["density"] = 1.0;
  m["friction"] = 0.3;
  m["elasticity"] = 0.2;
  m["rollingFriction"] = 0.001;
  m["name"] = "woodMaterial";
  r["_material"] = m;
  Value poly = Value::array();
  // Six typed points in a zigzag: x runs from 0 to 50 while y alternates between 0 and 20, so k =
  // 3 gives (30, 20).
  for (int k = 0; k < 6; ++k) poly.push(vec(k * 10.0, (k % 2) * 20.0));
  r["vertices"] = poly;
  r["thrusters"] = Value::array();
  r["children"] = Value::array({"A1", "A2"});
  return r;
}

Value snapshot() {
  Value s = Value::array();
  for (int i = 0; i < 100; ++i) s.push(apparatus(i));
  Value world = Value::object();
  world["gravity"] = 9.8;
  world["worldDrag"] = true;
  world["forceAnalysis"] = false;
  // The world settings go last, as element 101 after the apparatus.
  s.push(world);
  return s;
}

void BM_Amf3Encode(benchmark::State& state) {
  Value s = snapshot();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A fresh writer per pass starts with no output and no AMF3 reference tables from the pass
    // before, so each pass encodes the whole scene.
    Amf3Writer w(registry());
    w.writeValue(s);
    bytes = w.bytes().size();
    benchmark::DoNotOptimize(w.bytes().data());
  }
  // Each pass writes the same scene, so the last pass's size times the iterations is the total.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["snapshot_bytes"] = static_cast<double>(bytes);
}

void BM_Amf3Decode(benchmark::State& state) {
  auto bytes = *amf3::encode(snapshot(), registry());
  for (auto _ : state) {
    Amf3Reader r(bytes.data(), bytes.size(), registry());
    Value v;
    r.readValue(v);
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The undo history's copy of a record goes through a write and a read.
void BM_Amf3DeepCopy(benchmark::State& state) {
  Value s = snapshot();
  for (auto _ : state) {
    Amf3Writer w(registry());
    w.writeValue(s);
    // Reads straight from the writer's buffer, so w must outlive the read.
    Amf3Reader r(w.bytes().data(), w.bytes().size(), registry());
    Value v;
    r.readValue(v);
    benchmark::DoNotOptimize(v);
  }
}

}  // namespace

BENCHMARK(BM_Amf3Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Amf3Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Amf3DeepCopy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
