/*
 * Builds and runs the settings popup of a bench item: a column of rows made from the records in
 * dp, with reset, copy and delete buttons beneath. build() has to come first, since it sets the
 * skin and the guard listener before init() makes rows and buttons; the first draw() then regroups
 * the buttons. vecIMec and dp run in parallel, row i showing record i. The setters work on
 * selectBody, which setCurrentEquipmentShell() takes from the item.
 */
#include "mech/base/MechanicPopupBase.h"

#include <cmath>

#include "mech/base/MechanicsBase.h"
#include "mech/event/GroupListEvent.h"
#include "mech/event/ResetEvent.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "physics/PhysicsFacade.h"
#include "physics/data/EquipmentDeleteStr.h"
#include "physics/logging/Printer.h"
#include "physics/model/Locale.h"
#include "physics/utils/ClassRegister.h"
#include "physics/utils/SkinConfig.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Context.h"
#include "platform/core/TimerQueue.h"
#include "platform/display/Quad.h"
#include "platform/phys/Shape.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/VerticalLayout.h"

namespace mech {

using platform::core::Value;
using platform::display::Event;

namespace {

// A caption button's background: invisible, but it takes touches.
constexpr double kButtonSkinW = 30, kButtonSkinH = 20;

}  // namespace

std::shared_ptr<MechanicPopupBase> MechanicPopupBase::create() { return make<MechanicPopupBase>(); }

MechanicPopupBase::MechanicPopupBase() { setName("mechanicPopupBase"); }

// Spreads a caption of exactly two characters: "AB" becomes "A B", while "ABC" comes back
// unchanged. Counting decoded characters instead of bytes makes this hold for multi-byte text too.
std::string MechanicPopupBase::captionOf(const std::string& text) {
  auto chars = platform::ui::utf8::decode(text);
  if (chars.size() != 2) return text;
  return platform::ui::utf8::encode(chars[0]) + " " + platform::ui::utf8::encode(chars[1]);
}

void MechanicPopupBase::build() {
  // Every concrete popup derives directly from this class, so all share its entry.
  skin = std::dynamic_pointer_cast<skin::MechanicPopupBaseSkin>(
      physics::SkinConfig::getInstance().getSkinByName(kClassName));
  // A missing entry, or one of another type, gives the default skin, so the code below uses skin
  // without a null test.
  if (!skin) skin = std::make_shared<skin::MechanicPopupBaseSkin>();
  auto layout = platform::ui::VerticalLayout::create();
  layout->setGap(skin->laygap);
  layout->setPadding(skin->padding);
  setLayout(layout);
  holdBackRowEventsWhileQuiet();
  init();
}

void MechanicPopupBase::holdBackRowEventsWhileQuiet() {
  // Added before any popup's own listener, so a quiet reload's echoes stop
  // here: showing a value a slider cannot hold (outside its range, between
  // its steps) must not write the slider's value back onto the item.
  std::weak_ptr<MechanicPopupBase> weak = std::static_pointer_cast<MechanicPopupBase>(shared_from_this());
  for (const char* type : {Event::CHANGE, GroupListEvent::Group_List, GroupListEvent::WOODSLOPES_PLANE_LIST})
    viewPort()->addEventListener(type, [weak](Event& e) {
      auto self = weak.lock();
      // The immediate form is needed: plain stopPropagation() would still run the later listeners
      // on this same view port, such as the one init() adds.
      if (self && !self->handChange) e.stopImmediatePropagation();
    });
}

// Rows are made first and the buttons appended after them, which puts the buttons at the bottom of
// the column. isAdd_copyBtn must be set before this runs, as the copy button is made only here.
void MechanicPopupBase::init() {
  createView();
  // The popup owns the buttons and they own their listeners, so a strong capture would be a cycle
  // that keeps the popup alive for good.
  std::weak_ptr<MechanicPopupBase> weak = std::static_pointer_cast<MechanicPopupBase>(shared_from_this());
  auto on = [weak](void (MechanicPopupBase::*handler)(Event*)) {
    return [weak, handler](Event& e) {
      if (auto self = weak.lock()) ((*self).*handler)(&e);
    };
  };
  resetBtn = createBtn(physics::Locale::getInstance().getProperty("reset"));
  resetBtn->setName("resetBtn");
  resetBtn->addEventListener(Event::TRIGGERED, on(&MechanicPopupBase::resetClick));
  delBtn = createBtn(physics::Locale::getInstance().getProperty("delete"));
  delBtn->setName("delBtn");
  delBtn->addEventListener(Event::TRIGGERED, on(&MechanicPopupBase::deleteClick));
  addItem(resetBtn);
  if (isAdd_copyBtn) {
    copyBtn = createBtn(physics::Locale::getInstance().getProperty("copybody"));
    copyBtn->setName("copyBtn");
    copyBtn->addEventListener(Event::TRIGGERED, on(&MechanicPopupBase::copyBtnClick));
    addItem(copyBtn);
  }
  addItem(delBtn);
  viewPort()->addEventListener(Event::CHANGE, [weak](Event& e) {
    if (auto self = weak.lock()) self->sliderChange(e);
  });
}

// Makes a row by the record's itemType and passes it the optional names before any data is set. An
// unregistered type gives null, which createView() handles.
std::shared_ptr<IMehanicsPop> MechanicPopupBase::makeRow(const Value& record) {
  const std::string type = record["itemType"].toString();
  auto row = physics::ClassRegister::getInstance().create<IMehanicsPop>(physics::ClassRole::PopupRow, type);
  if (!row) return nullptr;
  const Value& names = record["itemTypeParam"];
  if (!names.isUndefined() && !names.isNull()) {
    std::vector<std::string> list;
    for (std::size_t i = 0; i < names.size(); ++i) list.push_back(names[i].toString());
    const bool hasGap = record.has("listGap"), hasWidth = record.has("listWidth");
    // -1 stands for a size not given. A width counts only together with a gap: listWidth 80
    // without listGap passes -1 for both.
    const int gap = hasGap ? record["listGap"].toInt() : -1;
    const int width = hasGap && hasWidth ? record["listWidth"].toInt() : -1;
    row->construct(list, gap, width);
  }
  return row;
}

// Can run again to rebuild the rows from dp. It walks the records backwards and puts each row at
// index 0, so the rows end up in record order and above buttons already there.
void MechanicPopupBase::createView() {
  for (auto& row : vecIMec)
    if (row && row->popView().parent() == viewPort().get()) removeItem(&row->popView());
  vecIMec.clear();
  for (auto it = dp.rbegin(); it != dp.rend(); ++it) {
    auto row = makeRow(*it);
    if (!row) {
      // Records are the popups' own definitions: an unknown type is a slip of
      // ours. Its place stays empty, so row i still belongs to record i.
      physics::Printer::print("MechanicPopupBase", "no row type", (*it)["itemType"].toString());
      vecIMec.insert(vecIMec.begin(), nullptr);
      continue;
    }
    row->setData(*it);  // no parent yet, so this first fill reports nothing
    addItemAt(std::dynamic_pointer_cast<platform::display::DisplayObject>(row->popView().shared_from_this()),
              0);
    vecIMec.insert(vecIMec.begin(), row);
  }
  std::weak_ptr<MechanicPopupBase> weak = std::static_pointer_cast<MechanicPopupBase>(shared_from_this());
  auto align = [weak] {
    if (auto self = weak.lock()) self->alignLeftToRight();
  };
  // With a timer queue the alignment runs after the current call has finished; the weak pointer
  // covers a popup destroyed in between.
  if (auto* timers = platform::core::Context::current().find<platform::core::TimerQueue>())
    timers->setTimeout(0, align, weak);
  else
    align();
}

// Gives the aligning rows one common left width: 40, 65 and 50 all become 65. Other rows are
// neither measured nor changed.
void MechanicPopupBase::alignLeftToRight() {
  double widest = 0;
  for (auto& row : vecIMec)
    if (row && row->needAlign()) widest = std::max(widest, row->leftWidth());
  for (auto& row : vecIMec)
    if (row && row->needAlign()) row->setLeftWidth(widest);
}

void MechanicPopupBase::draw() {
  // A row of buttons laid out once is as wide as the rows, so that its
  // centred buttons stand in the middle; it is measured afresh each pass.
  if (delBtnLayout) delBtnLayout->setWidth(NAN);
  // Lays everything out first, because the gap below is computed from the resulting widths.
  ScrollContainer::draw();
  if (firstDraw) {
    firstDraw = false;
    // The gap is 70% of the width the two buttons leave free: a popup 300 wide with two buttons of
    // 40 gets (300 - 80) * 0.7 = 154.
    const double g = (actualWidth() - resetBtn->width() - delBtn->width()) * 0.7;
    // A group that exists before the first draw keeps its buttons and only gets the new gap.
    if (delBtnLayout) {
      delBtnLayout->layout()->setGap(g);
    } else if (!onlyDelbtn) {
      // With three buttons the skin's gap is used, since g leaves the copy button's width out of
      // account.
      if (isAdd_copyBtn && copyBtn)
        addGroupHorizontalView({resetBtn, copyBtn, delBtn}, skin->btnGap);
      else
        addGroupHorizontalView({resetBtn, delBtn}, g);
    }
    // The group was added or its gap changed after the layout above, so a second pass is needed
    // before it is measured.
    if (delBtnLayout) ScrollContainer::draw();
  }
  if (delBtnLayout) {
    const auto& l = layout();
    const double inner = actualWidth() - (l ? l->paddingLeft() + l->paddingRight() : 0);
    // Only widens. With 10 px of padding on each side, a popup 300 wide has 280 inside, so a group
    // of 40 + 154 + 40 = 234 is stretched to 280.
    if (inner > delBtnLayout->width()) {
      delBtnLayout->setWidth(inner);
      ScrollContainer::draw();
    }
  }
}

// Appends a centred row and moves the given buttons into it, skipping null ones. Each call makes a
// new group, and draw() stretches only the latest, the one delBtnLayout holds.
void MechanicPopupBase::addGroupHorizontalView(
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttons, double gap) {
  auto layout = platform::ui::HorizontalLayout::create();
  layout->setGap(gap);
  layout->setHorizontalAlign(platform::ui::Layout::HorizontalAlign::Center);
  layout->setVerticalAlign(platform::ui::Layout::VerticalAlign::Middle);
  delBtnLayout = platform::ui::LayoutGroup::create(layout);
  delBtnLayout->setName("btnGroup");
  addItem(delBtnLayout);
  for (auto& b : buttons) {
    if (!b) continue;
    if (b->parent()) b->removeFromParent();
    delBtnLayout->addChild(b);
  }
}

std::shared_ptr<platform::ui::Button> MechanicPopupBase::createBtn(const std::string& text) {
  platform::ui::ButtonParams params;
  params.defaultSkin = platform::ui::Skins::quad(kButtonSkinW, kButtonSkinH, 0x000000, 0);
  params.downSkin = {};
  auto button = platform::ui::Button::create(params);
  const std::string caption = captionOf(text);
  // Each state gets a label of its own, so no display object is shared between states.
  button->setDefaultIcon(btnIcon(caption));
  button->setUpIcon(btnIcon(caption));
  button->setDownIcon(btnIcon(caption));
  return button;
}

std::shared_ptr<platform::display::DisplayObject> MechanicPopupBase::btnIcon(const std::string& text) {
  platform::ui::LabelParams params;
  params.font = skin->labelFont;
  params.size = skin->labelSize;
  // Keeps the low 24 bits, the RGB part: 0xFF336699 becomes 0x336699. Opacity comes from
  // labelAlpha instead.
  params.color = static_cast<std::uint32_t>(skin->labelColor) & 0xFFFFFF;
  auto label = platform::ui::Label::create(params);
  label->textFormat()->setAlign("center");
  label->setText(text);
  label->setAlpha(skin->labelAlpha);
  // Leaves touches to the button under the label.
  label->setTouchable(false);
  return label;
}

// Looked up afresh on each call and null once the shell is gone or when it holds another kind of
// component, so callers must test it.
std::shared_ptr<MechanicsBase> MechanicPopupBase::component() const {
  auto shell = equipmentShell.lock();
  return shell ? std::dynamic_pointer_cast<MechanicsBase>(shell->component()) : nullptr;
}

// Keeps shell, body and area in step. The shell is stored first because component() reads it; a
// null shell clears the body and sets the area to 0.
void MechanicPopupBase::setCurrentEquipmentShell(std::shared_ptr<physics::EquipmentShell> shell) {
  equipmentShell = shell;
  auto item = component();
  selectBody = item ? item->allowSetingBody() : nullptr;
  getMaxArea();
}

// Adds up the areas of the body's shapes: shapes of 200 and 300 give 500.
void MechanicPopupBase::getMaxArea() {
  maxArea = 0;
  if (!selectBody) return;
  for (const auto& shape : selectBody->shapes()) maxArea += shape->area();
}

void MechanicPopupBase::deleteClick(Event*) {
  if (!selectBody) return;
  // The shared pointer keeps the item alive until its own deletion call returns.
  auto owner = std::dynamic_pointer_cast<MechanicsBase>(BodyUtil::getView(*selectBody));
  if (owner) owner->deleteFromFramework(physics::EquipmentDeleteStr::SAVE_DATA);
}

void MechanicPopupBase::copyBtnClick(Event*) {
  physics::PhysicsFacade::getInstance().sendNotification(MechStr::COPY_BODY_COMMAND,
                                                         platform::core::Body(selectBody));
}

void MechanicPopupBase::resetClick(Event*) { update(); }

// Reloads the rows from dp. With boo false, the guard on the view port swallows the change events
// the rows send meanwhile; with true they reach the other listeners. The item gets a ResetEvent
// either way.
void MechanicPopupBase::update(bool boo) {
  handChange = boo;
  // A handler may rebuild the rows while they reload: walk what stands now.
  for (std::size_t i = 0; i < vecIMec.size() && i < dp.size(); ++i) {
    // Holds the row itself, so it outlives its setData() even if a handler clears vecIMec.
    auto row = vecIMec[i];
    // A copy: a row's own change event may write its record in `dp` while
    // the row still reads it (records are copy-on-write, so this is cheap).
    const Value record = dp[i];
    if (row) row->setData(record);
  }
  // Set back before the event goes out, so that row changes made from here on are heard again.
  handChange = true;
  ResetEvent reset(ResetEvent::RESET, false,
                   opening ? platform::core::Body(ResetEvent::OPENING) : platform::core::Body());
  dispatchEventToComponent(reset);
}

// Changes one coefficient on every shape of the selected body. The material is a copy, so it has
// to be handed back with setMaterial(); the other four values stay as each shape had them.
void MechanicPopupBase::setMaterialValue(double platform::phys::Material::*field, double value) {
  if (!selectBody) return;
  for (const auto& shape : selectBody->shapes()) {
    auto m = shape->material();
    m.*field = value;
    shape->setMaterial(m);
  }
}

void MechanicPopupBase::setBodyDensity(double value) {
  setMaterialValue(&platform::phys::Material::density, value);
}
void MechanicPopupBase::setDynamicFriction(double value) {
  setMaterialValue(&platform::phys::Material::dynamicFriction, value);
}
void MechanicPopupBase::setStaticFriction(double value) {
  setMaterialValue(&platform::phys::Material::staticFriction, value);
}
void MechanicPopupBase::setRollingFriction(double value) {
  setMaterialValue(&platform::phys::Material::rollingFriction, value);
}
void MechanicPopupBase::setElasticity(double value) {
  setMaterialValue(&platform::phys::Material::elasticity, value);
}

// Without a current item the event is dropped.
void MechanicPopupBase::dispatchEventToComponent(Event& event) {
  if (auto item = component()) item->dispatchEvent(event);
}

}  // namespace mech
