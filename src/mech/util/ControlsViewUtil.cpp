/*
 * Builds text formats, renderers, labels, text inputs and buttons in one shared look. Renderers,
 * labels and buttons take their format from textFormat, while a text input gets font, size, colour
 * and alignment as plain parameters. A maker that accepts an edit runs it at a fixed point between
 * its own settings, and that point decides what the caller can override.
 */
#include "mech/util/ControlsViewUtil.h"

#include "physics/base/BaseScale9Image.h"
#include "physics/manager/RManager.h"
#include "platform/ui/Skins.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace ui = platform::ui;

namespace {
// The nine-slice button skin of a main-atlas texture (an empty image when missing).
ui::Skins::Factory buttonSkin(const char* name) {
  // The texture is looked up when the factory runs, not when the button is described. Only the
  // pointer `name` is kept, so the text must outlive the factory; the string literals passed below
  // do.
  return [name]() -> std::shared_ptr<platform::display::DisplayObject> {
    auto texture = physics::RManager::getInstance().getTexture("textureAtlas1", name);
    return physics::BaseScale9Image::create(texture, 1, 4, 4);
  };
}
}  // namespace

std::shared_ptr<ui::TextFormat> ControlsViewUtil::textFormat(const std::string& font, double size,
                                                             std::uint32_t color, const std::string& align) {
  auto f = ui::TextFormat::create(font, size, color);
  f->setLetterSpacing(2);
  f->setAlign(align);
  return f;
}

std::shared_ptr<ui::TextRenderer> ControlsViewUtil::createITextRenderer(const std::string& font,
                                                                        unsigned size, std::uint32_t color,
                                                                        const FormatEdit& format) {
  auto r = ui::TextFieldTextRenderer::create();
  auto f = textFormat(font, size, color, "center");
  if (format) format(*f);
  r->setTextFormat(f);
  return r;
}

std::shared_ptr<ui::Label> ControlsViewUtil::createLabel(const std::string& font, unsigned size,
                                                         std::uint32_t color, const std::string& align) {
  ui::LabelParams p;
  p.textFormat = textFormat(font, size, color, align);
  p.textRendererFactory = [] { return ui::TextFieldTextRenderer::create(); };
  return ui::Label::create(p);
}

std::shared_ptr<ui::TextInput> ControlsViewUtil::createTextInput(
    const std::string& font, unsigned size, std::uint32_t color, const std::string& align,
    const std::function<void(ui::TextInputParams&)>& properties) {
  ui::TextInputParams p;
  if (properties) properties(p);
  p.font = font;
  p.size = size;
  p.color = color;
  p.align = align;
  return ui::TextInput::create(p);
}

std::shared_ptr<ui::Button> ControlsViewUtil::simpleButton(
    const std::string& label, int labelSize, const std::function<void(ui::ButtonParams&)>& properties,
    const FormatEdit& format) {
  ui::ButtonParams p;
  // Skins, text format and label factory are assigned after this edit and replace whatever it set
  // for them; other fields, such as labelOffsetX, keep the caller's value.
  if (properties) properties(p);
  p.defaultSkin = buttonSkin("btnup");
  p.upSkin = buttonSkin("btnup");
  p.downSkin = buttonSkin("btndown");
  auto f = textFormat(kFont, labelSize, 0xFFFFFF, "center");
  if (format) format(*f);
  p.textFormat = f;
  p.labelFactory = [] { return ui::TextFieldTextRenderer::create(); };
  auto b = ui::Button::create(p);
  b->setLabel(label);
  return b;
}

std::shared_ptr<ui::Button> ControlsViewUtil::spreadButton(const std::string& label, int labelSize, double offset,
                                                           double spacing) {
  // Counts decoded characters, not bytes: a two-character Chinese word usually takes six bytes in
  // UTF-8 and would not pass as short.
  const bool spread = ui::utf8::decode(label).size() <= 2;
  // Both edits capture by reference, which holds because simpleButton runs them before it returns.
  // A longer label gets spacing 0, not the default 2.
  return simpleButton(
      label, labelSize, [&](ui::ButtonParams& p) { p.labelOffsetX = spread ? offset : 0; },
      [&](ui::TextFormat& f) { f.setLetterSpacing(spread ? spacing : 0); });
}

}  // namespace mech
