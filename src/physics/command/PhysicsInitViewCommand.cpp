#include "physics/command/PhysicsInitViewCommand.h"

#include "GpuMain.h"
#include "assets/EmbeddedAssets.h"
#include "physics/command/StartUpJournal.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/utils/OS.h"
#include "physics/utils/SkinConfig.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace physics {

namespace {
void registerFonts() {
  AppStr::NOTE_FONT_NAME = PhysicsInitViewCommand::NOTE_FONT;
  auto page = assets::EmbeddedAssets::find("fonts/SystemFont_0.png");
  auto descriptor = assets::EmbeddedAssets::find("fonts/SystemFont.fnt");
  if (page && descriptor) {
    // Refused (and harmless) when the font is registered already.
    RManager::getInstance().addBitmapFont(PhysicsInitViewCommand::SYSTEM_FONT, Picture::encoded(*page),
                                          *descriptor);
  } else {
    Printer::print("start-up", "the built-in SYSTEM_FONT is missing");
  }
  auto format = platform::ui::TextFormat::create(PhysicsInitViewCommand::SYSTEM_FONT,
                                                 PhysicsInitViewCommand::kDefaultTextSize);
  platform::ui::TextRenderer::setDefaultFactory([format] {
    auto renderer = platform::ui::TextFieldTextRenderer::create();
    renderer->setTextFormat(format);
    return std::static_pointer_cast<platform::ui::TextRenderer>(renderer);
  });
}
}  // namespace

void PhysicsInitViewCommand::execute(const platform::mvc::Notification& note) {
  // The sharing and analytics mediators exist on "android" and "ISO" only;
  // they join here, first, once the online services are part of the build.
  if (OS::isMobile()) Printer::print("start-up", "no sharing or analytics mediator in this build");

  auto gpuMain = note.getBody().object<GpuMain>();
  if (!gpuMain) {
    Printer::print("start-up", "START_UP came without the GPU root");
    return;
  }
  SkinConfig::getInstance();
  registerFonts();

  // The popup, header and eye-menu mediators follow the root's, in that
  // order, as their views join the build.
  StartUpJournal::note("mediator", GpuMainMediator::NAME);
  facade().registerMediator(std::make_shared<GpuMainMediator>(gpuMain));
}

}  // namespace physics
