#pragma once
// A fresh program for each animation-player test: an application folder of
// its own, the log in memory, and helpers that write libraries and atlas
// pages into that folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Amf3.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/render/ImageCodec.h"
#include "platform/runtime/AppFolders.h"
#include "support/TempDir.h"

namespace tavra_test {

using platform::core::Value;

struct RegionSpec {
  std::string name;
  int x, y, w, h;
};

class TavraFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::Context::current().reset();
    log = std::make_shared<platform::core::MemoryLogSink>();
    platform::core::log::setSink(log);
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(app.string(), storage.string()));
  }
  void TearDown() override {
    platform::core::Context::current().reset();
    platform::core::log::setSink(nullptr);
  }

  // A page record named `name`.
  static Value page(const std::string& name) {
    Value p = Value::object();
    p["name"] = name;
    return p;
  }
  // A library object with `pages` and one clip "root" of one empty layer.
  static Value library(const std::string& fileName, std::vector<std::string> pages = {}) {
    Value lib = Value::object();
    lib["fileName"] = fileName;
    lib["scale"] = 1;
    Value arr = Value::array();
    for (auto& p : pages) arr.push(page(p));
    lib["imgArr"] = arr;
    Value root = Value::object();
    root["frameTime"] = 40;
    root["totalFrame"] = 1;
    root["layers"] = Value::array({Value::array()});
    lib["mcObjs"]["root"] = root;
    return lib;
  }
  // Writes `lib` as AMF3 to `relative` in the application folder.
  void writeLibrary(const std::string& relative, const Value& lib) const {
    auto bytes = platform::core::amf3::encode(lib);
    ASSERT_TRUE(bytes);
    app.write(relative, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  }
  // A page description and its picture (w × h of one colour, 0xRRGGBBAA).
  void writePage(const std::string& folder, const std::string& name, const std::vector<RegionSpec>& regions,
                 int w = 8, int h = 8, std::uint32_t rgba = 0xFF0000FF, std::string imagePath = {}) const {
    if (imagePath.empty()) imagePath = name + ".png";
    std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">";
    for (auto& r : regions)
      xml += "<SubTexture name=\"" + r.name + "\" x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) +
             "\" width=\"" + std::to_string(r.w) + "\" height=\"" + std::to_string(r.h) + "\"/>";
    xml += "</TextureAtlas>";
    app.write(folder + "/" + name + ".xml", xml);
    writePicture(folder + "/" + imagePath, w, h, rgba);
  }
  void writePicture(const std::string& relative, int w, int h, std::uint32_t rgba) const {
    platform::render::Pixels p(w, h);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
      for (int c = 0; c < 4; ++c) p.rgba[i + c] = std::uint8_t(rgba >> (24 - 8 * c));
    std::filesystem::create_directories((app / relative).parent_path());
    ASSERT_TRUE(platform::render::ImageCodec::writePng((app / relative).string(), p));
  }
  // The log lines that contain `part`.
  std::vector<std::string> lines(const std::string& part) const {
    std::vector<std::string> out;
    for (auto& l : log->lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }

  test_support::TempDir app, storage, outside;
  std::shared_ptr<platform::core::MemoryLogSink> log;
};

}  // namespace tavra_test
