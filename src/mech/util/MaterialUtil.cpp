/*
 * Serves materials and surface textures by name from one table that the program's context holds.
 * The lookups scan the same fixed rows, and getTexture gets its file path through picturePath
 * before reading and decoding. Decoded textures stay in a map beside the rows, so later requests
 * for that name share one object.
 */
#include "mech/util/MaterialUtil.h"

#include <map>

#include "physics/logging/Printer.h"
#include "platform/core/Context.h"
#include "platform/display/Texture.h"
#include "platform/runtime/AppFolders.h"

namespace mech {
namespace {

namespace phys = platform::phys;
using platform::display::Texture;

struct Entry {
  const char* name;
  phys::Material material;
  const char* picture;  // file under assets/materials/, or null
};

struct MaterialTable {
  // Built once per program from the adapter's presets and fixed materials.
  const std::vector<Entry> entries{
      {MaterialUtil::GLASS, phys::Material::glass(), "glass.png"},
      {MaterialUtil::ICE, phys::Material::ice(), "ice.png"},
      {MaterialUtil::RUBBER, phys::Material::rubber(), "rubber.png"},
      {MaterialUtil::SAND, phys::Material::sand(), "stone.png"},
      {MaterialUtil::STEEL, phys::Material::steel(), "steel.png"},
      {MaterialUtil::WOOD, phys::Material::wood(), "wood.png"},
      {MaterialUtil::ROPE, phys::Material::rope(), nullptr},
      {MaterialUtil::AL, phys::Material::al(), "aluminium.png"},
  };
  // The transparent comparator std::less<> lets find() take a string_view without building a
  // std::string first.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;

  // Compares text, not pointers. The result points into the const vector, so it stays valid as
  // long as the table does.
  const Entry* find(std::string_view name) const {
    for (const Entry& e : entries)
      if (name == e.name) return &e;
    return nullptr;
  }
};

MaterialTable& table() { return platform::core::Context::current().instance<MaterialTable>(); }

}  // namespace

phys::Material MaterialUtil::getMaterial(std::string_view name) {
  if (const Entry* e = table().find(name)) return e->material;
  physics::Printer::print("MaterialUtil", "unknown material", std::string(name));
  // The dereference relies on AL having a row in entries; without that row find() would give null
  // here.
  return table().find(AL)->material;
}

std::string MaterialUtil::picturePath(std::string_view name) {
  const Entry* e = table().find(name);
  return e && e->picture ? std::string("assets/materials/") + e->picture : std::string();
}

std::shared_ptr<Texture> MaterialUtil::getTexture(std::string_view name) {
  MaterialTable& t = table();
  if (auto it = t.textures.find(name); it != t.textures.end()) return it->second;
  std::string path = picturePath(name);
  // Covers both an unknown name and a row with a null picture, and logs neither.
  if (path.empty()) return nullptr;
  auto bytes = platform::runtime::AppFolders::instance().app().read(path);
  if (!bytes) {
    physics::Printer::print("MaterialUtil", "cannot read", path);
    return nullptr;
  }
  auto texture = Texture::fromBytes(bytes->data(), bytes->size());
  if (!texture) return nullptr;  // logged by the decoder
  // Surfaces are laid as tiles over a body's shapes.
  texture->setRepeat(true);
  // Reached only after a successful decode, so a failed read or decode is not remembered and the
  // next request tries again.
  t.textures.emplace(std::string(name), texture);
  return texture;
}

}  // namespace mech
