/*
 * Turns an XML description into an animation library: a tree of Values encoded as AMF3, plus one
 * atlas page holding the pictures. ZmcExporter::build reads the XML and packs the pictures, then
 * has buildClip assemble the clips, whose layers are filled by keyFrame and turnFrames. The sounds
 * and clippings are added after that, and the finished tree is encoded last. A step that fails
 * ends the build with no output, the reason going through `error`.
 */
#include "assettools/ZmcExporter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <pugixml.hpp>

#include "assettools/AtlasBuilder.h"
#include "assettools/AtlasDescriptor.h"
#include "assettools/PngCodec.h"
#include "platform/core/Amf3.h"
#include "platform/core/Value.h"

namespace assettools {

using platform::core::Value;

namespace {

// An attribute's text as the member it stands for: a whole number, a
// number, true/false, or the text itself.
Value member(const std::string& text) {
  // Examples: "11" becomes the int 11, "0.5" a double, "gen" stays text.
  if (text == "true") return true;
  if (text == "false") return false;
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  // The number must use up the whole text, so "12px" stays text; the empty test is needed because
  // strtod also stops at the end of "".
  if (!text.empty() && end == text.c_str() + text.size()) {
    // AMF3 integers have 29 bits with the sign, so a whole number of 2^28 or more in size is kept
    // as a double.
    if (d == std::floor(d) && std::abs(d) < (1 << 28)) return int(d);
    return d;
  }
  return text;
}

// Writes a rotation with uniform scale as matrix members. For 90 degrees and scale 2, a and d come
// out near 0, b is 2 and c is -2.
void setLinear(Value& key, double degrees, double scale) {
  double r = degrees * std::numbers::pi / 180;
  key["a"] = scale * std::cos(r);
  key["b"] = scale * std::sin(r);
  key["c"] = -scale * std::sin(r);
  key["d"] = scale * std::cos(r);
}

// `rot` and `s` are gathered first because both go into the same four members. Either one alone is
// enough: s="2" without `rot` gives a = d = 2. With neither, no matrix is added.
Value keyFrame(pugi::xml_node node) {
  Value key = Value::object();
  double rot = 0, scale = 1;
  bool linear = false;
  for (auto a : node.attributes()) {
    std::string name = a.name();
    if (name == "rot") {
      rot = a.as_double();
      linear = true;
    } else if (name == "s") {
      scale = a.as_double(1);
      linear = true;
    } else {
      key[name] = member(a.value());
    }
  }
  // Done after the loop, so the computed matrix replaces a, b, c or d given as attributes.
  if (linear) setLinear(key, rot, scale);
  if (auto op = node.child("op")) {
    Value o = Value::object();
    for (auto a : op.attributes()) o[a.name()] = member(a.value());
    key["op"] = o;
  }
  return key;
}

// The key frames of a <turn>: the picture turned about its pivot (cx, cy),
// which the frame's x, y place in the clip. With `fall` the picture also
// goes down by up to `fall` units and back (evenly, there and back in
// `frames`); with `stretchFrom` (its height) it grows by that much instead
// of moving, as a string unwinding.
void turnFrames(pugi::xml_node node, Value& layer) {
  // At least one frame, as the count is a divisor below.
  const int frames = std::max(1, node.attribute("frames").as_int(1));
  const double degrees = node.attribute("degrees").as_double(0);
  const std::string profile = node.attribute("profile").as_string("even");
  const double fall = node.attribute("fall").as_double(0), height = node.attribute("stretchFrom").as_double(0);
  const double y = node.attribute("y").as_double(0);
  // k stops short of `frames`, so a looping turn doesn't show its start twice: 360 degrees in 12
  // frames goes 0, 30 … 330.
  for (int k = 0; k < frames; ++k) {
    // With 4 frames this gives 0, 0.5, 1, 0.5.
    double there = 1 - std::abs(2.0 * k / frames - 1);  // 0 → 1 → 0
    // A swing of 30 degrees in 4 frames goes 0, 30, 0, -30. A profile other than "swing" or
    // "there" turns evenly.
    double angle = profile == "swing"   ? degrees * std::sin(2 * std::numbers::pi * k / frames)
                   : profile == "there" ? degrees * there
                                        : degrees * k / frames;
    Value key = Value::object();
    for (auto a : node.attributes()) {
      std::string name = a.name();
      // These five steer the turn itself; the remaining attributes are copied into every key frame
      // it makes.
      if (name != "frames" && name != "degrees" && name != "profile" && name != "fall" && name != "stretchFrom")
        key[name] = member(a.value());
    }
    // Stretching leaves the angle unused and y as written. Height 100 and fall 20 give d = 1.1
    // when `there` is 0.5.
    if (height > 0) {
      key["a"] = 1;
      key["b"] = 0;
      key["c"] = 0;
      key["d"] = (height + fall * there) / height;
    } else {
      setLinear(key, angle, 1);
      // Replaces the y copied from the attributes; without a fall that copy stands.
      if (fall != 0) key["y"] = y + fall * there;
    }
    layer.push(key);
  }
}

// Returns false so that a bool function can report and leave in one statement.
bool fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

// Fills `clip` from a <clip> node. totalFrame is taken as written, not counted from the layers. On
// failure `clip` is left partly filled, and the caller drops it.
bool buildClip(pugi::xml_node node, const std::map<std::string, std::vector<std::uint8_t>>& sounds, Value& clip,
               std::string* error) {
  clip = Value::object();
  clip["frameTime"] = node.attribute("frameTime").as_int(40);
  clip["totalFrame"] = node.attribute("totalFrame").as_int(1);
  clip["screenH"] = node.attribute("screenH").as_double(0);
  Value layers = Value::array();
  for (auto l : node.children("layer")) {
    Value layer = Value::array();
    for (auto k : l.children()) {
      // Key frames join the layer in document order, a <turn> adding its whole run at its place;
      // other elements are skipped.
      if (std::string(k.name()) == "key")
        layer.push(keyFrame(k));
      else if (std::string(k.name()) == "turn")
        turnFrames(k, layer);
    }
    layers.push(layer);
  }
  clip["layers"] = layers;
  for (auto label : node.children("label")) {
    Value record = Value::object();
    record["begin"] = label.attribute("begin").as_int();
    // `end` and `noLoop` are left out unless given and true respectively, so noLoop="false" writes
    // nothing.
    if (label.attribute("end")) record["end"] = label.attribute("end").as_int();
    if (label.attribute("noLoop").as_bool()) record["noLoop"] = true;
    clip["frameLabels"][label.attribute("name").value()] = record;
  }
  for (auto s : node.children("sound")) {
    std::string name = s.attribute("name").value();
    // A sound has to be among those passed in. The libName of a key frame is not checked against
    // the pictures.
    if (!sounds.count(name)) return fail(error, "clip " + std::string(node.attribute("name").value()) +
                                                    ": no sound " + name);
    // Keyed by the frame attribute's text; a second sound on the same frame replaces the first.
    clip["soundObj"][s.attribute("frame").value()] = name;
  }
  return true;
}

}  // namespace

std::optional<ZmcExporter::Output> ZmcExporter::build(const std::string& description,
                                                      const std::map<std::string, RgbaImage>& pictures,
                                                      const std::map<std::string, std::vector<std::uint8_t>>& sounds,
                                                      std::string* error) {
  pugi::xml_document doc;
  if (!doc.load_string(description.c_str())) {
    fail(error, "the description is not XML");
    return std::nullopt;
  }
  auto root = doc.child("library");
  // A missing <library> element is caught here too, since pugixml reads attributes of a null node
  // as empty.
  std::string fileName = root.attribute("fileName").value();
  if (fileName.empty()) {
    fail(error, "the library has no fileName");
    return std::nullopt;
  }
  Output out;
  out.fileName = fileName;
  out.pageName = fileName + "_page0";

  AtlasBuilder builder;
  // `false` turns trimming off, so the regions keep the full picture size.
  for (const auto& [name, picture] : pictures) builder.add(name, picture, false);
  auto packed = builder.build(AtlasBuilder::Options{}, error);
  if (!packed) return std::nullopt;
  out.page = std::move(packed->base);
  out.pageXml = AtlasDescriptor::toXml(out.pageName + ".png", packed->regions);

  Value lib = Value::object();
  lib["fileName"] = fileName;
  lib["scale"] = root.attribute("scale").as_double(1);
  Value page = Value::object();
  page["name"] = out.pageName;
  lib["imgArr"] = Value::array({page});
  for (auto node : root.children("clip")) {
    Value clip;
    if (!buildClip(node, sounds, clip, error)) return std::nullopt;
    lib["mcObjs"][node.attribute("name").value()] = clip;
  }
  // Stores the sounds passed in whether or not a clip plays them.
  for (const auto& [name, bytes] : sounds) lib["sObj"][name] = Value::bytes(bytes);
  for (auto node : root.children("clipping")) {
    Value pieces = Value::array();
    for (auto p : node.children("piece")) {
      Value piece = Value::object();
      piece["name"] = p.attribute("name").value();
      piece["x"] = p.attribute("x").as_double();
      piece["y"] = p.attribute("y").as_double();
      pieces.push(piece);
    }
    lib["clipping"][node.attribute("name").value()] = pieces;
  }
  auto bytes = platform::core::amf3::encode(lib, error);
  if (!bytes) return std::nullopt;
  out.library = std::move(*bytes);
  return out;
}

}  // namespace assettools
