#pragma once
// Clips of a small library of our own: pictures "a", "b", "c" (4 × 4 units
// of one page) and clip records the test writes, loaded through the
// library loader. The animation clock is moved by hand.

#include <string>
#include <utility>
#include <vector>

#include "TavraFixture.h"
#include "platform/display/Juggler.h"
#include "tavra/movie/ZClip.h"
#include "tavra/tooles/ZAssetManager.h"

namespace tavra_test {

class ClipFixture : public TavraFixture {
 protected:
  // A key-frame (or any) record of the given members.
  static Value rec(std::initializer_list<std::pair<const char*, Value>> members) {
    Value k = Value::object();
    for (auto& [name, v] : members) k[name] = v;
    return k;
  }
  // A clip record of `layers` (each a list of key frames).
  static Value clip(int frameTime, int totalFrame, std::vector<std::vector<Value>> layers = {}) {
    Value c = rec({{"frameTime", frameTime}, {"totalFrame", totalFrame}});
    Value ls = Value::array();
    for (auto& layer : layers) {
      Value l = Value::array();
      for (auto& k : layer) l.push(k);
      ls.push(l);
    }
    c["layers"] = ls;
    return c;
  }
  // One picture shown over `frames` frames from x.
  static Value show(const char* pic, int frames, double x = 0) {
    return rec({{"libName", pic}, {"x", x}, {"y", 0}, {"frameNum", frames - 1}});
  }

  // Writes and loads library "t" whose records are `clips` (the "root" among them).
  tavra::LibPtr load(std::vector<std::pair<std::string, Value>> clips, Value extra = Value::object()) {
    Value lib = library("t", {"t_page0"});
    lib["mcObjs"] = Value::object();
    for (auto& [name, c] : clips) lib["mcObjs"][name] = c;
    for (const auto& key : extra.keys()) lib[key] = extra[key];
    writeLibrary("assets/equ_assets/t.zmc", lib);
    writePage("assets/equ_assets/t", "t_page0", {{"a", 0, 0, 4, 4}, {"b", 4, 0, 4, 4}, {"c", 0, 4, 4, 4}});
    auto& zam = tavra::ZAssetManager::getInstance();
    zam.disposeAll();  // a library read before is kept by name
    zam.addLoad("t.zmc", {}, {}, {}, {}, "/assets/equ_assets");
    zam.loadStart();
    return zam.getLibObj("t");
  }

  // Moves the animation clock on by `ms`, `times` times.
  static void tick(double ms, int times = 1) {
    for (int i = 0; i < times; ++i) platform::display::Juggler::instance().advanceTime(ms / 1000);
  }
  // The frames a clip shows over `calls` clock calls of `ms` each.
  static std::vector<int> frames(tavra::ZClip& c, int calls, double ms = 40) {
    std::vector<int> out;
    for (int i = 0; i < calls; ++i) {
      tick(ms);
      out.push_back(c.currentFrame());
    }
    return out;
  }
  // Counts the events of `type` on `d`.
  static std::shared_ptr<int> count(platform::display::EventDispatcher& d, const std::string& type) {
    auto n = std::make_shared<int>(0);
    d.addEventListener(type, [n](platform::display::Event&) { ++*n; });
    return n;
  }
};

}  // namespace tavra_test
