/*
 * Chooses which renderer a control gets and keeps that renderer's layout in step with its format.
 * The default factory is looked up per context, and validate() polls the format's revision number.
 */
#include "platform/ui/TextRenderer.h"

#include "platform/core/Context.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace platform::ui {

namespace {
// The program's default factory lives in the context, so every test starts
// with the built-in one.
struct DefaultTextRendererFactory {
  TextRenderer::Factory factory;
};
}  // namespace

TextRenderer::Factory TextRenderer::defaultFactory() {
  auto& slot = core::Context::current().instance<DefaultTextRendererFactory>();
  if (slot.factory) return slot.factory;
  return [] { return TextFieldTextRenderer::create(); };
}

void TextRenderer::setDefaultFactory(Factory factory) {
  core::Context::current().instance<DefaultTextRendererFactory>().factory = std::move(factory);
}

std::shared_ptr<TextRenderer> TextRenderer::make(const Factory& factory) {
  // A factory that returns null falls back to the default one, just like an empty factory.
  std::shared_ptr<TextRenderer> r = factory ? factory() : nullptr;
  if (!r) r = defaultFactory()();
  return r;
}

void TextRenderer::validate() {
  // The format sends no notice here, so its revision is compared before the base pass runs;
  // invalidating later would miss this pass.
  unsigned rev = format_ ? format_->revision() : 0;
  if (rev != formatRevision_) {
    formatRevision_ = rev;
    invalidate();
  }
  Control::validate();
}

const TextFormat& TextRenderer::format() const {
  static const TextFormat fallback;
  return format_ ? *format_ : fallback;
}

}  // namespace platform::ui
