// The choice rows: the surface covers and the names a popup record gives,
// single choices reported as "WoodSlopesPlane" or "change", a disabled
// list, the collision layers ticked and reported as "groupList", the radio
// row reporting the selection a reload sets; fills of the list rows silent.
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "mech/popup/GroupList2.h"
#include "mech/popup/GroupList3.h"
#include "mech/popup/GroupList4.h"
#include "mech/popup/HitLayerGroupList.h"
#include "mech/popup/QxButtonGroup.h"
#include "mech/popup/ToggleMaterialRender.h"
#include "physics/utils/SkinConfig.h"

namespace popup_test {
namespace {

constexpr const char* kGroupList2 = "cn.com.mirelo.mech.view.popup::GroupList2";

// A popup of a cover row made with its own names, gap and width, and a layer row.
class ChoicePopup : public mech::MechanicPopupBase {
 protected:
  friend class mech::MechanicPopupBase;
  ChoicePopup() = default;
  void init() override {
    Value covers = Value::object();
    covers["itemType"] = kGroupList2;
    covers["itemTypeParam"] = Value::array({"上", "下", "左"});
    covers["listGap"] = 100;
    covers["listWidth"] = 450;
    covers["textLeft"] = "方向";
    covers["selectedIndex"] = 1;
    Value layers = Value::object();
    layers["itemType"] = "cn.com.mirelo.mech.view.popup::HitLayerGroupList";
    layers["textLeft"] = "碰撞组";
    layers["selectedArr"] = Value::array({1, 3});
    dp = {covers, layers};
    MechanicPopupBase::init();
  }
};

// A popup of one fourth-style list row named by its record.
class FourthListPopup : public mech::MechanicPopupBase {
 protected:
  friend class mech::MechanicPopupBase;
  FourthListPopup() = default;
  void init() override {
    Value row = Value::object();
    row["itemType"] = "cn.com.mirelo.mech.view.popup::GroupList4";
    row["itemTypeParam"] = Value::array({"1", "2"});
    row["textLeft"] = "绳端";
    row["selectedIndex"] = 1;
    dp = {row};
    MechanicPopupBase::init();
  }
};

class ChoiceRowsTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    layer = platform::display::Sprite::create();
    layer->setX(200);
    layer->setY(400);
    stage->addChild(layer);
    for (const char* type : {"change", "WoodSlopesPlane", "groupList"})
      layer->addEventListener(type, [this](Event& e) {
        types.push_back(e.type());
        heard.push_back(e.data().value());
      });
  }
  template <class Row>
  std::shared_ptr<Row> put(std::shared_ptr<Row> r, const Value& record) {
    r->setData(record);
    layer->addChild(r);
    r->validate();
    return r;
  }
  void tapEntry(const mech::GroupListBase& row, int i) { tapOn(*row.list()->itemRenderer(i)); }
  std::vector<std::string> types;
  std::vector<Value> heard;
  std::shared_ptr<platform::display::Sprite> layer;
};

Value record(const std::string& label, int selected) {
  Value r = Value::object();
  r["textLeft"] = label;
  r["selectedIndex"] = selected;
  return r;
}

TEST_F(ChoiceRowsTest, TheCoverRowOffersTheFourCoversAndReportsATap) {
  auto r = put(mech::GroupList2::create(), record("表面", 2));
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(r->list()->dataProvider().size(), 4u);
  EXPECT_EQ(r->list()->dataProvider()[3].value()["name"].toString(), "毛巾");
  EXPECT_EQ(r->list()->dataProvider()[0].value()["index"].toInt(), 1);
  EXPECT_EQ(r->list()->selectedIndex(), 2);
  EXPECT_DOUBLE_EQ(r->entryPitch(), 10 + 90);
  // Two-character covers are wider than that pitch: they move apart, and the
  // list (400 wide when no gap is given) widens to hold them.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(r->list()->itemRenderer(i)->getBounds(nullptr).right(),
              r->list()->itemRenderer(i + 1)->getBounds(nullptr).x);
  EXPECT_GE(r->list()->width(), 400);
  EXPECT_GE(r->list()->getBounds(nullptr).right(),
            r->list()->itemRenderer(3)->getBounds(nullptr).right() - 1e-6);

  tapEntry(*r, 1);
  ASSERT_EQ(types, (std::vector<std::string>{"WoodSlopesPlane"}));
  EXPECT_EQ(heard[0]["selected"].toInt(), 1);
  EXPECT_EQ(heard[0]["label"].toString(), "表面");
  r->setData(record("表面", 3));  // a reload: silent
  EXPECT_EQ(types.size(), 1u);
  EXPECT_EQ(r->list()->selectedIndex(), 3);
}

TEST_F(ChoiceRowsTest, APopupRecordMakesTheRowWithItsNamesGapAndWidth) {
  auto popup = mech::MechanicPopupBase::make<ChoicePopup>();
  stage->addChild(popup);
  tick(0);
  auto* covers = dynamic_cast<mech::GroupList2*>(popup->rows()[0].get());
  ASSERT_TRUE(covers);
  EXPECT_EQ(covers->names(), (std::vector<std::string>{"上", "下", "左"}));
  EXPECT_DOUBLE_EQ(covers->entryPitch(), 100 + 10);
  EXPECT_DOUBLE_EQ(covers->list()->width(), 450);
  EXPECT_EQ(covers->list()->selectedIndex(), 1);
  auto e1 = covers->list()->itemRenderer(1)->getBounds(nullptr),
       e2 = covers->list()->itemRenderer(2)->getBounds(nullptr);
  EXPECT_NEAR(e2.x - e1.x, 110, 1e-6);
  auto* layers = dynamic_cast<mech::HitLayerGroupList*>(popup->rows()[1].get());
  ASSERT_TRUE(layers);
  EXPECT_EQ(layers->getSelectedArr(), (std::vector<int>{1, 3}));
  EXPECT_DOUBLE_EQ(covers->leftWidth(), layers->leftWidth());
}

TEST_F(ChoiceRowsTest, TheNamedListSizesItselfByItsNamesAndADisabledOneTakesNoTaps) {
  Value rec = record("液体", 0);
  rec["group"] = Value::array({"水", "油", "酒"});
  auto r = put(mech::GroupList3::create(), rec);  // canChange missing: disabled
  EXPECT_DOUBLE_EQ(r->list()->width(), 300);
  EXPECT_DOUBLE_EQ(r->entryPitch(), 10 + 20 + 70);
  EXPECT_DOUBLE_EQ(r->alpha(), 0.5);
  tapEntry(*r, 2);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(r->list()->selectedIndex(), 0);

  rec["canChange"] = true;
  r->setData(rec);
  EXPECT_TRUE(heard.empty());
  EXPECT_DOUBLE_EQ(r->alpha(), 1);
  tapEntry(*r, 2);
  ASSERT_EQ(types, (std::vector<std::string>{"change"}));
  EXPECT_EQ(heard[0]["label"].toString(), "液体");
  EXPECT_EQ(heard[0]["selected"].toInt(), 2);
}

TEST_F(ChoiceRowsTest, TheLayerRowTicksTheRecordsLayersAndReportsEveryFlip) {
  Value rec = record("碰撞组", -1);
  rec["selectedArr"] = Value::array({1, 3});
  auto r = put(mech::HitLayerGroupList::create(), rec);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(r->getSelectedArr(), (std::vector<int>{1, 3}));
  EXPECT_EQ(r->list()->dataProvider()[1].value()["name"].toString(), "2组");
  auto* first = dynamic_cast<mech::ToggleMaterialRender*>(r->list()->itemRenderer(0).get());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->button()->isSelected());
  EXPECT_TRUE(first->entry()["isSelected"].toBool());

  auto layersHeard = [&] {
    std::vector<int> v;
    const Value& arr = heard.back()["selectedArr"];
    for (std::size_t i = 0; i < arr.size(); ++i) v.push_back(arr[i].toInt());
    return v;
  };
  tapEntry(*r, 1);
  ASSERT_EQ(types.back(), "groupList");
  EXPECT_EQ(layersHeard(), (std::vector<int>{1, 2, 3}));
  for (int i : {0, 1, 2}) tapEntry(*r, i);
  EXPECT_TRUE(layersHeard().empty());
  EXPECT_EQ(heard.size(), 4u);

  // A record without a list shows layer 1, as the item counts it.
  r->setData(record("碰撞组", -1));
  EXPECT_EQ(r->getSelectedArr(), (std::vector<int>{1}));
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ChoiceRowsTest, TheRadioRowReportsTheSelectionAReloadSetsWhenItChanges) {
  auto r = mech::QxButtonGroup::create({"直尺", "三角板"});
  r->setData(record("类型", 1));  // no parent yet
  layer->addChild(r);
  EXPECT_TRUE(heard.empty());
  ASSERT_EQ(r->radios().size(), 2u);
  EXPECT_EQ(r->group()->selectedIndex(), 1);

  r->setData(record("类型", 1));  // made afresh: the group starts at the first, so 1 is a change
  ASSERT_EQ(types, (std::vector<std::string>{"WoodSlopesPlane"}));
  EXPECT_EQ(heard[0]["selected"].toInt(), 1);
  EXPECT_EQ(heard[0]["label"].toString(), "类型");
  r->setData(record("类型", 0));
  EXPECT_EQ(heard.size(), 1u);

  r->validate();
  tapOn(*r->radios()[1]);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1]["selected"].toInt(), 1);
}

// The fourth list row is built from its record like the others; the shipped
// skins have no entry for it, so it takes the class defaults (20 between
// entries, 400 wide) where the cover row's entry gives 90.
TEST_F(ChoiceRowsTest, TheFourthListRowComesFromItsRecordWithTheSkinDefaults) {
  EXPECT_FALSE(physics::SkinConfig::getInstance().getSkinByName(mech::GroupList4::kClassName));
  auto popup = mech::MechanicPopupBase::make<FourthListPopup>();
  stage->addChild(popup);
  tick(0);
  auto* row = dynamic_cast<mech::GroupList4*>(popup->rows()[0].get());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->className(), "GroupList4");
  EXPECT_EQ(row->names(), (std::vector<std::string>{"1", "2"}));
  EXPECT_DOUBLE_EQ(row->entryPitch(), 10 + 20);
  EXPECT_DOUBLE_EQ(row->list()->width(), 400);
  EXPECT_EQ(row->list()->selectedIndex(), 1);
  // On its own it reports a tap as the cover row does, and a fill is silent.
  auto own = put(mech::GroupList4::create({"1", "2"}), record("绳端", 1));
  EXPECT_TRUE(heard.empty());
  tapEntry(*own, 0);
  ASSERT_EQ(types, (std::vector<std::string>{"WoodSlopesPlane"}));
  EXPECT_EQ(heard[0]["selected"].toInt(), 0);
  EXPECT_EQ(heard[0]["label"].toString(), "绳端");
  // The cover row beside it keeps its own entry's gap.
  EXPECT_DOUBLE_EQ(mech::GroupList2::create()->entryPitch(), 10 + 90);
}

}  // namespace
}  // namespace popup_test
