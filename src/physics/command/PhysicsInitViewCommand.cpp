/*
 * Builds the view side: the phones' mediators where they apply, then skin, fonts and callout
 * factory, then the four shell mediators around the GPU root. Fonts and factories come before the
 * shell mediators, so controls created during their registration already find them. If the root is
 * gone, the step logs this and stops, with the phones' mediators already registered. The list of
 * those mediators lives in the Context and must be filled before this step runs.
 */
#include "physics/command/PhysicsInitViewCommand.h"

#include "assets/EmbeddedAssets.h"
#include "physics/PhysicsFacade.h"
#include "physics/command/StartUpJournal.h"
#include "physics/data/AppStr.h"
#include "physics/logging/Printer.h"
#include "physics/manager/PictureAhead.h"
#include "physics/manager/RManager.h"
#include "physics/mediator/EyeAlertMediator.h"
#include "physics/mediator/GpuMainMediator.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/utils/OS.h"
#include "physics/utils/SkinConfig.h"
#include "physics/view/GpuRoot.h"
#include "platform/core/Context.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Callout.h"
#include "platform/ui/TextFieldTextRenderer.h"

namespace physics {

namespace {
// The local Slot type is the key under which the Context holds the list, so the setter and execute
// reach the same vector as long as the same Context is current.
std::vector<PhysicsInitViewCommand::PhoneMediator>& phoneMediators() {
  struct Slot {
    std::vector<PhysicsInitViewCommand::PhoneMediator> mediators;
  };
  return platform::core::Context::current().instance<Slot>().mediators;
}

void registerFonts() {
  AppStr::NOTE_FONT_NAME() = PhysicsInitViewCommand::NOTE_FONT;
  auto page = assets::EmbeddedAssets::find(PhysicsInitViewCommand::SYSTEM_FONT_PAGE);
  auto descriptor = assets::EmbeddedAssets::find("fonts/SystemFont.fnt");
  // Both parts must be embedded, but only the descriptor is used from these lookups; the page
  // itself comes from PictureAhead, already decoded or being decoded there.
  if (page && descriptor) {
    // Refused (and harmless) when the font is registered already.
    RManager::getInstance().addBitmapFont(PhysicsInitViewCommand::SYSTEM_FONT,
                                          PictureAhead::take(PhysicsInitViewCommand::SYSTEM_FONT_PAGE),
                                          *descriptor);
  } else {
    Printer::print("start-up", "the built-in SYSTEM_FONT is missing");
  }
  auto format = platform::ui::TextFormat::create(PhysicsInitViewCommand::SYSTEM_FONT,
                                                 PhysicsInitViewCommand::kDefaultTextSize);
  // `format` is captured by value because the factory outlives this function; the renderers it
  // makes are all given that one format. The cast makes the lambda return the base pointer type.
  platform::ui::TextRenderer::setDefaultFactory([format] {
    auto renderer = platform::ui::TextFieldTextRenderer::create();
    renderer->setTextFormat(format);
    return std::static_pointer_cast<platform::ui::TextRenderer>(renderer);
  });
}

// Every callout of the program: a nine-slice bubble of "callout_body" with
// the four arrows of textureAtlas1, each 4 units into the bubble; it closes
// (and is disposed) when a touch begins outside it, its content survives.
void registerCalloutFactory() {
  // The lambda runs when a callout is made, not here, so the textures of "textureAtlas1" are
  // looked up at that time and need not be available during registration.
  platform::ui::Callout::setCalloutFactory([] {
    auto& resources = RManager::getInstance();
    auto texture = [&resources](const char* name) { return resources.getTexture("textureAtlas1", name); };
    platform::ui::CalloutParams params;
    // The grid {20, 20, 86, 86} puts the stretchable centre from 20 to 106 on both axes; what lies
    // outside it, such as the 20 units at the left and top, is border.
    params.backgroundSkin = platform::ui::Skins::scale9(platform::ui::Scale9Textures::create(
        texture("callout_body"), platform::display::Rectangle{PhysicsInitViewCommand::kCalloutGrid[0],
                                                              PhysicsInitViewCommand::kCalloutGrid[1],
                                                              PhysicsInitViewCommand::kCalloutGrid[2],
                                                              PhysicsInitViewCommand::kCalloutGrid[3]}));
    params.leftArrowSkin = platform::ui::Skins::image(texture("callout_left"));
    params.rightArrowSkin = platform::ui::Skins::image(texture("callout_right"));
    params.topArrowSkin = platform::ui::Skins::image(texture("callout_top"));
    params.bottomArrowSkin = platform::ui::Skins::image(texture("callout_bottom"));
    params.leftArrowGap = params.rightArrowGap = params.topArrowGap = params.bottomArrowGap =
        PhysicsInitViewCommand::kCalloutArrowGap;
    params.closeOnTouchBeganOutside = true;
    params.disposeContent = false;
    return platform::ui::Callout::create(params);
  });
}
}  // namespace

// Replaces the whole list, so a second call drops the entries of the first. A call made after
// execute has run registers nothing by itself.
void PhysicsInitViewCommand::setPhoneMediators(std::vector<PhoneMediator> mediators) {
  phoneMediators() = std::move(mediators);
}

void PhysicsInitViewCommand::execute(const platform::mvc::Notification& /*note*/) {
  // The sharing and analytics mediators exist on "android" and "ISO" only,
  // before the header's, which finds the sharing one when it registers.
  if (OS::isMobile()) {
    // make() is called only here, so on other platforms none of these mediators is even
    // constructed.
    for (const auto& m : phoneMediators()) {
      StartUpJournal::note("mediator", m.name);
      facade().registerMediator(m.make());
    }
  }

  // The locked pointer keeps the root alive for the rest of this method, while PhysicsFacade
  // itself holds it only weakly.
  auto gpuMain = PhysicsFacade::getInstance().gpuMain.lock();
  if (!gpuMain) {
    Printer::print("start-up", "START_UP came without the GPU root");
    return;
  }
  // The result is dropped on purpose: the call is made so that the skin configuration exists
  // before the fonts and mediators are set up.
  SkinConfig::getInstance();
  registerFonts();
  registerCalloutFactory();

  // The popup, header and eye-menu mediators follow the root's, in that
  // order.
  StartUpJournal::note("mediator", GpuMainMediator::NAME);
  facade().registerMediator(std::make_shared<GpuMainMediator>(gpuMain));
  StartUpJournal::note("mediator", PopupViewMediator::NAME);
  facade().registerMediator(std::make_shared<PopupViewMediator>());
  StartUpJournal::note("mediator", HeaderMediator::NAME);
  // `headerView` is read after the root's mediator has registered. The cast gives an empty pointer
  // when it is not a HeaderView, and the mediator is then constructed with that.
  facade().registerMediator(
      std::make_shared<HeaderMediator>(std::dynamic_pointer_cast<HeaderView>(gpuMain->headerView)));
  StartUpJournal::note("mediator", EyeAlertMediator::NAME);
  facade().registerMediator(std::make_shared<EyeAlertMediator>());
}

}  // namespace physics
