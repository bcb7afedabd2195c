/*
 * Checks the event classes that tools and apparatus use to talk to each other: their type texts,
 * their default flags and the data they carry. Listeners are found by text, so two classes with
 * the same text reach the same listener, which must then tell them apart by the data. Events are
 * dispatched on plain sprites, without a world or a bench. Data travels either in the event's own
 * data, as a value or an object, or in a member of the event class, as with BodyEvent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mech/event/BodyEvent.h"
#include "mech/apparatus/beaker/BrWaterEvent.h"
#include "mech/event/DragEvent.h"
#include "mech/event/GroupListEvent.h"
#include "mech/event/HockBaseEvent.h"
#include "mech/event/MoveEvent.h"
#include "mech/oscillator/PhasePositionEvent.h"
#include "mech/event/ResetEvent.h"
#include "mech/event/RotationEvent.h"
#include "mech/event/SliceEvent.h"
#include "mech/event/SpringJointEvent.h"
#include "mech/event/TickerTimerEvent.h"
#include "mech/apparatus/vernierCaliper/VernierEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Touch.h"

using namespace mech;
using platform::core::Value;
using platform::display::Event;
using platform::display::Sprite;

// Changing one of these texts cuts off any listener or record that spells it out. DragEvent and
// MoveEvent share "begin" and "end", so a listener for one also hears the other.
TEST(MechEvents, TypeTextsStandAsTheyAre) {
  struct Case {
    const char* constant;
    const char* text;
  };
  const Case cases[] = {
      {DragEvent::BEGIN, "begin"},
      {DragEvent::END, "end"},
      {DragEvent::PRE_BEGIN, "preBegin"},
      {BrWaterEvent::WATER_FLOWING, "waterFlowing"},
      {HockBaseEvent::BIND_JOINT, "bindJoint"},
      {HockBaseEvent::UN_BIND_JOINT, "unBindJoint"},
      {PhasePositionEvent::BALL_START, "ballStart"},
      {PhasePositionEvent::BALL_DRAG_BEGIN, "ballDragBegin"},
      {PhasePositionEvent::BALL_CLICK, "ballClick"},
      {PhasePositionEvent::SHOW_ONCE_IMG, "showOnceImg"},
      {ResetEvent::RESET, "reset"},
      {SpringJointEvent::SPRING_LINE, "spring_line"},
      {TickerTimerEvent::NEI_BU_LINEJOINT_BREAK, "neiBuLineJointBreak"},
      {TickerTimerEvent::TICKER_POWER_CHANGE, "ticker_power_change"},
      {TickerTimerEvent::TICKER_PAPER_MENU_CHANGE, "ticker_paper_menu_change"},
      {BodyEvent::SET_BODY_STATE, "setBodyState"},
      {GroupListEvent::Group_List, "groupList"},
      {GroupListEvent::WOODSLOPES_PLANE_LIST, "WoodSlopesPlane"},
      {GroupListEvent::TEN_LUBLOCK_LIST, "TenLublockList"},
      {MoveEvent::BEGIN, "begin"},
      {MoveEvent::END, "end"},
      {SliceEvent::SLICE_JOINT, "sliceJoint"},
      {VernierEvent::SCALE_BIG_RULER, "scale_big_ruler"},
      {VernierEvent::SCALE_BACK_RULER, "scale_back_ruler"},
      {RotationEvent::ROTABLE_ING, "rotableIng"},
      {RotationEvent::ROTABLE_END, "rotableEnd"},
  };
  // Compares the characters; comparing the two pointers would only ask whether they are the same
  // storage.
  for (const Case& c : cases) EXPECT_STREQ(c.constant, c.text);
  // The two values are separate bits, so they can be combined: 1 | 2 gives 3.
  EXPECT_EQ(BodyEvent::ALLOW_MOVE, 1);
  EXPECT_EQ(BodyEvent::ALLOW_ROTA, 2);
}

// Parent and child both listen for the same four types, but events are dispatched on the child
// alone. A bubbling event would raise the parent's count.
TEST(MechEvents, NoneBubblesByDefault) {
  auto parent = Sprite::create(), child = Sprite::create();
  parent->addChild(child);
  int heardByParent = 0, heardByChild = 0;
  const std::vector<std::string> types = {DragEvent::BEGIN, ResetEvent::RESET, HockBaseEvent::BIND_JOINT,
                                          BodyEvent::SET_BODY_STATE};
  for (const std::string& type : types) {
    parent->addEventListener(type, [&](Event&) { ++heardByParent; });
    child->addEventListener(type, [&](Event&) { ++heardByChild; });
  }
  DragEvent drag(DragEvent::BEGIN);
  ResetEvent reset(ResetEvent::RESET);
  HockBaseEvent bind(HockBaseEvent::BIND_JOINT);
  BodyEvent state(BodyEvent::SET_BODY_STATE);
  // Pointers to the base keep each event's real class, where a vector of Event values would cut it
  // down to the base.
  for (Event* e : std::vector<Event*>{&drag, &reset, &bind, &state}) {
    EXPECT_FALSE(e->bubbles());
    EXPECT_TRUE(e->data().empty());
    child->dispatchEvent(*e);
  }
  EXPECT_EQ(heardByChild, 4);
  EXPECT_EQ(heardByParent, 0);
}

// Sends three events with the same text and different data: a touch object, a value with a flag,
// and nothing.
TEST(MechEvents, ABeginListenerTellsTheDragToolFromTheMoveTool) {
  auto view = Sprite::create();
  std::vector<std::string> heard;
  view->addEventListener(DragEvent::BEGIN, [&](Event& e) {
    // The touch is asked for first. Only when there is none is the flag read, and a missing flag
    // counts as false, which leads to "no data".
    if (auto touch = e.data().object<platform::display::Touch>())
      heard.push_back("drag tool, touch " + std::to_string(touch->id()));
    else if (e.data().value()["restoreBodyType"].toBool())
      heard.push_back("move tool");
    else
      heard.push_back("no data");
  });
  DragEvent byDrag(DragEvent::BEGIN, false, std::make_shared<platform::display::Touch>(7));
  view->dispatchEvent(byDrag);
  Value restore;
  restore["restoreBodyType"] = true;
  DragEvent byMove(DragEvent::BEGIN, false, restore);
  view->dispatchEvent(byMove);
  view->dispatchEventWith(DragEvent::BEGIN);  // a plain event of the same text is heard too
  EXPECT_EQ(heard, (std::vector<std::string>{"drag tool, touch 7", "move tool", "no data"}));
}

TEST(MechEvents, StatusBitsAndLayerChoicesReachTheListener) {
  auto view = Sprite::create();
  std::vector<int> states;
  view->addEventListener(BodyEvent::SET_BODY_STATE, [&](Event& e) {
    // The state is a member of BodyEvent and not part of the event's data, so the listener must
    // cast to reach it.
    if (auto* body = dynamic_cast<BodyEvent*>(&e)) states.push_back(body->state);
  });
  // Zero is sent too, since a state with no bits set must still reach the listener.
  for (int bits : {0, BodyEvent::ALLOW_MOVE | BodyEvent::ALLOW_ROTA}) {
    BodyEvent e(BodyEvent::SET_BODY_STATE);
    e.state = bits;
    view->dispatchEvent(e);
  }
  EXPECT_EQ(states, (std::vector<int>{0, 3}));

  auto viewPort = Sprite::create();
  std::vector<int> layers;
  viewPort->addEventListener(GroupListEvent::Group_List, [&](Event& e) {
    // The layer choice comes as an array under one key, and its order is kept: 1, 3, 4 is heard as
    // 1, 3, 4.
    const Value& chosen = e.data().value()["selectedArr"];
    for (std::size_t i = 0; i < chosen.size(); ++i) layers.push_back(chosen[i].toInt());
  });
  Value data;
  data["selectedArr"] = Value::array({1, 3, 4});
  GroupListEvent choice(GroupListEvent::Group_List, false, data);
  viewPort->dispatchEvent(choice);
  EXPECT_EQ(layers, (std::vector<int>{1, 3, 4}));
}
