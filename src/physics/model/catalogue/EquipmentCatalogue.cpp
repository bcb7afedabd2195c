/*
 * Finds the run's equipment catalogue on first demand and keeps it in per-context state. held() is
 * the way in: it calls load(), which passes the application folder's file through
 * fromToolBoxBytes() and falls back to builtIn(). A missing file is silent, while one that is
 * there but fails also brings up the error box. copy() clones the held document, so a caller's
 * edits do not reach it.
 */
#include "physics/model/catalogue/EquipmentCatalogue.h"

#include <filesystem>

#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "physics/model/catalogue/BuiltInCatalogue.h"
#include "physics/utils/FileLoadUtil.h"
#include "platform/core/Base64.h"
#include "platform/core/ByteArray.h"
#include "platform/core/Context.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

namespace {

// The per-run state: the held document and the error field once shown.
struct CatalogueState {
  std::shared_ptr<pugi::xml_document> doc;
  std::shared_ptr<platform::display::DisplayObject> errorField;
};

// Kept in the current context, not in a static variable, so the document and the box belong to
// that context.
CatalogueState& state() { return platform::core::Context::current().instance<CatalogueState>(); }

// Null when the XML is malformed. load_buffer copies the text, so the view need only last for this
// call.
std::shared_ptr<pugi::xml_document> parseText(std::string_view text) {
  auto doc = std::make_shared<pugi::xml_document>();
  if (!doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return nullptr;
  return doc;
}

}  // namespace

std::shared_ptr<pugi::xml_document> EquipmentCatalogue::builtIn() {
  auto doc = parseText(BuiltInCatalogue::text());
  // An empty document stands in for null, so load() has a document on every path and held() can
  // dereference it.
  return doc ? doc : std::make_shared<pugi::xml_document>();
}

std::shared_ptr<pugi::xml_document> EquipmentCatalogue::fromToolBoxBytes(
    const std::vector<std::uint8_t>& bytes) {
  platform::core::ByteArray stream;
  stream.bytes() = bytes;
  if (!stream.uncompress()) return nullptr;
  // Unpacking replaces the stream's own bytes; reading must then start at the first of them.
  stream.setPosition(0);
  auto object = stream.readObject();
  // The type is checked before the member is looked up, and the member before it is decoded, so
  // each failure ends in null.
  if (!object || !object->isObject()) return nullptr;
  const auto& data = (*object)["data"];
  if (!data.isString()) return nullptr;
  auto text = platform::core::base64::decode(data.toString());
  if (!text) return nullptr;
  return parseText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

std::shared_ptr<pugi::xml_document> EquipmentCatalogue::load() {
  auto path = platform::runtime::AppFolders::instance().app().resolve(kFileName);
  if (!path || !std::filesystem::exists(*path)) return builtIn();
  auto bytes = FileLoadUtil::load(path->string());
  // A file that cannot be loaded and one that cannot be decoded both end as null here, and so take
  // the same error path.
  auto doc = bytes ? fromToolBoxBytes(*bytes) : nullptr;
  if (doc) return doc;
  showError();
  return builtIn();
}

void EquipmentCatalogue::showError() {
  // A grey 400 × 400 box with the wrapped text, never selectable, never removed.
  auto box = platform::display::Sprite::create();
  box->setName("toolBoxErrorText");
  box->setTouchable(false);
  box->addChild(platform::display::Quad::create(400, 400, 0x999999));
  // The language file's text; the literal where the files are not there.
  std::string text = Locale::getInstance().getProperty(kErrorKey);
  // Getting the key itself back means the lookup found no text.
  if (text == kErrorKey) text = kErrorText;
  auto field = platform::display::TextField::create(400, 400, text);
  field->setWordWrap(true);
  field->setColor(0x000000);
  field->setHAlign("left");
  field->setVAlign("top");
  box->addChild(field);
  // Kept before the stage is looked up, so errorField() returns the box even when there is no
  // stage to show it on.
  state().errorField = box;
  if (auto* stage = AppStr::gpuStage()) {
    // The native root's layer sits above the GPU content; without it the stage's top serves.
    auto layer = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(
        stage->getChildByName("nativeLayer"));
    if (layer)
      layer->addChild(box);
    else
      stage->addChild(box);
  }
}

const pugi::xml_document& EquipmentCatalogue::held() {
  auto& s = state();
  // Null means not loaded yet. A failed file still leaves the built-in document here, so it is not
  // tried again.
  if (!s.doc) s.doc = load();
  return *s.doc;
}

std::shared_ptr<pugi::xml_document> EquipmentCatalogue::copy() {
  auto doc = std::make_shared<pugi::xml_document>();
  doc->reset(held());
  return doc;
}

std::shared_ptr<platform::display::DisplayObject> EquipmentCatalogue::errorField() {
  return state().errorField;
}

}  // namespace physics
