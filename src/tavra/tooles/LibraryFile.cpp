/*
 * Turns raw bytes and atlas text into values whose paths and counts have been bounded. decode caps
 * the input size, reads the AMF3 under depth and size limits, then runs check, which goes from the
 * file name and scale through the pages to checkClip for each clip. parseAtlas is the separate
 * route for the XML that describes a page. The first failed test ends the work, and fail() carries
 * its reason out through the optional error string.
 */
#include "tavra/tooles/LibraryFile.h"

#include <cmath>

#include <pugixml.hpp>

#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"

namespace tavra {

using platform::core::Value;

namespace {

// Always returns false, so a check can record its reason and return in one expression; a null
// `error` drops the reason.
bool fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// A whole, finite, non-negative number (absent counts as 0).
bool readCount(const Value& v, std::int64_t& out) {
  if (v.isNullish()) {
    out = 0;
    return true;
  }
  double d = v.toNumber();
  // The cap comes before the cast, since converting a double outside the int64 range is undefined.
  if (!std::isfinite(d) || d < 0 || d > 1e12) return false;
  out = static_cast<std::int64_t>(d);
  return true;
}

bool checkClip(const std::string& name, const Value& clip, std::string* error,
               const LibraryFile::Limits& limits) {
  if (!clip.isObject()) return fail(error, "clip " + name + " is not a record");
  std::int64_t total = 0;
  if (!readCount(clip["totalFrame"], total) || total > limits.maxTotalFrame)
    return fail(error, "clip " + name + ": bad totalFrame");
  const Value& layers = clip["layers"];
  // A clip without layers passes, and so does a null entry in the list below.
  if (layers.isNullish()) return true;
  if (!layers.isArray()) return fail(error, "clip " + name + ": layers is not a list");
  if (layers.size() > limits.maxLayers) return fail(error, "clip " + name + ": too many layers");
  for (const Value& layer : layers.asArray().dense) {
    if (layer.isNullish()) continue;
    if (!layer.isArray()) return fail(error, "clip " + name + ": a layer is not a list");
    if (layer.size() > limits.maxKeyFrames) return fail(error, "clip " + name + ": too many key frames");
    std::int64_t frames = 0;
    for (const Value& key : layer.asArray().dense) {
      if (!key.isObject()) return fail(error, "clip " + name + ": a key frame is not a record");
      std::int64_t span = 0;
      if (!readCount(key["frameNum"], span)) return fail(error, "clip " + name + ": bad frameNum");
      // A key frame covers itself plus frameNum more, so keys with frameNum 0 and 4 make 1 + 5 = 6
      // frames. Testing the sum after each key keeps it far from overflow, as one span is at most
      // 1e12.
      frames += 1 + span;
      if (frames > limits.maxLayerFrames) return fail(error, "clip " + name + ": a layer has too many frames");
    }
  }
  return true;
}

}  // namespace

std::optional<Value> LibraryFile::decode(const std::uint8_t* data, std::size_t size, std::string* error) {
  return decode(data, size, error, Limits());
}
bool LibraryFile::check(const Value& library, std::string* error) { return check(library, error, Limits()); }
std::optional<LibraryFile::Atlas> LibraryFile::parseAtlas(std::string_view xml, std::string* error) {
  return parseAtlas(xml, error, Limits());
}

bool LibraryFile::isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.size() > 1 && path[1] == ':') return false;  // a drive
  // Matches anywhere in the path, so a name such as "a..b" is refused too.
  if (path.find("..") != std::string_view::npos) return false;
  // A NUL would end the path early for code that takes C strings.
  return path.find('\0') == std::string_view::npos;
}

bool LibraryFile::check(const Value& library, std::string* error, const Limits& limits) {
  if (!library.isObject()) return fail(error, "not a library object");
  const Value& fileName = library["fileName"];
  if (!fileName.isString() || !isSafePath(fileName.asString())) return fail(error, "bad fileName");
  const Value& scale = library["scale"];
  // The scale is a divisor for region rectangles, so zero is refused along with negative, NaN and
  // infinite values; an absent one passes and LibObj keeps its default of 1.
  if (!scale.isNullish() && !(std::isfinite(scale.toNumber()) && scale.toNumber() > 0))
    return fail(error, "bad scale");

  const Value& pages = library["imgArr"];
  if (!pages.isNullish()) {
    if (!pages.isArray()) return fail(error, "imgArr is not a list");
    if (pages.size() > limits.maxPages) return fail(error, "too many pages");
    for (const Value& page : pages.asArray().dense) {
      if (!page.isObject()) return fail(error, "a page is not a record");
      const Value& name = page["name"];
      if (!name.isString() || !isSafePath(name.asString())) return fail(error, "bad page name");
    }
  }

  const Value& clips = library["mcObjs"];
  if (!clips.isNullish()) {
    // An AMF3 array can carry named entries besides its dense part, so both forms can hold clips
    // by name.
    if (!clips.isObject() && !clips.isArray()) return fail(error, "mcObjs is not a record");
    if (clips.size() > limits.maxClips) return fail(error, "too many clips");
    for (const std::string& name : clips.keys())
      if (!checkClip(name, clips[name], error, limits)) return false;
  }
  return true;
}

std::optional<Value> LibraryFile::decode(const std::uint8_t* data, std::size_t size, std::string* error,
                                         const Limits& limits) {
  if (size > limits.maxBytes) {
    fail(error, "library file too large");
    return std::nullopt;
  }
  platform::core::Amf3ClassRegistry registry;
  platform::core::Amf3Reader::Limits amf;
  amf.maxDepth = limits.maxDepth;
  amf.maxDecodedBytes = limits.maxBytes * 2;  // references expanded
  platform::core::Amf3Reader reader(data, size, registry, amf);
  Value library;
  if (!reader.readValue(library)) {
    fail(error, "not AMF3: " + reader.error());
    return std::nullopt;
  }
  // Well-formed AMF3 is not enough: the value is handed out only once check has passed it.
  if (!check(library, error, limits)) return std::nullopt;
  return library;
}

std::optional<LibraryFile::Atlas> LibraryFile::parseAtlas(std::string_view xml, std::string* error,
                                                          const Limits& limits) {
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    fail(error, std::string("atlas description: ") + parsed.description());
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  Atlas atlas;
  // pugixml gives an empty string for a missing attribute, which isSafePath then refuses.
  atlas.imagePath = root.attribute("imagePath").value();
  if (!isSafePath(atlas.imagePath)) {
    fail(error, "atlas description: bad imagePath");
    return std::nullopt;
  }
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    // Tested before the push, so exactly maxRegions regions are accepted and one more fails the
    // whole description.
    if (atlas.regions.size() == limits.maxRegions) {
      fail(error, "atlas description: too many regions");
      return std::nullopt;
    }
    auto number = [&](const char* attribute) {
      // A missing or unreadable number counts as 0, and so does one that overflows to infinity.
      double d = child.attribute(attribute).as_double(0);
      return std::isfinite(d) ? d : 0.0;
    };
    atlas.regions.push_back({child.attribute("name").value(), number("x"), number("y"), number("width"),
                             number("height")});
  }
  return atlas;
}

}  // namespace tavra
