/*
 * Shows the tape's commands as items that swap their text at every tap, and reports each tap as an
 * event. Command strings identify an action and travel in the event, while the text on screen is
 * looked up by language through keyOf(). refreshText() sizes a label for both of its texts, and
 * layout() places labels, dividers and background from those widths. An item's index carries
 * meaning: item 0 drives statelabel(), and item 2 is the one hidden in the layout of two.
 */
#include "mech/apparatus/tickerTimer/PaperMenu.h"

#include <algorithm>

#include "mech/event/TickerTimerEvent.h"
#include "mech/apparatus/tickerTimer/HpaperTicker.h"
#include "physics/manager/RManager.h"
#include "physics/model/Locale.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

namespace {

constexpr double kItemW = 90, kItemH = 40, kBgW3 = 380, kBgW2 = 250, kBgH = 80, kFenH = 40;

// Compares contents, not pointers; whatever matches none of the five gets the displacement text.
const char* keyOf(const std::string& command) {
  if (command == PaperMenu::HIDE) return "tape_hide";
  if (command == PaperMenu::SHOW) return "tape_show";
  if (command == PaperMenu::ZOOM) return "tape_zoom";
  if (command == PaperMenu::RESTORE) return "tape_restore";
  if (command == PaperMenu::SPEED) return "tape_speed";
  return "tape_displacement";
}

}  // namespace

std::shared_ptr<PaperMenu> PaperMenu::create() { return std::shared_ptr<PaperMenu>(new PaperMenu()); }

PaperMenu::PaperMenu() {
  auto& res = physics::RManager::getInstance();
  auto image = [&](const char* name, double w, double h, double pivotX, double pivotY) {
    auto i = res.getImage(HpaperTicker::kAtlas, name);
    i->setWidth(w);
    i->setHeight(h);
    i->setX(-pivotX);
    i->setY(-pivotY);
    addChild(i);
    return i;
  };
  // The backgrounds are added before the labels so that they lie behind them.
  bg3_ = image("menu", kBgW3, kBgH, kBgW3 / 2, kBgH);
  bg2_ = image("menu2", kBgW2, kBgH, kBgW2 / 2, kBgH);
  fen1_ = image("fen", 2, kFenH, 0, 0);
  fen2_ = image("fen", 2, kFenH, 0, 0);
  items_[0].commands = {HIDE, SHOW};
  items_[1].commands = {ZOOM, RESTORE};
  items_[2].commands = {SPEED, DISPLACEMENT};
  for (int i = 0; i < 3; ++i) {
    auto& item = items_[std::size_t(i)];
    item.label = display::TextField::create(kItemW, kItemH);
    item.label->setFontName("Arial");
    item.label->setFontSize(30);
    item.label->setColor(0xFFFFFF);
    item.label->setHAlign("center");
    addChild(item.label);
    refreshText(item);
    item.label->addEventListener(display::TouchEvent::TOUCH, [this, i](display::Event& e) {
      auto* te = dynamic_cast<display::TouchEvent*>(&e);
      if (te && te->getTouch(*items_[std::size_t(i)].label, display::TouchPhase::Ended)) tapItem(i);
    });
  }
  layout(false);
}

void PaperMenu::refreshText(Item& item) {
  item.label->setText(physics::Locale::getInstance().getProperty(keyOf(item.commands[std::size_t(item.shown)])));
  // Wide enough for the longer of its two texts, in either language.
  double w = kItemW;
  // Measuring both commands keeps the width the same across a swap, so tapItem() need not call
  // layout() again.
  for (const char* c : item.commands) {
    auto probe = display::TextField::create(1000, kItemH, physics::Locale::getInstance().getProperty(keyOf(c)));
    probe->setFontName("Arial");
    probe->setFontSize(30);
    w = std::max(w, probe->textBounds().width + 10);
  }
  item.label->setWidth(w);
}

// The command is taken before the swap, so the event carries what the user saw. The swap comes
// before the dispatch, so a listener finds the menu in its new state: the first tap on item 0
// sends HIDE, and by then the item shows SHOW.
void PaperMenu::tapItem(int item) {
  if (item < 0 || item > 2) return;
  auto& it = items_[std::size_t(item)];
  const std::string command = it.commands[std::size_t(it.shown)];
  it.shown = 1 - it.shown;
  refreshText(it);
  if (item == 0) statelabel_ = command;
  TickerTimerEvent e(TickerTimerEvent::TICKER_PAPER_MENU_CHANGE, false, command);
  dispatchEvent(e);
}

void PaperMenu::layout(bool two) {
  bg3_->setVisible(!two);
  bg2_->setVisible(two);
  items_[2].label->setVisible(!two);
  fen2_->setVisible(!two);
  const double y = -kItemH - 20;
  for (auto& it : items_) it.label->setY(y);
  fen1_->setY(-kFenH - 13);
  fen2_->setY(-kFenH - 13);
  if (two) {
    // Labels of 90 need 90 + 90 + 60 = 240, so the background keeps its 250; longer texts widen it
    // about the centre.
    const double bg = std::max(kBgW2, items_[0].label->width() + items_[1].label->width() + 60);
    bg2_->setWidth(bg);
    bg2_->setX(-bg / 2);
    items_[0].label->setX(-items_[0].label->width() - 15);
    items_[1].label->setX(15);
    fen1_->setX(0);
    return;
  }
  const double w0 = items_[0].label->width(), w1 = items_[1].label->width(), w2 = items_[2].label->width();
  // With three labels of 90 the sum is 346 and the width stays 380: x0 is -175, the labels start
  // at -175, -62 and 51, and the dividers stand at -74 and 39.
  const double bg = std::max(kBgW3, w0 + w1 + w2 + 2 * 23 + 30);
  bg3_->setWidth(bg);
  bg3_->setX(-bg / 2);
  const double x0 = -bg / 2 + 15;
  items_[0].label->setX(x0);
  items_[1].label->setX(x0 + w0 + 23);
  items_[2].label->setX(x0 + w0 + 23 + w1 + 23);
  fen1_->setX(x0 + w0 + 11);
  fen2_->setX(x0 + w0 + 23 + w1 + 11);
}

}  // namespace mech
