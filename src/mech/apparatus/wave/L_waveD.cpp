/*
 * Assembles a button and a rope into one row and links them through a single tap callback. The
 * rope's own running state decides what a tap does, so no second flag has to be kept in step.
 * Attaching and releasing are paired by attached_, and may be repeated as the row enters and
 * leaves the stage.
 */
#include "mech/apparatus/wave/L_waveD.h"

#include "mech/util/ControlsViewUtil.h"
#include "physics/model/Locale.h"
#include "platform/ui/Utf8.h"

namespace mech {

namespace ui = platform::ui;

std::shared_ptr<L_waveD> L_waveD::create(std::uint32_t colour, int mode) {
  auto row = std::shared_ptr<L_waveD>(new L_waveD());
  auto& locale = physics::Locale::getInstance();
  const std::string play = locale.getProperty("wave_play");
  // Two characters are spread over the button; a longer caption is not.
  const bool spread = ui::utf8::decode(play).size() <= 2;
  row->playbtn_ = ControlsViewUtil::simpleButton(
      play, 30, [spread](ui::ButtonParams& p) { p.labelOffsetX = spread ? 10 : 0; },
      [spread](ui::TextFormat& f) { f.setLetterSpacing(spread ? 20 : 0); });
  row->playbtn_->setName("button_playbtn");
  row->playbtn_->validate();
  row->line_ = LineChange::create(colour);
  row->line_->initLine(mode);
  // Placed by the button's size as measured now, before it is moved.
  row->line_->setX(row->playbtn_->width() + 50);
  row->line_->setY(row->playbtn_->height() / 2);
  row->playbtn_->setX(-100);
  row->playbtn_->setY(-26);
  row->addChild(row->line_);
  row->addChild(row->playbtn_);
  // The callback is stored in the row itself, so a shared pointer here would keep the row alive
  // for ever.
  std::weak_ptr<L_waveD> weak = row;
  row->onTap_ = EventUtil::callback([weak](platform::display::TouchEvent&) {
    if (auto self = weak.lock()) self->toggle();
  });
  row->attach();
  return row;
}

// The caption names what the next tap will do, not the present state.
void L_waveD::toggle() {
  auto& locale = physics::Locale::getInstance();
  if (line_->running()) {
    line_->stop();
    playbtn_->setLabel(locale.getProperty("wave_play"));
  } else {
    line_->start();
    playbtn_->setLabel(locale.getProperty("wave_pause"));
  }
}

void L_waveD::attach() {
  if (attached_) return;
  attached_ = true;
  EventUtil::addClickTouchEvent(playbtn_, onTap_);
}

void L_waveD::release() {
  // Stops the rope even when no tap handler is attached.
  line_->stop();
  if (!attached_) return;
  attached_ = false;
  EventUtil::removeClickTouchEvent(playbtn_, onTap_);
}

}  // namespace mech
