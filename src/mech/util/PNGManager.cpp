/*
 * Parses an atlas description once, in the constructor, into records kept in document order, then
 * cuts regions out of the stored picture on request. The records hold attributes as text, so
 * numbers are parsed and checked only when a picture is cut. If the description cannot be parsed,
 * the list stays empty and lookups give an empty bitmap.
 */
#include "mech/util/PNGManager.h"

#include <cmath>
#include <pugixml.hpp>

#include "physics/logging/Printer.h"

namespace mech {

namespace {
// Largest side of a cut picture, px: a description from a file cannot ask
// for more memory than this allows.
constexpr double kMaxSide = 8192;
}  // namespace

PNGManager::PNGManager(platform::render::Pixels picture, const std::string& atlasXml)
    : picture_(std::move(picture)) {
  pugi::xml_document doc;
  if (!doc.load_string(atlasXml.c_str())) {
    physics::Printer::print("PNGManager", "atlas description not read");
    return;
  }
  for (auto el : doc.document_element().children())
    if (el.type() == pugi::node_element) entries_.push_back({el.attribute("name").value(), toObject(el)});
}

platform::core::Value PNGManager::toObject(const pugi::xml_node& element) {
  if (element.type() == pugi::node_pcdata || element.type() == pugi::node_cdata)
    return platform::core::Value(std::string(element.value()));
  auto o = platform::core::Value::object();
  for (auto a : element.attributes()) o[a.name()] = std::string(a.value());
  // Set after the attributes, so it replaces an attribute that is itself called nodeName.
  o["nodeName"] = std::string(element.name());
  auto kids = platform::core::Value::array();
  // Only elements are followed, so the text branch above serves direct calls on a text node.
  for (auto c : element.children())
    if (c.type() == pugi::node_element) kids.push(toObject(c));
  if (kids.size() > 0) o["childArr"] = std::move(kids);
  return o;
}

platform::render::Pixels PNGManager::getBitmapData(const std::string& name, double addW, double addH) const {
  for (auto& [entryName, e] : entries_) {
    // Prefix match in document order: "ball" takes "ball2" if that entry comes before "ball".
    if (entryName.compare(0, name.size(), name) != 0) continue;
    auto num = [&](const char* k) { return e[k].isString() ? std::atof(e[k].asString().c_str()) : 0.0; };
    const double x = num("x"), y = num("y"), w = num("width"), h = num("height");
    const double ow = std::floor(w + addW), oh = std::floor(h + addH);
    // Phrased as a negated list of conditions so that a NaN, which fails every comparison, is
    // rejected too.
    if (!(x >= 0 && y >= 0 && w >= 0 && h >= 0 && ow >= 1 && oh >= 1 && ow <= kMaxSide && oh <= kMaxSide)) {
      physics::Printer::print("PNGManager", "entry does not fit", entryName);
      return {};
    }
    platform::render::Pixels out{int(ow), int(oh)};
    const int sx = int(x), sy = int(y);
    // The smaller size counts: a height of 10 with addH -4 copies 6 rows, while with addH 4 it
    // copies 10 and leaves 4 untouched.
    for (int row = 0; row < int(std::min(h, oh)); ++row) {
      if (sy + row >= picture_.height) break;
      for (int col = 0; col < int(std::min(w, ow)); ++col) {
        if (sx + col >= picture_.width) break;
        const std::size_t from = (std::size_t(sy + row) * picture_.width + (sx + col)) * 4;
        const std::size_t to = (std::size_t(row) * out.width + col) * 4;
        for (int c = 0; c < 4; ++c) out.rgba[to + c] = picture_.rgba[from + c];
      }
    }
    return out;
  }
  return {};
}

}  // namespace mech
