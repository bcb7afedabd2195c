/*
 * Lets tests run the bench's scene operations with small apparatus classes that report what is
 * done to them. SetUp registers the classes by name, so an add by name or a restore creates them
 * through the factories below. Since the bench code then creates the objects itself, they report
 * through globals: restore hooks write to the journal, the sound hook fills the sounds list, and
 * the provider keeps its state in providerState. SetUp resets these three after the base fixture
 * is ready, because they would otherwise carry over from test to test.
 */
#pragma once
// The bench fixture with what the scene operations need on top: apparatus
// classes registered by name (a plain item, a partner that hears every add,
// a mechanics item, a wire, an extra scene-data provider), a journal of
// what they were told, the sounds played and a timer queue.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../bench/BenchFixture.h"
#include "experimentalApparatus/EABase.h"
#include "experimentalApparatus/IAddEqChild.h"
#include "experimentalApparatus/ISetDragPivotP.h"
#include "interfaces/IExtraData.h"
#include "mech/base/MechanicsBase.h"
#include "physics/PhysicsBridge.h"
#include "physics/utils/ClassRegister.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/core/TimerQueue.h"

namespace bench_ops_test {

using platform::core::Value;
using platform::display::Point;
using platform::display::Rectangle;

// Inline variables give one journal and one sound list for the whole program, however many test
// sources include this header.
inline std::vector<std::string> journal;
inline std::vector<std::string> sounds;

constexpr const char* kItem = "cn.com.mirelo.test::Item";
constexpr const char* kPartner = "cn.com.mirelo.test::Partner";
constexpr const char* kMech = "cn.com.mirelo.test::Mech";
// The wire is registered as an ordinary Item under this name, so the class name is all that sets
// it apart when a restore treats it differently.
constexpr const char* kWire = "experimentalApparatus.Electricity::ElecWire";
constexpr const char* kProvider = "cn.com.mirelo.test::Provider";
constexpr const char* kBroken = "cn.com.mirelo.test::Broken";

// A 100 × 100 apparatus of the class `name`, with an own foothold and drop
// offset when set; its record carries `tag`.
class Item : public experimentalApparatus::EABase {
 public:
  static std::shared_ptr<Item> make(const std::string& name = kItem) {
    // The constructor is protected, which rules out std::make_shared; the object is created with
    // new inside the class.
    auto item = std::shared_ptr<Item>(new Item());
    item->name_ = name;
    item->addChild(platform::display::Quad::create(100, 100));
    return item;
  }
  // The name belongs to the instance, so one C++ class can be registered under several names.
  std::string qualifiedClassName() const override { return name_; }
  Value getData() override {
    Value r = EABase::getData();
    // The tag travels in the record and lets a test tell which record ended up in which object.
    r["tag"] = tag;
    return r;
  }
  void setDataBeforeAddToStage(const Value& r) override {
    // Reads the tag from the record, because the member still holds its old value until setData
    // runs.
    journal.push_back("before:" + r["tag"].toString());
  }
  void setData(const Value& r) override {
    tag = r["tag"].toString();
    journal.push_back("data:" + tag);
  }
  // An unset optional means that the item has no foothold or offset of its own.
  std::optional<Point> footholdGlobalPoint() const override { return foot; }
  std::optional<Point> dragDropPoint() const override { return drop; }

  std::string tag = "new";
  std::optional<Point> foot, drop;

 protected:
  Item() = default;
  std::string name_;
};

// Hears every apparatus put on the bench.
class Partner : public Item, public experimentalApparatus::IAddEqChild {
 public:
  static std::shared_ptr<Partner> make() {
    auto p = std::shared_ptr<Partner>(new Partner());
    p->name_ = kPartner;
    p->addChild(platform::display::Quad::create(100, 100));
    return p;
  }
  void addEqChild(const std::shared_ptr<experimentalApparatus::EABase>& a) override {
    // Keeps the bare address for comparing identities; it is not an owner and must not be
    // dereferenced.
    heard.push_back(a.get());
  }
  std::vector<const void*> heard;
};

// A mechanics apparatus whose build is only counted.
class Mech : public mech::MechanicsBase, public experimentalApparatus::ISetDragPivotP {
 public:
  static std::shared_ptr<Mech> make() { return std::shared_ptr<Mech>(new Mech()); }
  std::string qualifiedClassName() const override { return kMech; }
  // Does not call the base class, so a test can count builds without anything being built.
  void init() override { ++inits; }
  void set_dragPivotP(const Point& p) override { pivot = p; }
  std::optional<Point> dragDropPoint() const override { return drop; }
  // Sets the rectangle that placement keeps on the stage; without one the item goes exactly where
  // it is asked to.
  void setRect(std::optional<Rectangle> r) { _dragRect = r; }
  int inits = 0;
  std::optional<Point> pivot, drop;
};

// The shared state behind every provider instance.
inline Value providerState = "start";

// Instances carry no state of their own. A restore may use a different instance from the one that
// was saved, and the test still sees the result in providerState.
class Provider : public interfaces::IExtraData {
 public:
  // Has to equal kProvider, which getData writes as classType, as the registration below passes
  // the type without a name.
  static constexpr const char* kClassName = "cn.com.mirelo.test::Provider";
  Value getData() override {
    Value r = Value::object();
    r["classType"] = kProvider;
    r["state"] = providerState;
    return r;
  }
  void setData(const Value& r) override {
    providerState = r["state"];
    journal.push_back("extra:" + r["state"].toString());
  }
};

class BenchOpsFixture : public bench_test::BenchFixture {
 protected:
  void SetUp() override {
    // The base has to come first: it supplies the clock that the timer queue is built on.
    BenchFixture::SetUp();
    journal.clear();
    sounds.clear();
    providerState = "start";
    timers = std::make_shared<platform::core::TimerQueue>(*clock);
    // Publishes the queue in the current context, so code that looks up a TimerQueue there gets
    // the one driven by the test clock.
    platform::core::Context::current().put<platform::core::TimerQueue>(timers);
    physics::BenchScene::playSound() = [](const std::string& name) { sounds.push_back(name); };
    auto& reg = physics::ClassRegister::getInstance();
    using experimentalApparatus::EABase;
    using physics::ClassRole;
    reg.add<EABase>(ClassRole::Apparatus, kItem,
                    [] { return std::static_pointer_cast<EABase>(Item::make()); });
    reg.add<EABase>(ClassRole::Apparatus, kPartner,
                    [] { return std::static_pointer_cast<EABase>(Partner::make()); });
    reg.add<EABase>(ClassRole::Apparatus, kMech,
                    [] { return std::static_pointer_cast<EABase>(Mech::make()); });
    reg.add<EABase>(ClassRole::Apparatus, kWire,
                    [] { return std::static_pointer_cast<EABase>(Item::make(kWire)); });
    // The lambda only throws, so its return type would be deduced as void; it has to be spelled
    // out to match the other factories.
    reg.add<EABase>(ClassRole::Apparatus, kBroken,
                    []() -> std::shared_ptr<EABase> { throw std::runtime_error("no parts"); });
    reg.add<interfaces::IExtraData, Provider>(ClassRole::SceneDataProvider);
  }

  // The apparatus of the shells, bottom first.
  template <class T = Item>
  std::shared_ptr<T> itemAt(std::size_t i) const {
    // The index counts shells and leaves out the touch surface. A component of another type than T
    // gives a null pointer.
    return std::dynamic_pointer_cast<T>(bench->getEquipmentShellArray().at(i)->component());
  }
  std::size_t shellCount() const { return bench->getEquipmentShellArray().size(); }
  void tick(double ms) {
    // The clock moves before the queue is updated, so a timer that falls due within these
    // milliseconds fires in this same call.
    clock->advance(ms);
    timers->update();
  }

  std::shared_ptr<platform::core::TimerQueue> timers;
};

}  // namespace bench_ops_test
