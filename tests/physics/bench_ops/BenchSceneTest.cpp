// The bench's scene operations: where an added apparatus lands, what an add
// tells the other apparatus and plays, the passes of a restore, emptying and
// deleting, and the snapshot round trip.
#include "BenchOpsFixture.h"
#include "physics/mediator/GpuMainMediator.h"

namespace bench_ops_test {
namespace {

using physics::BenchScene;

class BenchSceneTest : public BenchOpsFixture {};

// Without an offset the 100 × 100 item is centred: 500 - 50 and 400 - 50 give (450, 350). A drop
// offset replaces the centring instead of adding to it: 500 + 10 and 400 + 20 give (510, 420).
TEST_F(BenchSceneTest, PlacementOfAnItemWithoutABody) {
  struct Case {
    const char* name;
    std::optional<Point> foot, drop;
    // Of the values used here, -1 stands for a tap, and only then does the item's own foothold
    // replace the requested point; 0 and 40 keep the request.
    double dragDistance;
    Point shell;  // where the shell lands for a request at (500, 400)
  };
  const Case cases[] = {
      {"centred on the point", {}, {}, 0, {450, 350}},
      {"drop offset added", {}, Point{10, 20}, 0, {510, 420}},
      {"a tap sends it to its own foothold", Point{300, 300}, {}, -1, {250, 250}},
      {"a tap adds the drop offset to the foothold", Point{300, 300}, Point{10, 20}, -1, {310, 320}},
      {"a drag keeps the request's point", Point{300, 300}, {}, 40, {450, 350}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = Item::make();
    item->foot = c.foot;
    item->drop = c.drop;
    BenchScene::AddOptions o;
    o.footholdGlobalPoint = Point{500, 400};
    o.dragDistance = c.dragDistance;
    auto shell = BenchScene::addEquipmentShell(*bench, item, o);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->name(), "component");
    EXPECT_EQ(shell->component(), item);
    // The links have to agree in both directions: the shell knows its component, and the component
    // knows its shell and container.
    EXPECT_EQ(item->realer.lock().get(), shell.get());
    EXPECT_EQ(item->container.lock(), bench->equipmentContainer);
    EXPECT_DOUBLE_EQ(shell->x(), c.shell.x);
    EXPECT_DOUBLE_EQ(shell->y(), c.shell.y);
    // Shells from earlier rows stay on the bench, so the new one is looked for at the end of the
    // list, not at a fixed index.
    EXPECT_EQ(bench->getEquipmentShellArray().back(), shell);  // on top
  }
}

// Here the shell stays at (0, 0) and the item itself carries the position, the reverse of an item
// without a body.
TEST_F(BenchSceneTest, PlacementOfAMechanicsItemMovesTheItemAndKeepsItsRectOnTheStage) {
  const double H = physics::AppStr::H();
  // Reaches 20 to either side of the item's origin and 10 above and below it. At x = 5 the left
  // edge would be at -15, so the item moves to 20; at 2040 it moves to 2028, where the right edge
  // meets 2048. At H - 50 it rises to H - 110, which leaves a band of 100 free below the
  // rectangle.
  const Rectangle r{-20, -10, 40, 20};
  struct Case {
    const char* name;
    Point at;
    std::optional<Point> drop;
    std::optional<Rectangle> rect;
    Point item;
  };
  const Case cases[] = {
      {"at the point", {500, 400}, {}, {}, {500, 400}},
      {"drop offset added", {500, 400}, Point{5, 6}, {}, {505, 406}},
      {"pushed right off the left edge", {5, 400}, {}, r, {20, 400}},
      {"pushed left off the right edge", {2040, 400}, {}, r, {2028, 400}},
      {"pushed down from the top", {500, 2}, {}, r, {500, 10}},
      {"lifted above the floor band", {500, H - 50}, {}, r, {500, H - 110}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mech = Mech::make();
    mech->drop = c.drop;
    mech->setRect(c.rect);
    BenchScene::AddOptions o;
    o.footholdGlobalPoint = c.at;
    o.dragDistance = 30;
    // A new item is built exactly once and receives the drag pivot; the same add with false places
    // it without building.
    o.isCreateNew = true;
    o.dragPivotP = Point{7, 8};
    auto shell = BenchScene::addEquipmentShell(*bench, mech, o);
    ASSERT_TRUE(shell);
    EXPECT_EQ(shell->x(), 0);
    EXPECT_EQ(shell->y(), 0);
    EXPECT_DOUBLE_EQ(mech->x(), c.item.x);
    EXPECT_DOUBLE_EQ(mech->y(), c.item.y);
    EXPECT_EQ(mech->inits, 1);
    ASSERT_TRUE(mech->pivot);
    EXPECT_EQ(mech->pivot->x, 7);
  }
  // Not new: placed, not built.
  auto mech = Mech::make();
  BenchScene::AddOptions o;
  o.footholdGlobalPoint = Point{500, 400};
  o.isCreateNew = false;
  BenchScene::addEquipmentShell(*bench, mech, o);
  EXPECT_EQ(mech->x(), 500);
  EXPECT_EQ(mech->inits, 0);
}

TEST_F(BenchSceneTest, AnAddWithAPointTellsPartnersAndPlaysTheSoundWithoutOneNothing) {
  auto partner = Partner::make();
  BenchScene::AddOptions placed;
  placed.footholdGlobalPoint = Point{500, 400};
  BenchScene::addEquipmentShell(*bench, partner, placed);
  // The partner is already on the bench when its own add is announced, so it hears itself.
  ASSERT_EQ(partner->heard.size(), 1u);  // itself included
  EXPECT_EQ(partner->heard[0], partner.get());
  auto item = Item::make();
  BenchScene::addEquipmentShell(*bench, item, placed);
  ASSERT_EQ(partner->heard.size(), 2u);
  EXPECT_EQ(partner->heard[1], item.get());
  EXPECT_EQ(sounds, (std::vector<std::string>{"tuo_chu_dong_xi", "tuo_chu_dong_xi"}));

  // No point: neither placed nor announced nor heard.
  auto mech = Mech::make();
  BenchScene::AddOptions none;
  none.isCreateNew = true;
  ASSERT_TRUE(BenchScene::addEquipmentShell(*bench, mech, none));
  // Even with isCreateNew set there is no build, because building goes together with placing, and
  // that needs a point.
  EXPECT_EQ(mech->inits, 0);
  EXPECT_EQ(partner->heard.size(), 2u);
  EXPECT_EQ(sounds.size(), 2u);

  // Sound off by request, and silent while the bench screen was just shown again.
  placed.playSound = false;
  BenchScene::addEquipmentShell(*bench, Item::make(), placed);
  placed.playSound = true;
  physics::GpuMainMediator::temp_flag_is_qieshangcheng() = true;
  BenchScene::addEquipmentShell(*bench, Item::make(), placed);
  // The flag is global, so it has to be put back or later tests would play no sound.
  physics::GpuMainMediator::temp_flag_is_qieshangcheng() = false;
  EXPECT_EQ(sounds.size(), 2u);
  // Partner, item, mechanics item and the two silent ones: silence does not stop an add.
  EXPECT_EQ(shellCount(), 5u);
}

TEST_F(BenchSceneTest, AddByNameMakesTheClassOrNothing) {
  std::vector<Value> stats;
  // The hook maps a class name to its catalogue name. An empty answer still lets the apparatus be
  // added, but no statistics are sent for it.
  physics::BenchScene::catalogueName() = [](const std::string& c) -> std::optional<std::string> {
    if (c == kItem) return std::string("弹簧");
    return std::nullopt;
  };
  struct Listener : platform::mvc::Mediator {
    explicit Listener(std::vector<Value>* out) : Mediator("statsListener"), out(out) {}
    std::vector<std::string> listNotificationInterests() const override { return {"send_stats"}; }
    void handleNotification(const platform::mvc::Notification& n) override {
      out->push_back(n.getBody().value());
    }
    std::vector<Value>* out;
  };
  physics::PhysicsFacade::getInstance().registerMediator(std::make_shared<Listener>(&stats));

  EXPECT_TRUE(BenchScene::addEquipmentShell(*bench, std::string(kItem), {}));
  EXPECT_TRUE(BenchScene::addEquipmentShell(*bench, std::string(kPartner), {}));  // not in the catalogue
  // Each of the next four calls returns an empty pointer and leaves nothing on the bench: an
  // unknown name, a factory that throws, a name registered in another role, and a null object. The
  // exception does not get out to the caller.
  EXPECT_FALSE(BenchScene::addEquipmentShell(*bench, std::string("cn.com.mirelo.test::Nothing"), {}));
  EXPECT_FALSE(BenchScene::addEquipmentShell(*bench, std::string(kBroken), {}));
  EXPECT_FALSE(BenchScene::addEquipmentShell(*bench, std::string(kProvider), {}));  // not an apparatus
  EXPECT_FALSE(BenchScene::addEquipmentShell(*bench, BenchScene::DisplayPtr{}, {}));
  EXPECT_EQ(shellCount(), 2u);
  // Two apparatus were added, but only the one with a catalogue name is reported.
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0]["command"].toString(), "drag_elec");
  EXPECT_EQ(stats[0]["label"].toString(), "弹簧");

  // A restore sends none.
  BenchScene::updateEquipmentContainer(*bench, bench->getEquipmentShellDataArray());
  EXPECT_EQ(shellCount(), 2u);
  EXPECT_EQ(stats.size(), 1u);
}

Value record(const char* cls, const char* tag) {
  Value r = Value::object();
  r["classType"] = cls;
  r["tag"] = tag;
  r["x"] = 10;
  r["y"] = 20;
  return r;
}

// The list deliberately mixes good records with three that cannot become apparatus, and puts the
// wire first and the provider last, so the order of the passes cannot be mistaken for the order of
// the list.
TEST_F(BenchSceneTest, RestorePassesPairRecordsByPlaceApplyExtrasBeforeDataAndPutWiresLast) {
  BenchScene::addEquipmentShell(*bench, Item::make(), {});  // the bench is emptied first
  Value records = Value::array();
  records.push(record(kWire, "w"));
  records.push(record(kItem, "a"));
  records.push(record("cn.com.mirelo.test::Unknown", "u"));
  records.push(record(kBroken, "b"));
  records.push(Value::null());
  records.push(record(kPartner, "c"));
  Value extra = Value::object();
  extra["classType"] = kProvider;
  extra["state"] = "restored";
  records.push(extra);

  EXPECT_EQ(BenchScene::updateEquipmentContainer(*bench, records), 3u);  // unknown, broken, null

  // Each pass covers the whole list before the next begins. The provider's state is in place
  // before any apparatus receives data, although its record comes last. The wire gets no early
  // hook here, and its data arrives after that of the others.
  EXPECT_EQ(journal, (std::vector<std::string>{"before:a", "before:c", "extra:restored", "data:a", "data:c",
                                               "data:w"}));
  EXPECT_EQ(stack(), (std::vector<std::string>{"Item", "Partner", "ElecWire"}));
  // Between "a" and "c" lie three failed records. Pairing shells with records by counting
  // successes would hand this shell "u"; the place in the list has to be kept.
  EXPECT_EQ(itemAt(1)->tag, "c");
  EXPECT_EQ(bench->getEquipmentShellArray()[0]->x(), 10);
  EXPECT_EQ(providerState.toString(), "restored");
  EXPECT_EQ(recorder->count("UNDO_RESTORE_COMMAND"), 0u);  // a restore is no step of its own
  EXPECT_TRUE(sounds.empty());                             // nothing had a foothold

  for (const Value& empty : {Value::array(), Value::null()}) {
    BenchScene::updateEquipmentContainer(*bench, empty);
    EXPECT_EQ(shellCount(), 0u);
    EXPECT_EQ(surface->parent(), bench->equipmentContainer.get());  // the touch surface stays
  }
}

TEST_F(BenchSceneTest, RestoringAnItemWithItsOwnFootholdPlacesItThereWithTheSoundOnce) {
  // The foothold is set in the factory because a restore creates the object itself, and the record
  // has no member for it.
  physics::ClassRegister::getInstance().add<experimentalApparatus::EABase>(
      physics::ClassRole::Apparatus, "cn.com.mirelo.test::Footed", [] {
        auto i = Item::make("cn.com.mirelo.test::Footed");
        i->foot = Point{300, 300};
        return std::static_pointer_cast<experimentalApparatus::EABase>(i);
      });
  Value records = Value::array();
  Value r = Value::object();
  r["classType"] = "cn.com.mirelo.test::Footed";
  r["tag"] = "f";
  records.push(r);
  BenchScene::updateEquipmentContainer(*bench, records);
  ASSERT_EQ(shellCount(), 1u);
  EXPECT_EQ(sounds, (std::vector<std::string>{"tuo_chu_dong_xi"}));
  // The item is centred on its foothold: 300 - 50 = 250.
  EXPECT_EQ(bench->getEquipmentShellArray()[0]->x(), 250);  // no x in the record: the foothold stands
}

TEST_F(BenchSceneTest, SnapshotRestoreSnapshotGivesAnEqualList) {
  // Saving and restoring use separate registrations: this one puts the provider's record into
  // snapshots, while the fixture's class register lets a restore find the provider by name.
  physics::PhysicsBridge::registerExtraSaveDataObj<Provider>();
  BenchScene::AddOptions at;
  at.footholdGlobalPoint = Point{500, 400};
  auto a = BenchScene::addEquipmentShell(*bench, std::string(kItem), at);
  itemAt(0)->tag = "a";
  BenchScene::addEquipmentShell(*bench, std::string(kWire), at);
  // A different point keeps the records distinguishable, so an exchange of positions would show.
  at.footholdGlobalPoint = Point{800, 300};
  BenchScene::addEquipmentShell(*bench, std::string(kPartner), at);
  itemAt(2)->tag = "p";
  providerState = "world";
  const Value first = bench->getEquipmentShellDataArray();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[3]["classType"].toString(), kProvider);

  BenchScene::updateEquipmentContainer(*bench, first);
  const Value second = bench->getEquipmentShellDataArray();
  // The wire now stands above the others, so compare as sets of records in
  // their restored order: apparatus, wire, provider.
  ASSERT_EQ(second.size(), 4u);
  // The first snapshot reads item, wire, partner, provider and the second item, partner, wire,
  // provider, which is why indexes 1 and 2 cross over.
  EXPECT_EQ(second[0], first[0]);
  EXPECT_EQ(second[1], first[2]);
  EXPECT_EQ(second[2], first[1]);
  EXPECT_EQ(second[3], first[3]);
  BenchScene::updateEquipmentContainer(*bench, second);
  // Once the wire is on top, another restore changes nothing, so the whole lists can be compared,
  // order included.
  EXPECT_EQ(bench->getEquipmentShellDataArray(), second);
}

TEST_F(BenchSceneTest, DeleteRemovesTheWholeShellFromEitherEnd) {
  auto a = Item::make();
  auto shellA = BenchScene::addEquipmentShell(*bench, a, {});
  auto shellB = BenchScene::addEquipmentShell(*bench, Item::make(), {});
  EXPECT_TRUE(BenchScene::deleteEquipment(*bench, a));  // the apparatus names its shell
  EXPECT_EQ(shellA->parent(), nullptr);
  // Deleting by the shell itself works too, and the false turns the sound off: two deletions, one
  // sound.
  EXPECT_TRUE(BenchScene::deleteEquipment(*bench, shellB, false));
  EXPECT_EQ(shellCount(), 0u);
  EXPECT_EQ(sounds, (std::vector<std::string>{"delete_sound"}));

  // Already off the bench, not in a shell, or missing: nothing, silently.
  EXPECT_FALSE(BenchScene::deleteEquipment(*bench, shellA));
  EXPECT_FALSE(BenchScene::deleteEquipment(*bench, surface));
  EXPECT_FALSE(BenchScene::deleteEquipment(*bench, nullptr));
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(BenchSceneTest, EmptyingTakesShellsOffWithoutTouchingTheRest) {
  BenchScene::addEquipmentShell(*bench, Item::make(), {});
  BenchScene::addEquipmentShell(*bench, Item::make(), {});
  // Only shells are taken off. The touch surface shares their container and has to survive,
  // because it receives touches on the empty bench.
  BenchScene::equipmentRemoveChildren(*bench);
  EXPECT_EQ(shellCount(), 0u);
  EXPECT_EQ(bench->equipmentContainer->numChildren(), 1);  // the touch surface
}

}  // namespace
}  // namespace bench_ops_test
