/*
 * Builds the profile form, fills it from the user data and, on closing, sends just the fields that
 * differ from what was shown. build() makes the widgets, lays them out and asks for the profile;
 * knockDoor() copies the data in and takes a snapshot in shown_. Later edits are compared with
 * that snapshot by changedFields(), which close() calls while the inputs still hold their text.
 * Leaving the stage then blanks them. The flag filling_ keeps changes made by the code out of the
 * usage statistics.
 */
#include "physics/view/popup_view/PersonalCenterPopup.h"

#include "physics/data/AppStr.h"
#include "physics/data/Stats.h"
#include "physics/data/UserData.h"
#include "physics/manager/TextureStr.h"
#include "physics/mediator/HeaderMediator.h"
#include "physics/mediator/PopupViewMediator.h"
#include "physics/model/Locale.h"
#include "physics/utils/OS.h"
#include "platform/mvc/Facade.h"
#include "platform/ui/Skins.h"

namespace physics {

using platform::core::Value;
using platform::display::Event;

namespace {
constexpr double kValueColumnWidth = 350;
constexpr double kRowHeight = 60;
constexpr double kTextSize = 30;
constexpr double kRadioGap = 140;
constexpr double kRadioIconGap = 15;
constexpr double kTabGap = 40;
constexpr double kTabLabelSize = 25;
constexpr std::uint32_t kSchoolGrey = 0x808080;
// The order sets the tab indices. The statistics labels below must keep the same order, and
// professionChanged() and knockDoor() count on exactly three entries.
const char* const kProfessionKeys[] = {"student", "teacher", "parents"};
const char* const kProfessionStats[] = {Stats::BTNCLICK_ELEC_USER_BY_STUDENT, Stats::BTNCLICK_ELEC_USER_BY_TEACHER,
                                        Stats::BTNCLICK_ELEC_USER_BY_PARENTS};

void send(const char* name, const Value& body) { platform::mvc::Facade::current().sendNotification(name, body); }
}  // namespace

void PersonalCenterPopup::registerPopupClass() {
  PopupViewMediator::setPopupClass(PopupViewMediator::Kind::PersonalCenter, [] {
    auto popup = create();
    // The join button shows when both hold: the locale is not en_US and the system is not iOS.
    popup->setJoinGroupVisible(Locale::TYPE() != "en_US" && OS::osType() != OS::IOS);
    return std::static_pointer_cast<PopupViewAbstract>(popup);
  });
}

// Serves both the row names and the read-only values. It is left-aligned for values; addRow()
// turns the names to the right.
std::shared_ptr<platform::display::TextField> PersonalCenterPopup::label(const std::string& text) {
  auto field = platform::display::TextField::create(bgW / 2.5, kRowHeight, text);
  field->setFontName("Verdana");
  field->setFontSize(kTextSize);
  field->setColor(0x000000);
  field->setHAlign("left");
  field->setVAlign("top");
  field->setTouchable(false);
  return field;
}

std::shared_ptr<platform::ui::TextInput> PersonalCenterPopup::input(int maxChars, std::uint32_t color) {
  platform::ui::TextInputParams p;
  p.backgroundSkin = platform::ui::Skins::quad(kValueColumnWidth, kRowHeight, 0xFFFFFF, 0);
  p.font = "Verdana";
  p.size = kTextSize;
  p.color = color;
  auto field = platform::ui::TextInput::create(p);
  field->setSize(kValueColumnWidth, kRowHeight);
  field->setMaxChars(maxChars);
  return field;
}

// Works in two passes: first the widgets are made and collected in rows, then they are placed,
// because the gap depends on the sum of all heights.
void PersonalCenterPopup::build() {
  PopupViewAbstract::build();
  setTitleTextFieldText(getLocaleString("personal_center"));
  setRightButtonLabel(getLocaleString("close"));
  // The save reads the inputs, so it runs before the popup leaves the stage.
  rightButtonTriggeredCallback = [this] { close(); };

  auto& body = *bodyScrollContainer->content();
  const double bodyW = bodyScrollContainer->width(), bodyH = bodyScrollContainer->height();
  // Centres the value column: a body 1000 wide puts it at 325, with the names ending there.
  const double valueX = (bodyW - kValueColumnWidth) / 2;
  const std::string colon = "：";

  head_ = BaseButton::create();
  // Kept apart from the button that wears it, so showGenderIcon() can change the texture without
  // touching the button.
  avatar_ = getImage(TextureStr::TEXTURE_ATLAS1, "header_man");
  head_->setDefaultSkin(avatar_);
  body.addChild(head_);
  nickname_ = input(kNicknameMaxChars, 0x000000);
  body.addChild(nickname_);

  struct Row {
    std::shared_ptr<platform::display::DisplayObject> value;
    double height;
  };
  std::vector<std::pair<std::shared_ptr<platform::display::TextField>, Row>> rows;
  // Adds the name and its value to the body and notes the row's height; positions come later, in
  // the order of these calls.
  auto addRow = [&](const char* key, std::shared_ptr<platform::display::DisplayObject> value, double height) {
    auto name = label(getLocaleString(key) + colon);
    name->setHAlign("right");
    body.addChild(name);
    if (value) body.addChild(value);
    rows.push_back({name, {value, height}});
  };

  account_ = label("");
  addRow("account", account_, kRowHeight);
  grade_ = label("");
  addRow("grade", grade_, kRowHeight);

  auto radios = platform::display::Sprite::create();
  genderGroup_ = platform::ui::ToggleGroup::create();
  // The man comes first: genderChanged() and knockDoor() take index 0 as gender 1.
  const struct {
    const char *key, *up, *down;
  } genders[] = {{"man", "radio_button_up(male)", "radio_button_down(male)"},
                 {"lady", "radio_button_up(female)", "radio_button_down(female)"}};
  double radioX = 0;
  for (const auto& g : genders) {
    auto params = platform::ui::Radio::defaultParams();
    params.size = kTextSize;
    params.color = 0x000000;
    params.gap = kRadioIconGap;
    params.iconPosition = platform::ui::ButtonParams::IconPosition::Right;
    params.defaultIcon = platform::ui::Skins::image(getTexture(TextureStr::TEXTURE_ATLAS1, g.up));
    params.defaultSelectedIcon = platform::ui::Skins::image(getTexture(TextureStr::TEXTURE_ATLAS1, g.down));
    // The touch and hover states share one icon, so the look changes with the selection alone.
    params.upIcon = params.downIcon = params.hoverIcon = params.defaultIcon;
    params.selectedUpIcon = params.selectedDownIcon = params.selectedHoverIcon = params.defaultSelectedIcon;
    auto radio = platform::ui::Radio::create(params);
    radio->setLabel(getLocaleString(g.key));
    radio->setToggleGroup(genderGroup_);
    radio->setX(radioX);
    // Each step is 140 + 350 / 4 = 227.5, which is where the second button starts.
    radioX += kRadioGap + kValueColumnWidth / 4;
    radios->addChild(radio);
    radios_.push_back(radio);
  }
  // Added after the buttons joined the group, so a selection made while the group fills does not
  // reach genderChanged().
  genderGroup_->addEventListener(Event::CHANGE, [this](Event&) { genderChanged(); });
  addRow("gender", radios, kRowHeight);

  school_ = input(kSchoolMaxChars, kSchoolGrey);
  addRow("school", school_, kRowHeight);

  profession_ = platform::ui::TabBar::create();
  // Makes new skins at each call, because a display object can have just one parent and the tabs
  // cannot share them.
  profession_->setTabFactory([this] {
    auto tab = platform::ui::ToggleButton::create();
    tab->setDefaultSkin(getImage(TextureStr::TEXTURE_ATLAS1, "personal_center_button_up"));
    tab->setDefaultSelectedSkin(getImage(TextureStr::TEXTURE_ATLAS1, "personal_center_button_down"));
    tab->textFormat()->setSize(kTabLabelSize);
    tab->textFormat()->setColor(0x000000);
    return tab;
  });
  profession_->setGap(kTabGap);
  std::vector<platform::core::Body> tabs;
  for (const char* key : kProfessionKeys) tabs.emplace_back(Value(getLocaleString(key)));
  profession_->setDataProvider(std::move(tabs));
  // Comes after the data provider is set, so a first selection made by the tab bar is not taken
  // for the user's choice.
  profession_->addEventListener(Event::CHANGE, [this](Event&) { professionChanged(); });
  addRow("profession", profession_, kRowHeight);

  joinGroup_ = BaseButton::create();
  joinGroup_->setDefaultSkin(getImage(TextureStr::TEXTURE_ATLAS1, "join_the_QQ_group"));
  joinGroup_->addEventListener(Event::TRIGGERED, [](Event&) { send(AppStr::JOIN_QQ_GROUP, Value()); });
  body.addChild(joinGroup_);

  // Avatar and nickname on top, then the rows, then the join button, with
  // equal gaps, the whole block centred in the body.
  head_->validate();
  joinGroup_->validate();
  const double headH = std::max(head_->height(), kRowHeight);
  // The join button's height counts even when it is hidden, so the rows stand the same either way.
  double total = headH + joinGroup_->height();
  for (auto& [name, row] : rows) total += row.height;
  const int items = int(rows.size()) + 2;
  // Five rows and two further items leave eight gaps, counting those above and below. A body 900
  // high with an avatar of 100 and a button of 80 has 900 - 480 = 420 left, so each gap is 52.5.
  // In a body too low for the block the gap is 0 rather than negative.
  const double gap = std::max(0.0, (bodyH - total) / (items + 1));
  double y = gap;
  head_->setX(valueX - head_->width() - kRadioIconGap);
  head_->setY(y);
  nickname_->setX(valueX);
  // Centres the nickname on the avatar's height: 20 down beside an avatar 100 high.
  nickname_->setY(y + (headH - kRowHeight) / 2);
  y += headH + gap;
  for (auto& [name, row] : rows) {
    name->setX(valueX - name->width());
    name->setY(y);
    row.value->setX(valueX);
    row.value->setY(y);
    y += row.height + gap;
  }
  joinGroup_->setX((bodyW - joinGroup_->width()) / 2);
  joinGroup_->setY(y);

  nickname_->addEventListener(platform::ui::TextInput::FOCUS_IN,
                              [this](Event&) { sendStats(Stats::BTNCLICK_ELEC_USER_BY_NICKNAME); });
  school_->addEventListener(platform::ui::TextInput::FOCUS_IN,
                            [this](Event&) { sendStats(Stats::BTNCLICK_ELEC_USER_BY_SCHOOL); });
  addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& e) {
    if (e.target() == this) leftStage();
  });

  // Looks the header up at each call, so a picture loaded later is found; no mediator or no view
  // gives null.
  pictureSource = [] () -> std::shared_ptr<platform::display::Texture> {
    auto header = platform::mvc::Facade::current().retrieveMediator<HeaderMediator>(HeaderMediator::NAME);
    return header && header->view() ? header->view()->userIconBitmapData() : nullptr;
  };
  // A fresh profile for the next opening.
  send(AppStr::GET_USER_DATA_COMMAND, Value());
}

void PersonalCenterPopup::setJoinGroupVisible(bool on) { joinGroup_->setVisible(on); }

std::shared_ptr<platform::display::Texture> PersonalCenterPopup::picture() const {
  return pictureSource ? pictureSource() : nullptr;
}

std::shared_ptr<platform::display::Texture> PersonalCenterPopup::avatarTexture() const {
  return avatar_->texture();
}

// The user's own picture wins over the gender icon. It is scaled to the mask's width, so a picture
// 240 wide under a mask of 120 gets 0.5; without a mask, or with a width of 0, the scale is 1.
void PersonalCenterPopup::showGenderIcon() {
  if (auto own = picture()) {
    const double width = getTexture(TextureStr::TEXTURE_ATLAS1, "head_mask")
                             ? getTexture(TextureStr::TEXTURE_ATLAS1, "head_mask")->width()
                             : own->width();
    avatar_->setTexture(own);
    avatar_->readjustSize();
    const double scale = own->width() > 0 ? width / own->width() : 1;
    avatar_->setScale(scale);
    return;
  }
  avatar_->setTexture(getTexture(TextureStr::TEXTURE_ATLAS1, genderType == 1 ? "header_man" : "header_lady"));
  avatar_->readjustSize();
  // Takes back the scale that an own picture may have left.
  avatar_->setScale(1);
}

void PersonalCenterPopup::sendStats(const char* label) {
  // knockDoor() sets the tabs and the radio buttons itself; the changes this fires are not clicks
  // by the user.
  if (filling_) return;
  Value body = Value::object();
  body["command"] = Stats::BTNCLICK_ELEC_USER;
  body["label"] = label;
  send(AppStr::SEND_STATS, body);
}

void PersonalCenterPopup::genderChanged() {
  // Any index but 0 gives 2, so genderType has just these two values here.
  genderType = genderGroup_->selectedIndex() == 0 ? 1 : 2;
  showGenderIcon();
  sendStats(genderType == 1 ? Stats::BTNCLICK_ELEC_USER_BY_MALE : Stats::BTNCLICK_ELEC_USER_BY_WOMAN);
}

void PersonalCenterPopup::professionChanged() {
  const int index = profession_->selectedIndex();
  // The index is negative when no tab is selected; the upper bound guards the two arrays of three.
  if (index < 0 || index >= 3) return;
  // Holds the word in the current language, not the key, which is the form knockDoor() compares
  // with the profile.
  zhiwei = getLocaleString(kProfessionKeys[index]);
  sendStats(kProfessionStats[index]);
}

// Ignores its argument and reads the shared user data. filling_ is raised before the first widget
// changes and lowered after the last.
void PersonalCenterPopup::knockDoor(const Value&) {
  auto user = UserData::getInstance();
  filling_ = true;
  nickname_->setText(user->shownName());
  account_->setText(user->email);
  grade_->setText(Locale::language() == 2 ? user->groupname_en + " " + user->rank_en
                                          : user->groupname + " " + user->rank);
  school_->setText(user->schoolname);
  // Without a match the selected tab and zhiwei stay as they were.
  for (int i = 0; i < 3; ++i)
    if (getLocaleString(kProfessionKeys[i]) == user->zhiwei) {
      profession_->setSelectedIndex(i);
      // Set directly as well, since choosing the tab that is already selected need not fire a
      // change.
      zhiwei = user->zhiwei;
    }
  genderGroup_->setSelectedIndex(user->gender == 1 ? 0 : 1);
  // Any gender other than 1 counts as 2, just as the radio index above does.
  genderType = user->gender == 1 ? 1 : 2;
  showGenderIcon();
  filling_ = false;
  // What the user sees now is what counts as unchanged.
  shown_ = {nickname_->text(), school_->text(), zhiwei, genderType};
}

// An edited nickname alone gives an object with that one key; with nothing changed the object has
// no keys, which close() checks.
Value PersonalCenterPopup::changedFields() const {
  Value fields = Value::object();
  if (nickname_->text() != shown_.nickname) fields["nickname"] = nickname_->text();
  if (genderType != shown_.gender) fields["gender"] = genderType;
  if (school_->text() != shown_.schoolname) fields["schoolname"] = school_->text();
  if (zhiwei != shown_.zhiwei) fields["zhiwei"] = zhiwei;
  return fields;
}

void PersonalCenterPopup::close() {
  const Value fields = changedFields();
  if (!fields.keys().empty()) send(AppStr::CHANGE_EDITUSER_COMMAND, fields);
  // The gender goes to the header even if no field changed, but not when the user has a picture of
  // their own.
  if (!picture()) send(CHANGE_HEADER, Value(genderType));
}

// Runs on removal from the stage, so close() must have read the inputs before this.
void PersonalCenterPopup::leftStage() {
  nickname_->setText("");
  account_->setText("");
  grade_->setText("");
  school_->setText("");
  avatar_->setTexture(getTexture(TextureStr::TEXTURE_ATLAS1, "header_man"));
  avatar_->readjustSize();
  avatar_->setScale(1);
}

}  // namespace physics
