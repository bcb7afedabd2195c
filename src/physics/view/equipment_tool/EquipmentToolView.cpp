/*
 * Builds the toolbox panel and keeps its parts in place. init() makes the children from back to
 * front, hands the three grids their drag layer and catalogue, and creates the swipe control, so
 * hh and the layers must be set before it runs. Tab changes go through showNavi(), which places
 * the grids beside one another and then asks the control to show the panel. The control's flag is
 * the one record of shown or hidden; the toggle and restingX() read it here. A frame listener
 * calls fitToStage(), which moves everything that depends on hh when the stage height changes.
 */
#include "physics/view/equipment_tool/EquipmentToolView.h"

#include <algorithm>

#include "physics/base/BaseScale9Image.h"
#include "physics/data/AppStr.h"
#include "physics/manager/TextureStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "platform/display/Event.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace physics {

using platform::display::Image;
using platform::ui::ToggleButton;

namespace {

// One hide-button form: the pictures by state and the button's x.
struct HideForm {
  // Used while the button is selected and not pressed; hideBtnShow() assigns it to the Up state.
  const char* selectedUp;
  const char* normal;
  const char* selectedDown;
  // Negative, so the button begins left of the panel's own left edge.
  double x;
};
// Indexed by form - 1: entry 0 is for the shown panel, entry 1 for the hidden one.
constexpr HideForm kForms[2] = {
    {"equipment_tool_view_up(right)", "equipment_tool_view_down(right)", "equipment_tool_view_down(right)",
     -20},
    {"equipment_tool_view_up(left)", "equipment_tool_view_up(left)", "equipment_tool_view_down(right)", -37},
};

}  // namespace

// Returns an unbuilt panel. init() is a separate call because it needs hh and the layers, and
// because shared_from_this() works only once a shared_ptr owns the object.
std::shared_ptr<EquipmentToolView> EquipmentToolView::create() {
  return std::shared_ptr<EquipmentToolView>(new EquipmentToolView());
}

// May run before init(), when the grids are still null, hence the check. A later call passes the
// new top level on to the grids, but the under level is read only in init().
void EquipmentToolView::setLayers(std::weak_ptr<platform::display::DisplayObjectContainer> topLevel,
                                  std::weak_ptr<platform::display::DisplayObjectContainer> underLevel) {
  topLevel_ = std::move(topLevel);
  underLevel_ = std::move(underLevel);
  for (auto& grid : grids())
    if (grid) grid->setDragLayer(topLevel_);
}

// Clips the grid container, not the panel, so the tab bar and the protruding hide button stay
// visible. Does nothing before init() has made the container.
void EquipmentToolView::setClipRect(const platform::display::Rectangle& rect) {
  if (container_) container_->platform::display::DisplayObject::setClipRect(rect);
}

// The order is the tab index that showNavi() compares with: 0 basic, 1 senior, 2 assist. The
// entries are null until init() has run.
std::vector<std::shared_ptr<EquipmentToolNavigationAbstract>> EquipmentToolView::grids() const {
  return {basic_, senior_, assist_};
}

void EquipmentToolView::init() {
  if (built_) return;
  built_ = true;
  container_ = platform::display::Sprite::create();
  container_->setY(headHeight);
  setClipRect({0, 0, WIDTH, hh});

  // Added before the container so that it lies behind the grids. The swipe control finds it by its
  // name, and so does fitToStage().
  auto bg = BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, "equipment_tool_bg"));
  bg->setWidth(WIDTH);
  bg->setHeight(hh + headHeight);
  bg->setName(BG_NAME);
  addChild(bg);
  addChild(container_);

  // Tabs side by side without a gap; the first has pictures of its own.
  tabBar_ = platform::ui::TabBar::create();
  // Returns a factory for one pair of pictures. The inner lambda keeps the bare name pointers,
  // which is fine for string literals but would not be for temporary strings.
  auto tabMaker = [this](const char* normal, const char* selected) {
    return [this, normal, selected] {
      auto tab = ToggleButton::create();
      tab->setDefaultSkin(BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, normal)));
      tab->setDefaultSelectedSkin(BaseScale9Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, selected)));
      tab->textFormat()->setSize(30);
      tab->textFormat()->setColor(0xFFFFFF);
      return tab;
    };
  };
  tabBar_->setFirstTabFactory(tabMaker("equipment_tool_button_down1", "equipment_tool_button_up1"));
  tabBar_->setTabFactory(tabMaker("equipment_tool_button_down2", "equipment_tool_button_up2"));
  tabBar_->setTabInitializer([](ToggleButton& tab, const platform::core::Body& item) {
    const auto& v = item.value();
    tab.setLabel(v.isObject() ? v["label"].toString() : v.toString());
  });
  tabBar_->setGap(0);
  // Without a configured tab no tab is built and the grid area starts at the top.
  if (auto picture = getTexture(TextureStr::TEXTURE_ATLAS1, "equipment_tool_button_up1");
      picture && headHeight != 0)
    headHeight = picture->height();
  tabBar_->setSize(WIDTH, headHeight);
  addChild(tabBar_);

  // Each grid is built once, from a fresh copy of the catalogue.
  basic_ = EquipmentToolNavigationBasic::create(GRID_WIDTH, hh);
  senior_ = EquipmentToolNavigationSenior::create(GRID_WIDTH, hh);
  assist_ = EquipmentToolNavigationAssist::create(GRID_WIDTH, hh);
  // Each grid is parked at x 474, just outside the clip, so that none shows until it is given its
  // place.
  for (auto& grid : grids()) {
    grid->setDragLayer(topLevel_);
    grid->setCatalogue(PhysicsDataProxy::EXPERIMENT_XML());
    grid->setX(WIDTH);
    container_->addChild(grid);
  }
  // The first tab's grid starts centred: 474 / 2 - 459 / 2 = 7.5.
  basic_->setX(WIDTH / 2 - GRID_WIDTH / 2);

  hideButton_ = ToggleButton::create();
  hideButton_->setToggle(false);
  hideButton_->setTouchable(false);  // the click area takes its touches
  addChild(hideButton_);
  auto self = std::static_pointer_cast<EquipmentToolView>(shared_from_this());
  control_ = EquipmentToolViewDragDropControl::create();
  // With no under level the control still remembers the panel, so the button and the tabs can
  // slide it; only swiping is absent.
  control_->addDragDrop(self, underLevel_.lock());
  // Must come before the click area is made, since that copies the button's x and y.
  hideBtnShow(1);

  auto up = getTexture(TextureStr::TEXTURE_ATLAS1, kForms[0].selectedUp);
  const double upW = up ? up->width() : 0, upH = up ? up->height() : 0;
  // Transparent and 80 wide. The height is at least 1 even when the picture is missing.
  clickArea_ = platform::display::Quad::create(80, std::max(1.0, upH), 0x000000);
  clickArea_->setAlpha(0);
  // Lines up the right edges of area and picture: with the button at -20, a picture 60 wide would
  // give -20 + 60 - 80 = -40.
  clickArea_->setX(hideButton_->x() + upW - 80);
  clickArea_->setY(hideButton_->y());
  addChild(clickArea_);

  // Recorded before the frame listener starts; left at 0, the first frame would add the whole
  // stage height to hh.
  fittedStageH_ = AppStr::H();
  // The view holds this listener itself, so a strong pointer in it would keep the view alive for
  // good.
  std::weak_ptr<EquipmentToolView> weak = self;
  addEventListener(platform::display::Event::ENTER_FRAME, [weak](platform::display::Event&) {
    if (auto view = weak.lock()) view->fitToStage();
  });
}

// Applies the difference in height, not an absolute size: with hh 1200, a stage that shrinks by
// 100 gives hh 1100 and takes 100 off each grid, whose height stops at 0.
void EquipmentToolView::fitToStage() {
  if (!built_ || AppStr::H() == fittedStageH_) return;
  const double change = AppStr::H() - fittedStageH_;
  fittedStageH_ = AppStr::H();
  hh += change;
  setClipRect({0, 0, WIDTH, hh});
  if (auto bg = getChildByName(BG_NAME)) bg->setHeight(hh + headHeight);
  for (auto& grid : grids()) {
    grid->setHeight(std::max(0.0, grid->height() + change));
    grid->setVerticalScrollPosition(grid->verticalScrollPosition());
  }
  // Same form as before; the call is made for the new y, which the click area then copies. The
  // click area's x does not depend on hh.
  hideBtnShow(form_);
  clickArea_->setY(hideButton_->y());
}

// Any number but 2 selects form 1. The button is centred on the grid area: hh 1200, a picture 100
// high and a header of 120 give y = 600 - 50 + 120 = 670. A missing picture counts as height 0.
void EquipmentToolView::hideBtnShow(int num) {
  if (!hideButton_) return;
  form_ = num == 2 ? 2 : 1;
  const HideForm& f = kForms[form_ - 1];
  auto picture = [this](const char* name) {
    auto image = Image::create(getTexture(TextureStr::TEXTURE_ATLAS1, name));
    image->setTouchable(false);
    return image;
  };
  hideButton_->setDefaultSkin(picture(f.normal));
  hideButton_->setSelectedSkin(ToggleButton::State::Up, picture(f.selectedUp));
  hideButton_->setSelectedSkin(ToggleButton::State::Down, picture(f.selectedDown));
  auto normal = getTexture(TextureStr::TEXTURE_ATLAS1, f.normal);
  const double h = normal ? normal->height() : 0;
  hideButton_->setX(f.x);
  hideButton_->setY(hh / 2 - h / 2 + headHeight);
}

// Grids before the chosen one go to -474, those after it to 474. For index 1 basic stands at -474,
// senior at 7.5 and assist at 474.
void EquipmentToolView::showNavi(int index) {
  if (!built_) return;
  // Read before the call at the end turns the flag on. A hidden panel gets its grids placed at
  // once, so only the panel itself slides in.
  const bool animate = control_ && control_->toolScrollContainerIsShow;
  auto list = grids();
  for (int i = 0; i < int(list.size()); ++i) {
    auto& grid = list[i];
    const double x = i < index ? -WIDTH : i > index ? WIDTH : WIDTH / 2 - grid->width() / 2;
    // A slide still running from an earlier tab change would otherwise keep moving x towards its
    // old goal.
    platform::display::Juggler::instance().removeTweens(grid.get());
    if (animate) {
      auto tween = platform::display::Tween::create(grid, kGridSlideSeconds);
      tween->animate("x", x);
      platform::display::Juggler::instance().add(tween);
    } else {
      grid->setX(x);
    }
  }
  showToolScrollContainer();
}

void EquipmentToolView::toggleHideButton() {
  if (!control_) return;
  if (control_->toolScrollContainerIsShow)
    control_->hideToolScrollContainer();
  else
    control_->showToolScrollContainer();
}

void EquipmentToolView::showToolScrollContainer() {
  if (control_) control_->showToolScrollContainer();
}

void EquipmentToolView::hideToolScrollContainer() {
  if (control_) control_->hideToolScrollContainer();
}

// Without a control, as before init(), the panel counts as shown.
bool EquipmentToolView::toolScrollContainerShown() const { return !control_ || control_->toolScrollContainerIsShow; }

// The flag changes when a slide starts, so this gives the goal even in mid-slide: 2048 - 474 =
// 1574 shown, 2048 hidden.
double EquipmentToolView::restingX() const { return toolScrollContainerShown() ? AppStr::W - WIDTH : AppStr::W; }

}  // namespace physics
