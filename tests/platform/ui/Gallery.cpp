/*
 * Builds a page of controls in two columns and puts them into fixed states from code, so that a
 * screenshot can be compared with known values. Construction goes through create(), which runs
 * build() once; build() keeps the controls that tests query in members and adds the rest straight
 * to the columns. What needs the stage or should be caught in motion waits for open(): it starts
 * the navigator's slide and shows the callout beside the switch remembered by build(). Calling
 * close() drops the callout, so a later open() can show a new one.
 */
#include "Gallery.h"

#include <iomanip>
#include <sstream>
#include <string>

#include "platform/display/Quad.h"
#include "platform/render/Pixels.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultListItemRenderer.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Radio.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TiledRowsLayout.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ToggleSwitch.h"
#include "platform/ui/VerticalLayout.h"

namespace platform::ui {

namespace {

// Colours are packed as 0xRRGGBB without alpha. Tests compare pixels with some of these values, so
// a change here has to be made there too.
constexpr std::uint32_t kInk = 0xF4F7FA, kSlate = 0x3E5C76, kTeal = 0x3FA7A3, kCoral = 0xE36A5D,
                        kAmber = 0xF2B441, kPaper = 0x24384A;

// A 40 × 40 frame picture: a 6-unit border around a lighter centre.
std::shared_ptr<Scale9Textures> framePicture(std::uint32_t border, std::uint32_t centre) {
  render::Pixels px(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool edge = x < 6 || y < 6 || x >= 34 || y >= 34;
      std::uint32_t c = edge ? border : centre;
      std::uint8_t* p = &px.rgba[std::size_t(y * 40 + x) * 4];
      // Each shift brings one channel into the low byte and the cast drops the rest: 0xE36A5D
      // gives E3, 6A and 5D.
      p[0] = std::uint8_t(c >> 16);
      p[1] = std::uint8_t(c >> 8);
      p[2] = std::uint8_t(c);
      p[3] = 255;
    }
  // Only the 2 × 2 middle stretches. At the 160 × 60 used below it becomes 122 × 22, while the
  // 19-unit margins holding the border stay as drawn.
  return Scale9Textures::create(display::Texture::fromPixels(px), {19, 19, 2, 2});
}

// The defaults suit the section headings; text that belongs to a control passes its own size and
// the brighter kInk.
std::shared_ptr<Label> caption(const std::string& text, double size = 26, std::uint32_t color = 0xA9BCCB) {
  LabelParams p;
  p.size = size;
  p.color = color;
  auto l = Label::create(p);
  l->setText(text);
  return l;
}

// Children are centred vertically, because a row mixes heights, such as a 10-unit track beside a
// 160-unit slider.
std::shared_ptr<LayoutGroup> row(double gap) {
  auto l = HorizontalLayout::create();
  l->setGap(gap);
  l->setVerticalAlign(Layout::VerticalAlign::Middle);
  return LayoutGroup::create(l);
}

std::shared_ptr<LayoutGroup> column(double gap) {
  auto l = VerticalLayout::create();
  l->setGap(gap);
  return LayoutGroup::create(l);
}

// Fixed notation keeps the requested decimals and rounds away floating-point residue, so a value
// just under 9.8 still prints as "9.8" with one decimal.
std::string fixed(double v, int decimals) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(decimals) << v;
  return s.str();
}

}  // namespace

// The constructor is private, so std::make_shared cannot reach it. Building starts only once a
// shared_ptr owns the object.
std::shared_ptr<Gallery> Gallery::create() {
  auto g = std::shared_ptr<Gallery>(new Gallery());
  g->build();
  return g;
}

void Gallery::build() {
  // Added first so that it lies behind everything else. It covers the whole page, which makes the
  // background independent of the stage's own colour.
  addChild(display::Quad::create(2048, 1536, 0x1B2A38));
  auto frame = framePicture(kCoral, 0xF4F7FA);

  // Left half: buttons, inputs and choices, one block under the other.
  auto left = column(34);
  left->setX(60);
  left->setY(40);
  addChild(left);
  left->addChild(caption("Controls gallery 控件一览", 48, kInk));

  left->addChild(caption("Buttons, toggles and switches"));
  auto buttons = row(30);
  ButtonParams bp;
  bp.defaultIcon = Skins::quad(36, 36, kAmber);
  auto button = Button::create(bp);
  button->setLabel("Button");
  buttons->addChild(button);
  ButtonParams tp;
  tp.defaultSelectedSkin = Skins::quad(160, 60, kTeal);
  auto toggle = ToggleButton::create(tp);
  toggle->setLabel("Toggle");
  toggle->setSelected(true);
  buttons->addChild(toggle);
  auto disabled = Button::create();
  disabled->setLabel("Disabled");
  disabled->setEnabled(false);
  buttons->addChild(disabled);
  buttons->addChild(ToggleSwitch::create());
  auto on = ToggleSwitch::create();
  on->setSelected(true);
  buttons->addChild(on);
  // This switch is the last in its row, so a callout opening to its right covers none of the other
  // buttons.
  calloutOrigin_ = on;
  left->addChild(buttons);

  left->addChild(caption("Text inputs and a nine-slice frame"));
  auto inputs = row(30);
  TextInputParams ip;
  ip.prompt = "Please enter the title";
  ip.maxChars = 20;
  auto prompt = TextInput::create(ip);
  prompt->setWidth(420);
  inputs->addChild(prompt);
  auto typed = TextInput::create(ip);
  typed->setWidth(300);
  typed->setText("Pendulum 单摆");
  inputs->addChild(typed);
  auto nine = Scale9Image::create(frame);
  nine->setWidth(160);
  nine->setHeight(60);
  inputs->addChild(nine);
  left->addChild(inputs);

  left->addChild(caption("Radios in one group"));
  auto radioRow = row(40);
  radios_ = ToggleGroup::create();
  for (const char* name : {"无", "玻璃", "棉布", "毛巾"}) {
    auto r = Radio::create();
    r->setLabel(name);
    r->setToggleGroup(radios_);
    radioRow->addChild(r);
  }
  // The first radio is selected as it joins the group, so the choice is moved only after all four
  // are in. Index 2 is "棉布".
  radios_->setSelectedIndex(2);
  left->addChild(radioRow);

  left->addChild(caption("Button group (triggered with its item)"));
  buttonGroup_ = ButtonGroup::create();
  buttonGroup_->setDirection(ButtonGroup::Direction::Horizontal);
  buttonGroup_->setGap(15);
  // The button factory is given before the data, so the buttons made for the items use these
  // skins.
  buttonGroup_->setButtonFactory([] {
    ButtonParams p;
    p.defaultSkin = Skins::quad(120, 60, kPaper);
    p.downSkin = Skins::quad(120, 60, kSlate);
    p.iconPosition = ButtonParams::IconPosition::Top;
    p.defaultIcon = Skins::quad(40, 40, kAmber);
    p.size = 22;
    p.gap = 4;
    p.paddingTop = p.paddingBottom = 8;
    return Button::create(p);
  });
  buttonGroup_->setDataProvider({core::Value("circle"), core::Value("rect"), core::Value("polygon"),
                                 core::Value("gear"), core::Value("rope")});
  left->addChild(buttonGroup_);

  left->addChild(caption("Tab bar (first and later tab skins, equal widths)"));
  tabBar_ = TabBar::create();
  // The first factory makes only the first tab and the second makes the rest. With two items each
  // is used once, which is why the selected second tab is teal and not coral.
  tabBar_->setFirstTabFactory([] {
    ButtonParams p;
    p.defaultSkin = Skins::quad(100, 70, kPaper);
    p.defaultSelectedSkin = Skins::quad(100, 70, kCoral);
    p.size = 30;
    return ToggleButton::create(p);
  });
  tabBar_->setTabFactory([] {
    ButtonParams p;
    p.defaultSkin = Skins::quad(100, 70, kSlate);
    p.defaultSelectedSkin = Skins::quad(100, 70, kTeal);
    p.size = 30;
    return ToggleButton::create(p);
  });
  // The tabs share the set width equally: 474 / 2 = 237 each.
  tabBar_->setWidth(474);
  tabBar_->setDataProvider({core::Value("器材"), core::Value("组件")});
  tabBar_->setSelectedIndex(1);
  left->addChild(tabBar_);

  left->addChild(caption("Sliders (step 0.1, value shown with the step's decimals)"));
  auto sliders = row(30);
  // Skins::quad returns a factory, and the trailing () calls it at once, so each lambda hands back
  // a newly made quad: the 36 × 52 thumb, then the 500 × 10 track.
  slider_ = Slider::create([] { return Skins::quad(36, 52, kInk)(); },
                           [] { return Skins::quad(500, 10, 0x7A8896)(); });
  slider_->setMaximum(20);
  slider_->setStep(0.1);
  auto sliderValue = caption("", 30, kInk);
  // The slider holds the listener, so a strong pointer to the slider inside it would form a cycle
  // and keep both alive. The lock() checks skip the update when either object is gone.
  std::weak_ptr<Slider> weakSlider = slider_;
  std::weak_ptr<Label> weakValue = sliderValue;
  slider_->addEventListener(display::Event::CHANGE, [weakSlider, weakValue](display::Event&) {
    auto s = weakSlider.lock();
    auto v = weakValue.lock();
    if (s && v) v->setText(fixed(s->value(), Slider::decimalsOf(s->step())) + " m/s²");
  });
  // Set after the range, the step and the listener: 9.8 lies within the maximum of 20, and the
  // resulting change fills the caption, which starts empty, with "9.8 m/s²".
  slider_->setValue(9.8);
  sliders->addChild(slider_);
  sliders->addChild(sliderValue);
  vslider_ = Slider::create();
  vslider_->setDirection(Slider::Direction::Vertical);
  vslider_->setHeight(160);
  vslider_->setValue(0.7);
  sliders->addChild(vslider_);
  left->addChild(sliders);

  left->addChild(caption("Tiled rows"));
  auto tl = TiledRowsLayout::create();
  tl->setGap(20);
  tl->setPadding(20);
  tl->setHorizontalAlign(Layout::HorizontalAlign::Center);
  auto tiles = LayoutGroup::create(tl);
  // Of the 900 units 860 remain inside the padding. Five tiles take 5 * 150 + 4 * 20 = 830 and a
  // sixth does not fit, so ten tiles make two rows; the second starts with an odd index, which
  // gives a checkerboard.
  tiles->setWidth(900);
  for (int i = 0; i < 10; ++i) tiles->addChild(display::Quad::create(150, 50, i % 2 ? kTeal : kCoral));
  left->addChild(tiles);

  // Right half: scrolling, lists and screens.
  auto right = column(30);
  right->setX(1150);
  right->setY(40);
  addChild(right);

  right->addChild(caption("Panel screen, scrolled (drag or wheel)"));
  auto pl = VerticalLayout::create();
  pl->setGap(20);
  pl->setPadding(30);
  panel_ = PanelScreen::create(pl);
  panel_->setSize(530, 420);
  // Shown for the picture; a real panel's bar fades out after scrolling.
  panel_->setScrollBarDisplayMode(ScrollContainer::ScrollBarDisplayMode::Fixed);
  panel_->setScrollBarThumbFactory(Skins::quad(10, 40, kAmber));
  // The backdrop is a sibling behind the panel, not one of its items, so it stays in place while
  // the rows scroll.
  auto panelBox = display::Sprite::create();
  panelBox->addChild(display::Quad::create(530, 420, kPaper));
  panelBox->addChild(panel_);
  for (int i = 1; i <= 12; ++i) {
    auto line = row(20);
    line->addChild(display::Quad::create(40, 40, i % 3 == 0 ? kAmber : kTeal));
    line->addChild(caption("Row " + std::to_string(i) + " 第" + std::to_string(i) + "行", 28, kInk));
    panel_->addItem(line);
  }
  // Set after the rows exist, since they provide the scroll range. With rows at least 40 tall the
  // content is 12 * 40 + 11 * 20 + 2 * 30 = 760 or more against a view of 420, so 150 is within
  // reach.
  panel_->setVerticalScrollPosition(150);
  right->addChild(panelBox);

  right->addChild(caption("Lists: single choice (horizontal), multiple (vertical)"));
  list_ = List::create();
  auto hl = HorizontalLayout::create();
  hl->setGap(12);
  list_->setLayout(hl);
  list_->setDataProvider(
      {core::Value("Wood"), core::Value("Stone"), core::Value("Glass"), core::Value("Ice")});
  list_->setSize(760, 70);
  list_->setSelectedIndex(2, false);
  right->addChild(list_);
  multiList_ = List::create();
  multiList_->setAllowMultipleSelection(true);
  std::vector<core::Body> layers;
  for (int i = 1; i <= 4; ++i) {
    core::Value item = core::Value::object();
    item["label"] = core::Value(std::to_string(i) + "组");
    layers.emplace_back(item);
  }
  multiList_->setDataProvider(layers);
  multiList_->setItemRendererFactory([] {
    auto r = DefaultListItemRenderer::create();
    r->setWidth(200);
    r->setColors(kPaper, kTeal);
    return std::static_pointer_cast<ListItemRenderer>(r);
  });
  // Indices count from zero, so the selected layers are "1组" and "3组".
  multiList_->setSelectedIndices({0, 2}, false);
  // The cast is unchecked and holds because this list keeps the vertical layout it was created
  // with. Giving it another kind of layout means changing this line as well.
  static_cast<VerticalLayout&>(*multiList_->layout()).setGap(6);
  right->addChild(multiList_);

  right->addChild(caption("Screen navigator, mid-slide (0.4 s)"));
  navigator_ = ScreenNavigator::create();
  // The clip matches the 600 × 200 screens, so during a slide the part of a screen outside that
  // area is cut off instead of painting over the page.
  navigator_->setClipRect(display::Rectangle{0, 0, 600, 200});
  for (auto [id, colour, text] :
       {std::tuple{"first", kSlate, "Screen one"}, std::tuple{"second", kCoral, "Screen two"}}) {
    // The factories outlive the loop, so they capture plain copies. Structured bindings themselves
    // cannot be captured portably before C++20.
    std::uint32_t c = colour;
    std::string t = text;
    navigator_->addScreen(id, [c, t] {
      auto s = display::Sprite::create();
      s->addChild(display::Quad::create(600, 200, c));
      auto l = caption(t, 40, kInk);
      l->setX(40);
      l->setY(70);
      s->addChild(l);
      return std::static_pointer_cast<display::DisplayObject>(s);
    });
  }
  // Only the first screen is shown here; the slide to the second must start in open(), so that a
  // test can stop partway through it.
  navigator_->showScreen("first");
  right->addChild(navigator_);
}

void Gallery::open() {
  navigator_->showScreen("second");
  // The slide above starts either way, but a callout is shown only on the stage and only if none
  // is held. One that closed itself after an outside touch still counts as held until close() is
  // called.
  if (callout_ || !stage()) return;
  callout_ = Callout::show(caption("Callout 提示", 28, kInk), calloutOrigin_, Callout::Direction::Right);
}

void Gallery::close() {
  if (callout_) callout_->close();
  // Dropping the pointer is what allows open() to show a callout again; the navigator stays on its
  // second screen.
  callout_.reset();
}

}  // namespace platform::ui
