// The numeric panel on a bench: the preset strip starts at the current
// preset, settling on a preset assigns it with one undo snapshot, OK keeps a
// value whose input holds no number, the page survives closing and
// reopening, another apparatus gets a fresh strip, the label rewrite, the
// input rule, and a headless picture of the panel in its three looks.
#include <cmath>

#include "../bench_ops/BenchOpsFixture.h"
#include "ClassTable.h"
#include "assets/EmbeddedAssets.h"
#include "physics/ShellFixture.h"
#include "physics/base/QxLabel.h"
#include "physics/interfaces/INumericalApparatus.h"
#include "physics/manager/RManagerImpl.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/BodyMediator.h"
#include "physics/utils/LoopDrag.h"
#include "physics/view/property/PropertySet.h"
#include "physics/view/property/StringicStepper.h"
#include "platform/display/Juggler.h"
#include "support/HeadlessApp.h"

namespace bench_ops_test {
namespace {

using physics::AppStr;
using physics::BodyMediator;
using physics::EquipmentShell;
using physics::PropertySet;
using platform::core::Body;

// One list entry in the shape the panel reads. The data is an array even for a single value, and
// its order follows the label: "3V,0.5A" goes with {3, 0.5}.
Value preset(const std::string& label, std::initializer_list<double> values) {
  Value item = Value::object();
  item["label"] = label;
  Value data = Value::array();
  for (double v : values) data.push(v);
  item["data"] = data;
  return item;
}

// [p0, p1, p2, p3, 2]: p2 is in force and has two values.
Value fourPresets() {
  return Value::array(
      {preset("1Ω", {1}), preset("10Ω", {10}), preset("3V,0.5A", {3, 0.5}), preset("20Ω", {20}), 2});
}

// An apparatus with preset values: it notes what it is given.
class Dial : public experimentalApparatus::EABase, public physics::INumericalApparatus {
 public:
  // The constructor is private, so make_shared can't reach it and the object is created with new.
  // The quad gives the apparatus a size, which the picture test needs to place a panel below it.
  static std::shared_ptr<Dial> make(Value list) {
    auto d = std::shared_ptr<Dial>(new Dial());
    d->list = std::move(list);
    d->addChild(platform::display::Quad::create(100, 100, 0x3FA7A3));
    return d;
  }
  std::string qualifiedClassName() const override { return "cn.com.mirelo.test::Dial"; }
  std::optional<Value> numerical() const override { return list; }
  // Replaces the whole list, so a test can read an edited preset straight from the list field.
  void setNumerical(const Value& l) override { list = l; }
  // Only records the values and leaves the list alone. Tests can therefore tell "assigned nothing"
  // from "assigned the same preset again".
  void deassignData(const Value& values) override { assigned.push_back(values); }
  bool isDamage() const override { return damaged; }
  void repairE() override { damaged = false; }
  std::shared_ptr<platform::display::DisplayObject> tisi() const override { return hint; }

  Value list;
  // Null unless a test sets it. It works apart from damaged, so the two ways of bringing up the
  // repair label can be tested separately.
  std::shared_ptr<platform::display::DisplayObject> hint;
  std::vector<Value> assigned;
  bool damaged = false;

 private:
  Dial() = default;
};

// Label texts in strip order, which starts at the preset in force and not at item 0 of the list.
std::vector<std::string> texts(const physics::StringicStepper& stepper) {
  std::vector<std::string> out;
  for (auto& l : stepper.labels()) out.push_back(l->text());
  return out;
}

// Tests drive the panel instance that the mediator itself opens, so notifications, taps and direct
// calls all act on the same object.
class PropertySetTest : public BenchOpsFixture {
 protected:
  void SetUp() override {
    BenchOpsFixture::SetUp();
    PropertySet::playSound() = [](const std::string& name) { sounds.push_back(name); };
    // Has to come before the mediator is asked for the panel, which it finds through its
    // registered class.
    physics::registerCreatableClasses();
    mediator = std::make_shared<BodyMediator>(bench);
    physics::PhysicsFacade::getInstance().registerMediator(mediator);
    panel = std::dynamic_pointer_cast<PropertySet>(
        mediator->getCustomPropertySet(BodyMediator::ELEC_PROPERTY_SET));
    ASSERT_TRUE(panel) << "the numeric panel stands under ELEC_PROPERTY_SET";
  }
  std::shared_ptr<EquipmentShell> put(const std::shared_ptr<Dial>& dial, double x = 600, double y = 700) {
    auto shell = physics::BenchScene::addEquipmentShell(*bench, dial, {});
    shell->setX(x);
    shell->setY(y);
    return shell;
  }
  // The double tap's request, then the panel's delayed arrival.
  void show(const std::shared_ptr<EquipmentShell>& shell) {
    // The notification already binds the panel to the shell and sets its page; the tick only
    // brings it onto the bench. The reopening test relies on this split.
    physics::PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_PROPERTYSET, Body(shell));
    tick(BodyMediator::kPanelDelayMs);
  }
  // Takes seconds and moves the tweens, whereas tick takes milliseconds and runs the delayed
  // calls. Mixing them up leaves an animation or a delay unfinished.
  void frames(double seconds) { platform::display::Juggler::instance().advanceTime(seconds); }
  // A finger swipe across the stepper's window, `dx` units from its middle.
  void swipe(double dx) {
    // The start point is converted to global coordinates because the drag is given in them. The
    // path has seven points: with dx = -120 each step moves 20 units to the left. The frames at
    // the end outlast the snap, since a preset is assigned only once the strip has settled.
    auto middle = panel->stepper()->hitArea()->localToGlobal(
        {physics::StringicStepper::kWidth / 2, physics::StringicStepper::kHeight / 2});
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i <= 6; ++i) path.push_back({middle.x + dx * i / 6, middle.y});
    drag(path);
    frames(physics::LoopDrag::kSnapSeconds + 0.1);
  }
  // A running total since set-up, so tests compare it with a value taken just before the step they
  // check.
  std::size_t snapshots() const { return recorder->count(AppStr::UNDO_RESTORE_COMMAND); }

  std::shared_ptr<BodyMediator> mediator;
  std::shared_ptr<PropertySet> panel;
};

TEST_F(PropertySetTest, TheStripStartsAtThePresetInForceAndFillsTheInputsFromIt) {
  auto dial = Dial::make(fourPresets());
  auto shell = put(dial);
  show(shell);
  EXPECT_EQ(panel->parent(), bench.get());
  EXPECT_EQ(panel->currentEquipmentShell(), shell);
  const auto& stepper = *panel->stepper();
  // The list is rotated to start at index 2, giving items 2, 3, 0, 1.
  EXPECT_EQ(texts(stepper), (std::vector<std::string>{"3V,0.5A", "20Ω", "1Ω", "10Ω"}));
  EXPECT_EQ(stepper.currentLabel(), stepper.labels().front());
  EXPECT_EQ(stepper.litDot(), 0);
  // Each label carries its index in the original list: the second place in the strip holds item 3.
  // Edits need this to find the right entry.
  EXPECT_EQ(stepper.labels()[1]->attached["index"].toInt(), 3);
  // The binding fills the inputs from p2 (the bench then puts back what the
  // panel showed last for this shell: nothing yet).
  panel->setCurrentEquipmentShell(shell);
  EXPECT_TRUE(panel->textInput2->visible());
  EXPECT_EQ(panel->textInput1->text(), "3");
  EXPECT_EQ(panel->textInput2->text(), "0.5");
  EXPECT_EQ(panel->unitLabel1()->text(), "V");
  EXPECT_EQ(panel->unitLabel2()->text(), "A");
  EXPECT_FALSE(panel->repairLabel()->visible());
  EXPECT_TRUE(dial->assigned.empty()) << "opening assigns nothing";
}

TEST_F(PropertySetTest, SettlingOnAnotherPresetAssignsItWithOneSnapshot) {
  auto dial = Dial::make(fourPresets());
  auto shell = put(dial);
  show(shell);
  // Taken once the panel is open, so that only the snapshots of the swipe and the arrow are
  // counted.
  const std::size_t before = snapshots();

  swipe(-120);  // the following preset comes in from the right
  const auto& stepper = *panel->stepper();
  ASSERT_EQ(stepper.currentLabel(), stepper.labels()[1]);
  EXPECT_DOUBLE_EQ(stepper.currentLabel()->x(), 0);
  EXPECT_EQ(stepper.litDot(), 1);
  // The strip moves from item 2 to item 3, the 20Ω preset. Its values reach the apparatus once,
  // and the shell keeps them as well.
  ASSERT_EQ(dial->assigned.size(), 1u);
  EXPECT_EQ(dial->assigned.back(), Value::array({20.0}));
  EXPECT_EQ(shell->deassignData(), Value::array({20.0}));
  EXPECT_EQ(snapshots(), before + 1);
  EXPECT_EQ(panel->parent(), bench.get()) << "touches on the panel keep it open";
  EXPECT_FALSE(panel->textInput2->visible()) << "a one-value preset shows one input";

  // The right arrow steps back to the preceding preset, wrapping from the first.
  platform::display::Event triggered(platform::display::Event::TRIGGERED);
  // From place 1 the two steps go to place 0 and then wrap to place 3, where 10Ω stands. No frames
  // run between them, so the strip settles only at the end and the preset passed on the way adds
  // no snapshot.
  panel->rightArrow()->dispatchEvent(triggered);
  panel->rightArrow()->dispatchEvent(triggered);
  frames(0.5);
  EXPECT_EQ(stepper.currentLabel(), stepper.labels()[3]);
  EXPECT_EQ(dial->assigned.back(), Value::array({10.0}));
  EXPECT_EQ(snapshots(), before + 2) << "two quick steps settle once";
}

TEST_F(PropertySetTest, OkRewritesThePresetAndKeepsAValueWhoseInputHoldsNoNumber) {
  // Both texts lack a digit, so neither may replace the old value or turn into 0 or NaN.
  for (const char* empty : {"", "."}) {
    SCOPED_TRACE(std::string("first input \"") + empty + "\"");
    // Each round has its own apparatus and shell, because ok() rewrites the preset list and would
    // spoil the second round.
    auto dial = Dial::make(fourPresets());
    auto shell = put(dial);
    show(shell);
    panel->edit();
    // Going to the edit page stores the shown texts on the shell, which is how they come back when
    // the panel is reopened.
    EXPECT_EQ(shell->propertySetData["textInput1Text"], Value("3"));
    EXPECT_EQ(shell->propertySetData["textInput2Text"], Value("0.5"));
    panel->textInput1->setText(empty);
    panel->textInput2->setText("2");
    const std::size_t before = snapshots();
    panel->ok();

    ASSERT_FALSE(dial->assigned.empty());
    // The first value stays 3 because its input holds no number; the second becomes 2. The label
    // follows, from "3V,0.5A" to "3V,2A".
    EXPECT_EQ(dial->assigned.back(), Value::array({3.0, 2.0}));
    EXPECT_FALSE(std::isnan(dial->assigned.back()[0].toNumber()));
    EXPECT_EQ(dial->list[2], preset("3V,2A", {3, 2})) << "item 2 of the list, at its own index";
    // The edited label is at place 0 of the strip but at index 2 of the list. Writing by strip
    // place would overwrite this entry.
    EXPECT_EQ(dial->list[0], preset("1Ω", {1}));
    EXPECT_EQ(panel->stepper()->labels().front()->text(), "3V,2A") << "still first in the strip";
    EXPECT_EQ(panel->stepper()->litDot(), 0);
    EXPECT_EQ(snapshots(), before + 1);
    EXPECT_EQ(panel->textInput1->text(), "3");
    // OK also returns the stored page to the first one, so reopening won't land on the edit page.
    EXPECT_EQ(shell->propertySetData["propertyOverlayX"].toNumber(), PropertySet::kPage1);
    physics::BenchScene::deleteEquipment(*bench, shell, false);
  }
}

TEST_F(PropertySetTest, ThePageAndTextsComeBackWhenReopenedOnTheSameApparatus) {
  auto dial = Dial::make(fourPresets());
  auto shell = put(dial, 600, 700);
  show(shell);
  // A copy of the label pointers. The later comparison is by identity, so a strip rebuilt with
  // equal texts would fail it.
  auto labelsBefore = panel->stepper()->labels();
  panel->edit();
  // Lets the slide finish; before that the overlay is still between the pages.
  frames(PropertySet::kSlideSeconds + 0.1);
  EXPECT_DOUBLE_EQ(panel->propertyOverlay->x(), PropertySet::kPage2);

  tap(1800, 1300);  // outside the panel
  EXPECT_EQ(panel->parent(), nullptr);

  // Sent directly and not through show(), so that page and texts can be checked before the arrival
  // delay has passed.
  physics::PhysicsFacade::getInstance().sendNotification(AppStr::SHOW_PROPERTYSET, Body(shell));
  EXPECT_DOUBLE_EQ(panel->propertyOverlay->x(), PropertySet::kPage2) << "page 2 at once";
  EXPECT_EQ(panel->textInput1->text(), "3");
  EXPECT_EQ(panel->textInput2->text(), "0.5");
  EXPECT_EQ(panel->stepper()->labels(), labelsBefore) << "the same shell keeps its strip";
  tick(BodyMediator::kPanelDelayMs);
  EXPECT_EQ(panel->parent(), bench.get());
}

TEST_F(PropertySetTest, AnotherApparatusGetsAFreshStripAndTheOldOneStopsMoving) {
  auto first = Dial::make(fourPresets());
  // The last number makes item 1 the preset in force, so the strip reads 6V, 7V, 5V.
  auto second = Dial::make(Value::array({preset("5V", {5}), preset("6V", {6}), preset("7V", {7}), 1}));
  auto shellA = put(first, 400, 700);
  auto shellB = put(second, 1200, 700);
  show(shellA);
  auto old = panel->stepper()->labels();
  // The positions are noted before the switch, and the copied pointers keep the old labels alive
  // after the strip is replaced.
  std::vector<double> oldX;
  for (auto& l : old) oldX.push_back(l->x());

  show(shellB);
  EXPECT_EQ(panel->currentEquipmentShell(), shellB);
  EXPECT_EQ(texts(*panel->stepper()), (std::vector<std::string>{"6V", "7V", "5V"}));
  EXPECT_EQ(panel->stepper()->litDot(), 0);
  EXPECT_DOUBLE_EQ(panel->propertyOverlay->x(), PropertySet::kPage1);

  swipe(-120);
  // If the old strip were still tied to the drag, the swipe would move these labels too.
  for (std::size_t i = 0; i < old.size(); ++i) EXPECT_DOUBLE_EQ(old[i]->x(), oldX[i]) << "old label " << i;
  EXPECT_EQ(panel->stepper()->currentLabel()->text(), "7V");
  EXPECT_TRUE(first->assigned.empty());
  ASSERT_EQ(second->assigned.size(), 1u);
  EXPECT_EQ(second->assigned.back(), Value::array({7.0}));
}

TEST_F(PropertySetTest, RepairAndDeleteActOnTheBoundApparatus) {
  auto dial = Dial::make(fourPresets());
  // Set before opening, since the repair label already has to be showing when the panel has
  // arrived.
  dial->damaged = true;
  auto shell = put(dial);
  show(shell);
  EXPECT_TRUE(panel->repairLabel()->visible());
  const std::size_t before = snapshots();
  panel->repairApparatus();
  EXPECT_FALSE(dial->damaged);
  EXPECT_FALSE(panel->repairLabel()->visible());
  // A repair assigns the values of the preset in force again, so the apparatus works with 3 and
  // 0.5 once more.
  EXPECT_EQ(dial->assigned.back(), Value::array({3.0, 0.5}));
  EXPECT_EQ(snapshots(), before) << "a repair is not an undo step";

  sounds.clear();
  panel->deleteApparatus();
  EXPECT_EQ(shell->parent(), nullptr);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_FALSE(panel->currentEquipmentShell());
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "delete_sound");
  panel->ok();  // nothing bound: nothing happens
  // The single entry comes from the repair; ok() added none after the deletion cleared the
  // binding.
  EXPECT_EQ(dial->assigned.size(), 1u);
}

TEST_F(PropertySetTest, RepairFollowsTheDamageHintOnceThePanelHasArrived) {
  auto dial = Dial::make(fourPresets());
  // The hint is both returned by tisi() and put on display, while damaged stays false. Only the
  // hint can therefore bring up the repair label.
  dial->hint = platform::display::Quad::create(20, 20);
  dial->addChild(dial->hint);
  auto shell = put(dial);
  show(shell);
  EXPECT_FALSE(panel->repairLabel()->visible()) << "not damaged";
  // The hint is looked at in a delayed check, so the label is still hidden on arrival and appears
  // only after kDamageCheckMs.
  tick(PropertySet::kDamageCheckMs);
  EXPECT_TRUE(panel->repairLabel()->visible()) << "the hint is on display";

  dial->hint->setVisible(false);
  // The tap outside closes the panel, so that the next show() is a new arrival with a new check.
  tap(1800, 1300);
  show(shell);
  tick(PropertySet::kDamageCheckMs);
  EXPECT_FALSE(panel->repairLabel()->visible());

  dial->hint->setVisible(true);
  tap(1800, 1300);
  show(shell);
  // The hint is visible, so a check that still ran for the deleted shell would show the label.
  physics::BenchScene::deleteEquipment(*bench, shell, false);  // gone before the check
  tick(PropertySet::kDamageCheckMs);
  EXPECT_FALSE(panel->repairLabel()->visible());
}

// Needs no bench, as editedLabel and unitOf work on their arguments alone. Rows where the old
// value doesn't match the label's number matter most: "10Ω" with old value 1 loses its whole 10,
// giving "5Ω" and not "50Ω".
TEST(PropertySetLabel, AnEditRewritesEachValueInItsOwnPlace) {
  struct Case {
    const char* label;
    Value old, values;
    const char* edited;
  };
  const Case cases[] = {
      {"10Ω", Value::array({10}), Value::array({25}), "25Ω"},
      {"10Ω", Value::array({1}), Value::array({5}), "5Ω"},  // not the "1" inside "10"
      {"R1:10Ω", Value::array({1}), Value::array({5}), "R1:5Ω"},
      {"0.5A", Value::array({0.5}), Value::array({1.25}), "1.25A"},
      {"3V,0.5A", Value::array({3, 0.5}), Value::array({4.5, 2}), "4.5V,2A"},
      {"1V,10A", Value::array({1, 10}), Value::array({2, 3}), "2V,3A"},
      {"10V,1A", Value::array({1, 1}), Value::array({7, 8}), "7V,8A"},
      // No unit after the second value: the old text follows it whole.
      {"3V,5", Value::array({3, 5}), Value::array({4, 6}), "4V,64V,5"},
      {"Level 3", Value::array({3}), Value::array({4}), "Level 4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PropertySet::editedLabel(c.label, c.old, c.values), c.edited) << c.label;
  // The flag chooses the first or the second value's unit. A label with one value gives its only
  // unit for false too, and a value with nothing after it gives an empty unit.
  EXPECT_EQ(PropertySet::unitOf("3V,0.5A", true), "V");
  EXPECT_EQ(PropertySet::unitOf("3V,0.5A", false), "A");
  EXPECT_EQ(PropertySet::unitOf("10Ω", false), "Ω");
  EXPECT_EQ(PropertySet::unitOf("3V,5", false), "");
}

TEST(PropertySetLabel, OnlyTextsWithADigitAreNumbers) {
  EXPECT_EQ(PropertySet::inputNumber("12"), 12.0);
  EXPECT_EQ(PropertySet::inputNumber("1."), 1.0);
  EXPECT_EQ(PropertySet::inputNumber(".5"), 0.5);
  // A digit alone isn't enough: "1.2." has a second point and is refused whole. "inf" and "nan"
  // are listed because the standard conversion functions accept them as numbers.
  for (const char* none : {"", ".", "..", "1.2.", "abc", "inf", "nan"})
    EXPECT_FALSE(PropertySet::inputNumber(none)) << '"' << none << '"';
}

TEST_F(PropertySetTest, AnInputTakesDigitsAndOnePointUpToFourCharacters) {
  auto& input = *panel->textInput1;
  input.setText("");
  // Traced: "1", "1.", the second point is dropped, "1.2", "1.23", and the 4 is refused because
  // four characters are already there. The point counts towards the limit.
  for (const char* typed : {"1", ".", ".", "2", "3", "4"}) input.insertText(typed);
  EXPECT_EQ(input.text(), "1.23");
  input.setText("");
  // The filter works on characters, so an unwanted one is dropped without losing the rest of the
  // inserted text.
  input.insertText("x7");
  EXPECT_EQ(input.text(), "7");
  input.setText("");
  input.insertText("1.2.");  // a paste arrives whole
  EXPECT_EQ(input.text(), "1.2");
  input.setText("12");
  input.insertText(".");
  EXPECT_EQ(input.text(), "12.") << "the point is taken again once it is gone";
}

// The panel in its three looks over a bench, drawn headless to
// build/property_set.png: page 1 above an apparatus, page 2 with two
// inputs, and page 1 turned below an apparatus at the top.
TEST_F(ShellFixture, PropertySetPictureDrawsHeadless) {
  test_support::HeadlessApp app;
  ASSERT_TRUE(app.open(appDir));
  auto manager = std::make_shared<physics::RManagerImpl>();
  // Stored under the interface type, the key by which a lookup for IRManager finds it. The atlas
  // and the font are loaded before any panel is created.
  platform::core::Context::current().put<physics::IRManager>(manager);
  ASSERT_TRUE(manager->addTextureAtlas(physics::TextureStr::TEXTURE_ATLAS1,
                                       physics::Picture::file(appDir + "/assets/texture_atlas1.png"),
                                       *assets::EmbeddedAssets::atlasDescriptor("texture_atlas1")));
  auto fnt = assets::EmbeddedAssets::find("fonts/SystemFont.fnt");
  auto png = assets::EmbeddedAssets::find("fonts/SystemFont_0.png");
  ASSERT_TRUE(fnt && png);
  ASSERT_TRUE(
      manager->addBitmapFont(physics::TextureStr::SYSTEM_FONT, physics::Picture::encoded(*png), *fnt));
  auto& facade = physics::PhysicsFacade::getInstance();
  ASSERT_EQ(&platform::mvc::Facade::current(), &facade) << "the views send through the program's facade";
  AppStr::H() = 1536;

  auto& stage = app.stage();
  stage.setColor(0xDDE3EA);
  auto layer = platform::display::Sprite::create();
  stage.addChild(layer);
  auto bench = physics::BodyView::create(layer);
  layer->addChild(bench);

  struct Look {
    double x, y;
    Value list;
    bool page2, above;
  };
  // The third apparatus stands at y = 200, less than the panel's height of 228, so a panel above
  // it would run off the top.
  const Look looks[] = {
      {300, 700, fourPresets(), false, true},
      {900, 700, fourPresets(), true, true},
      {1500, 200, Value::array({preset("1Ω", {1}), preset("10Ω", {10}), 1}), false, false},
  };
  std::vector<std::shared_ptr<PropertySet>> panels;
  for (const auto& look : looks) {
    auto dial = Dial::make(look.list);
    // The two looks on page 1 are damaged, so the picture shows the repair label as well.
    dial->damaged = !look.page2;
    auto shell = physics::BenchScene::addEquipmentShell(*bench, dial, {});
    shell->setX(look.x);
    shell->setY(look.y);
    // Each look has its own panel, since all three have to be on the bench at once, and the
    // mediator is left out.
    auto p = PropertySet::create();
    p->setCurrentEquipmentShell(shell);
    if (look.page2) {
      p->edit();
      // Stops the slide that edit() started before the final position is set. A running tween
      // would move the overlay again and make the picture depend on timing.
      p->killTween();
      p->propertyOverlay->setX(PropertySet::kPage2);
    }
    p->setDirection(look.above);
    p->setX(shell->x() + 50);
    // Above, the panel takes the shell's own y and its body reaches upwards from there. Below, the
    // shell's height and the panel's height are both added: 200 + 228 plus the height of the
    // shell.
    p->setY(look.above ? shell->y() : shell->y() + shell->height() + p->bgH());
    bench->addChild(p);
    panels.push_back(p);
  }
  EXPECT_DOUBLE_EQ(panels[0]->bgW(), 460);
  EXPECT_DOUBLE_EQ(panels[0]->bgH(), 228);
  // Frames have to run before the capture, so that the panels added above are drawn.
  app.step(2);
  platform::render::Pixels shot = app.capture();
  ASSERT_FALSE(shot.empty());
  EXPECT_TRUE(app.save("property_set.png"));
  // The panel's body covers the bench above the first apparatus; the bench
  // shows beside it.
  auto rgb = [&shot](double x, double y) { return test_support::HeadlessApp::rgb(shot, x, y); };
  // The first panel stands at x = 350 and covers y from 700 - 228 = 472 to 700. So 580 lies on its
  // body, while 300 is clear of it and shows the stage colour.
  EXPECT_NE(rgb(350, 700 - 120), 0xDDE3EAu);
  EXPECT_EQ(rgb(350, 300), 0xDDE3EAu);
  // Empties the stage while the app and the texture manager still exist, ahead of the destruction
  // of the locals.
  stage.removeChildren();
}

}  // namespace
}  // namespace bench_ops_test
