/*
 * Shows a scrolling list of physical quantities for one category and, beside it, a second list of
 * units for a quantity that has several. The build method makes the entry buttons from the static
 * table; a tap goes to onEntry, which either reports the choice at once or has initSec fill the
 * unit list, whose buttons report in turn. Both paths end in report, which sends one event with
 * the label, unit and symbol. The scrolled_ mark is shared by the touch, scroll and entry handlers
 * so that a drag over the list does not count as a tap.
 */
#include "mech/apparatus/dataTable/FormTitles.h"

#include <cmath>
#include <map>

#include "physics/model/Locale.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/core/Value.h"
#include "platform/display/Canvas.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::Event;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr std::uint32_t kPressedGrey = 0xEAEAEA;
constexpr std::uint32_t kEntrySeparator = 0xDADADA;
constexpr std::uint32_t kUnitLine = 0xB8B8B8;
constexpr double kUnitOutline = 1.5;
constexpr double kUnitCorner = 10;
// The pointer on the unit list's left edge: half its height and its reach.
constexpr double kPointerHalf = 7, kPointerReach = 10;
// The unit list stands this far right of the background.
constexpr double kUnitGap = 10;
// The list's scroll area: inset from the top, and height less than the background's.
constexpr double kScrollTop = 15, kScrollShrink = 20;

using Entry = FormTitles::Entry;

// Quantities by category id, each with its name, symbol and units. The number of units steers the
// picker: more than one gives the entry a chevron and a unit list, otherwise a tap reports
// directly. Each list starts with a blank entry whose only unit is an empty string, so choosing it
// reports three empty texts.
const std::map<int, std::vector<Entry>>& lists() {
  static const std::map<int, std::vector<Entry>> table{
      {5,
       {
           {"", "", {""}},
           {"长度", "L", {"km", "m", "cm", "mm", "dm", "um", "nm"}},
           {"体积", "V", {"m³", "dm³", "cm³", "L", "mL"}},
           {"质量", "m", {"T", "kg", "g", "mg", "ug"}},
           {"时间", "t", {"s", "ms"}},
           {"速度", "V", {"m/s", "km/h", "cm/s"}},
           {"加速度", "a", {"m/s²"}},
           {"力", "F", {"N"}},
           {"功率", "P", {"w"}},
           {"能量", "E", {"J"}},
           {"动量", "I", {"N·s", "kg·m/s"}},
           {"功", "W", {"J"}},
           {"密度", "ρ", {"g/cm³", "kg/m³"}},
       }},
      {1,
       {
           {"", "", {""}},
           {"电流", "I", {"A", "mA", "uA"}},
           {"电压", "U", {"kV", "V", "mV"}},
           {"电阻", "R", {"kΩ", "Ω"}},
           {"电功率", "P", {"kw", "w"}},
           {"功", "W", {"kJ", "J", "kwh"}},
           {"焦耳热", "Q", {"kJ", "J", "kwh"}},
           {"电容", "C", {"F", "mF", "uF", "nF", "pF"}},
           {"电荷量", "q", {"c"}},
           {"横截面积", "s", {"m³", "dm³", "cm³"}},
           {"长度", "L", {"m", "cm", "mm"}},
           {"电阻率", "ρ", {"Ωm"}},
       }},
      {2,
       {
           {"", "", {""}},
           {"入射角", "i", {"°"}},
           {"反射角", "r", {"°"}},
           {"折射角", "y", {"°"}},
           {"折射率", "n", {""}},
           {"物距", "u", {"m", "cm"}},
           {"像距", "v", {"m", "cm"}},
           {"焦距", "f", {"m", "cm"}},
       }},
      {4,
       {
           {"", "", {""}},
           {"温度", "t", {"℃", "k"}},
           {"时间", "t", {"min", "s"}},
           {"比热容", "c", {"J/kg℃"}},
           {"热值", "q", {"J/kg"}},
       }},
      {6,
       {
           {"", "", {""}},
           {"磁通量φ", "φ", {"wb"}},
           {"电场强度", "E", {"N/c"}},
           {"磁场强度", "B", {"T"}},
           {"电感", "L", {"H", "mh"}},
           {"安培力", "F", {"N"}},
           {"洛伦兹力", "F", {"N"}},
           {"偏转半径", "r", {"m"}},
       }},
  };
  return table;
}

// The language key of each quantity's name; the names above are the
// records' (a header cell keeps what the picker gave it).
const std::map<std::string, std::string>& nameKeys() {
  static const std::map<std::string, std::string> keys{
      {"长度", "form_q_length"},
      {"体积", "form_q_volume"},
      {"质量", "form_q_mass"},
      {"时间", "form_q_time"},
      {"速度", "form_q_speed"},
      {"加速度", "form_q_acceleration"},
      {"力", "form_q_force"},
      {"功率", "form_q_power"},
      {"能量", "form_q_energy"},
      {"动量", "form_q_momentum"},
      {"功", "form_q_work"},
      {"密度", "form_q_density"},
      {"电流", "form_q_current"},
      {"电压", "form_q_voltage"},
      {"电阻", "form_q_resistance"},
      {"电功率", "form_q_electric_power"},
      {"焦耳热", "form_q_joule_heat"},
      {"电容", "form_q_capacitance"},
      {"电荷量", "form_q_charge"},
      {"横截面积", "form_q_cross_section"},
      {"电阻率", "form_q_resistivity"},
      {"入射角", "form_q_incidence"},
      {"反射角", "form_q_reflection"},
      {"折射角", "form_q_refraction"},
      {"折射率", "form_q_refractive_index"},
      {"物距", "form_q_object_distance"},
      {"像距", "form_q_image_distance"},
      {"焦距", "form_q_focal_length"},
      {"温度", "form_q_temperature"},
      {"比热容", "form_q_specific_heat"},
      {"热值", "form_q_heat_value"},
      {"磁通量φ", "form_q_magnetic_flux"},
      {"电场强度", "form_q_electric_field"},
      {"磁场强度", "form_q_magnetic_field"},
      {"电感", "form_q_inductance"},
      {"安培力", "form_q_ampere_force"},
      {"洛伦兹力", "form_q_lorentz_force"},
      {"偏转半径", "form_q_deflection_radius"},
  };
  return keys;
}

// The name shown for a quantity in the program's language.
std::string shownName(const std::string& name) {
  // A name without a key is shown as it stands, so a quantity added to the lists alone still
  // appears, but untranslated.
  auto it = nameKeys().find(name);
  if (it == nameKeys().end()) return name;
  std::string text = physics::Locale::getInstance().getProperty(it->second);
  // An empty text, or the key handed back unchanged, counts as no translation and falls back to
  // the record's name.
  return text.empty() || text == it->second ? name : text;
}

// "长度L" in Chinese; "Length L" where the name ends in a Latin letter.
std::string entryLabel(const std::string& name, const std::string& symbol) {
  if (name.empty() || symbol.empty()) return name + symbol;
  // In UTF-8 every byte of a multi-byte character is 0x80 or above, so the last byte alone tells
  // whether the name ends in ASCII. The cast matters where char is signed: such bytes would be
  // negative there and pass the test as well.
  const unsigned char last = static_cast<unsigned char>(name.back());
  return last < 0x80 ? name + " " + symbol : name + symbol;
}

// An entry button of the given width: transparent when up, light grey while pressed.
std::shared_ptr<FTitle> entryButton(double width, const std::string& label) {
  auto up = platform::display::Quad::create(width, FormTitles::kRowHeight);
  up->setAlpha(0);
  auto down = platform::display::Quad::create(width, FormTitles::kRowHeight, kPressedGrey);
  auto button = FTitle::create(up, label, down);
  button->setWidth(width);
  button->setHeight(FormTitles::kRowHeight);
  return button;
}

}  // namespace

// An unknown category yields a static empty list, so the returned reference stays valid and the
// picker is built without entries.
const std::vector<Entry>& FormTitles::titlesFor(int cateid) {
  static const std::vector<Entry> none;
  auto it = lists().find(cateid);
  return it == lists().end() ? none : it->second;
}

std::shared_ptr<FormTitles> FormTitles::create(std::shared_ptr<platform::display::DisplayObject> background,
                                               int cateid) {
  auto picker = std::shared_ptr<FormTitles>(new FormTitles());
  picker->build(std::move(background), cateid);
  return picker;
}

bool FormTitles::hasChevron(std::size_t index) const { return index < chevrons_.size() && chevrons_[index]; }

void FormTitles::build(std::shared_ptr<platform::display::DisplayObject> background, int cateid) {
  const auto& list = titlesFor(cateid);
  double height = 0;
  if (background) {
    width_ = background->width();
    height = background->height();
    addChild(background);
  }
  // The pivot is the top centre, so the picker hangs below the point where it is put.
  setPivotX(width_ / 2);
  setPivotY(0);

  scroller_ = platform::ui::ScrollContainer::create();
  scroller_->setWidth(width_);
  // A background 320 high gives a scroll area of 300, from 15 down to 315. The lower bound keeps
  // the height from going negative when the background is missing or lower than 20.
  scroller_->setHeight(std::max(0.0, height - kScrollShrink));
  scroller_->setY(kScrollTop);
  addChild(scroller_);
  content_ = platform::display::Sprite::create();
  auto lines = platform::display::Canvas::create();
  lines->setTouchable(false);
  scroller_->addItem(content_);

  auto& g = lines->graphics();
  // Buttons and chevron flags are pushed once per entry, so the same index addresses the record,
  // entries_ and chevrons_. The index handed to onEntry later places the unit list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Entry& e = list[i];
    const double top = kRowHeight * double(i);
    const std::string name = shownName(e.text);
    auto button = entryButton(width_, entryLabel(name, e.etext));
    button->setY(top);
    // The button carries the translated name, so the label reported later is in the program's
    // language, not the table's own text.
    button->title = name;
    button->etext = e.etext;
    button->unit = e.unit;
    FTitle* raw = button.get();
    button->addEventListener(Event::TRIGGERED, [this, raw, i](Event&) { onEntry(*raw, i); });
    content_->addChild(button);
    entries_.push_back(button);
    if (i >= 1) {
      g.lineStyle(1, kEntrySeparator);
      g.moveTo(0, top);
      g.lineTo(width_, top);
    }
    const bool chevron = e.unit.size() > 1;
    chevrons_.push_back(chevron);
    if (chevron) {
      g.lineStyle(2, 0x000000);
      g.moveTo(width_ - 20, top + 20);
      g.lineTo(width_ - 13, top + 25);
      g.lineTo(width_ - 20, top + 30);
    }
  }
  // Separators and chevrons above the buttons, so a pressed entry's grey
  // does not hide them.
  content_->addChild(lines);

  // The unit list is a child of the picker and not of the scroller, so it does not move with the
  // entries. That is why initSec has to take the scroll position into account.
  unitList_ = platform::display::Sprite::create();
  unitList_->setX(width_ + kUnitGap);
  unitList_->setVisible(false);
  addChild(unitList_);

  scroller_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    if (te->getTouch(*scroller_, TouchPhase::Began)) {
      // The position at touch down is the reference for the slop test in the scroll handler; a new
      // touch also drops any mark left from the previous one.
      touchStartScroll_ = scroller_->verticalScrollPosition();
      touchDown_ = true;
      scrolled_ = false;
    }
    if (te->getTouch(*scroller_, TouchPhase::Ended)) {
      touchDown_ = false;
      // The entry under the finger hears the end first; the mark must
      // outlast that, so it is cleared one tick later.
      auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>();
      // Without a timer queue the mark stays until onEntry uses it up or the next touch begins.
      if (timers) {
        // The callback holds the picker weakly, so a pending timer neither keeps it alive nor
        // touches it once it is gone. The call to shared_from_this needs a picker owned by a
        // shared_ptr, which create provides.
        std::weak_ptr<FormTitles> weak = std::static_pointer_cast<FormTitles>(shared_from_this());
        timers->setTimeout(
            1,
            [weak] {
              if (auto self = weak.lock()) self->scrolled_ = false;
            },
            weak);
      }
    }
  });
  scroller_->addEventListener(platform::ui::ScrollContainer::SCROLL, [this](Event&) {
    // Only movement while the finger is down counts, so a list that glides on after release sets
    // no mark. Once the mark is set, further scroll events of the same drag have nothing to add.
    if (!touchDown_ || scrolled_) return;
    if (std::abs(scroller_->verticalScrollPosition() - touchStartScroll_) > kScrollSlop) {
      scrolled_ = true;
      // The unit list was placed for the old scroll position and its pointer would no longer meet
      // its entry.
      unitList_->setVisible(false);
    }
  });
}

void FormTitles::onEntry(FTitle& entry, std::size_t index) {
  // The trigger that ends a drag is swallowed, and the mark is used up with it, so the next tap
  // works even before the timer has run.
  if (scrolled_) {
    scrolled_ = false;
    return;
  }
  // Force has the single unit "N" and is reported at once, while length with its seven units opens
  // the unit list. An entry with no units at all reports an empty unit.
  if (entry.unit.size() <= 1) {
    unitList_->setVisible(false);
    report(entry.title, entry.unit.empty() ? std::string() : entry.unit.front(), entry.etext);
    return;
  }
  initSec(entry, index);
  unitList_->setVisible(true);
}

// Rebuilds the unit list from scratch for the tapped entry: the backdrop with its pointer and
// lines first, then one button per unit on top, and last the vertical position. It leaves the
// visibility to onEntry.
void FormTitles::initSec(const FTitle& entry, std::size_t index) {
  // The old buttons leave the display list and unitButtons_ together, so the vector matches what
  // is shown.
  unitList_->removeChildren(0, -1, true);
  unitButtons_.clear();
  const double listHeight = kRowHeight * double(entry.unit.size());

  auto back = platform::display::Canvas::create();
  auto& g = back->graphics();
  g.lineStyle(kUnitOutline, kUnitLine);
  g.beginFill(0xFFFFFF);
  g.drawRoundRect(0, 0, width_, listHeight, 2 * kUnitCorner);
  g.endFill();
  // The pointer towards the chosen entry, white over the outline.
  g.lineStyle(0);
  g.beginFill(0xFFFFFF);
  g.drawPolygon({{0, listHeight / 2 - kPointerHalf},
                 {-kPointerReach, listHeight / 2},
                 {0, listHeight / 2 + kPointerHalf}});
  g.endFill();
  g.lineStyle(1, kUnitLine);
  // Starts at 1 because lines go only between rows: seven units give six lines.
  for (std::size_t j = 1; j < entry.unit.size(); ++j) {
    g.moveTo(0, kRowHeight * double(j));
    g.lineTo(width_, kRowHeight * double(j));
  }
  unitList_->addChild(back);

  for (std::size_t j = 0; j < entry.unit.size(); ++j) {
    auto button = entryButton(width_, entry.unit[j]);
    button->setY(kRowHeight * double(j));
    button->title = entry.title;
    button->etext = entry.etext;
    // Each button holds exactly its own unit, which is what lets the handler below take front()
    // without a check.
    button->unit = {entry.unit[j]};
    FTitle* raw = button.get();
    button->addEventListener(Event::TRIGGERED, [this, raw](Event&) {
      unitList_->setVisible(false);
      report(raw->title, raw->unit.front(), raw->etext);
    });
    unitList_->addChild(button);
    unitButtons_.push_back(button);
  }
  // The entry's middle in the picker's coordinates: the scroll area's top, plus the rows above it,
  // less the distance scrolled, plus half a row.
  const double entryMiddle =
      kScrollTop + kRowHeight * double(index) - scroller_->verticalScrollPosition() + kRowHeight / 2;
  // Centres the list on the entry, so the pointer at half its height meets it. Unscrolled, entry 1
  // with seven units has its middle at 15 plus 1.5 rows, and the list starts 3.5 rows higher, at
  // 15 minus 2 rows.
  unitList_->setY(entryMiddle - listHeight / 2);
}

// Listeners read the choice by the keys "label", "unit" and "etext", which are set even when the
// texts are empty.
void FormTitles::report(const std::string& label, const std::string& unit, const std::string& etext) {
  platform::core::Value data = platform::core::Value::object();
  data["label"] = label;
  data["unit"] = unit;
  data["etext"] = etext;
  dispatchEventWith(BUTTON_TRIGGERED, false, data);
}

}  // namespace mech
