// The save form and the list of saved experiments on a stage with the
// experiment store: input limits, the default texts, the login check, rows
// in the store's order reversed, taps against drags, and a delete that asks
// first and removes the file only after OK and the shrink.

#include <filesystem>
#include <fstream>

#include "physics/command/loadExperimentData/IEquipmentShellDataArraySource.h"
#include "physics/data/AppStr.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/frame/FrameFixture.h"
#include "physics/model/Locale.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "physics/view/popup_view/MyExperimentCreatePopup.h"
#include "physics/view/popup_view/MyExperimentPopup.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/AppFolders.h"

using namespace physics;
using platform::core::Value;
using platform::display::TouchPhase;
namespace fs = std::filesystem;

namespace {

// Answers the save command with a one-record scene, as the bench would.
struct StandInBench : platform::mvc::Mediator, IEquipmentShellDataArraySource {
  // Registers under the mediator name "BodyMediator" and also implements the scene source, so one
  // object serves both roles.
  StandInBench() : Mediator("BodyMediator") {}
  Value getEquipmentShellDataArray() const override {
    // A single record with nothing but a class name is enough for a scene that is not empty.
    Value record = Value::object();
    record["classType"] = "cn.com.mirelo.mech.view::Box";
    return Value::array({record});
  }
};

// Sets up a fixed date, an empty store and a logged-in guest before each test. The proxy and the
// touch processor are shared by the helpers: saveFile writes through the proxy, openList shows
// what is stored, and tapOn sends touches at the place where an object stands on the stage.
class ExperimentPopupsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    auto& ctx = platform::core::Context::current();
    // Noon of 9 March 2015 (UTC): the same day in every time zone of the lab.
    clock = std::make_shared<platform::core::ManualClock>(1425902400000.0);
    // Replaces the clock in the context before the proxy and the popups are created, so the dates
    // they show are known, here 2015-3-9.
    ctx.put<platform::core::Clock>(clock);
    timers = &ctx.put<platform::core::TimerQueue>(std::make_shared<platform::core::TimerQueue>(*clock));
    storage = fs::path(::testing::TempDir()) /
              ("popups_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder's name depends only on the test's name, so files of an earlier run could still be
    // there and would show up as extra rows.
    fs::remove_all(storage);
    ASSERT_TRUE(platform::runtime::AppFolders::instance().init(appDir, storage.string()));
    // The guest's files land in the folder "0", which fileOf and the logged-out test rely on.
    UserData::setInstance(UserData::guest());
    // Tests begin logged in; those about the logged-out state switch this off themselves.
    UserData::setLogin(true);
    auto& bus = PhysicsFacade::getInstance();
    proxy = std::make_shared<PhysicsDataProxy>();
    bus.registerProxy(proxy);
    bus.registerMediator(std::make_shared<StandInBench>());
    // Built on the fixture's stage, and therefore released in TearDown before the fixture's own
    // cleanup.
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
  }
  void TearDown() override {
    touches.reset();
    FrameFixture::TearDown();
  }

  static std::string text(const char* key) { return Locale::getInstance().elementText(key); }

  // A file of the store named `name`, with a 4 × 3 picture.
  void saveFile(const std::string& name, const std::string& title) {
    ExperimentData d;
    d.name = name;
    d.title = title;
    d.content = "notes of " + title;
    d.date = "2015-3-9";
    d.bitmapWidth = 4;
    d.bitmapHeight = 3;
    // Four bytes for each of the 12 pixels, 48 in all, which matches the width and height set
    // above.
    d.bitmapDataByteArray.assign(4 * 3 * 4, 0xFF);
    ExperimentData::setNAME(name);
    ASSERT_TRUE(proxy->saveExperimentData(d, UserData::getInstance()->userid));
    // Lets time pass after each save, before the next file is written or a list is opened.
    advance(10);
  }
  fs::path fileOf(const std::string& name) const { return storage / "0" / (name + ".noteVO"); }

  std::shared_ptr<MyExperimentPopup> openList() {
    auto list = MyExperimentPopup::create();
    // loginView chooses between rows and message by the login state, and openList calls it before
    // the list is shown.
    list->loginView();
    list->addToDisplayList();
    return list;
  }
  void touch(TouchPhase phase, double x, double y) {
    touches->enqueue(1, phase, x, y);
    touches->process(clock->now());
  }
  // A touch that begins at the centre of `object` and ends (dx, dy) away.
  void tapOn(const platform::display::DisplayObject& object, double dx = 0, double dy = 0) {
    // The bounds are taken in stage coordinates, the same ones the touch processor works in, so
    // objects at any depth or scale can be tapped.
    auto b = object.getBounds(stage.get());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    touch(TouchPhase::Began, x, y);
    // A Moved touch is sent even for a plain tap, with a distance of zero.
    touch(TouchPhase::Moved, x + dx, y + dy);
    touch(TouchPhase::Ended, x + dx, y + dy);
  }

  fs::path storage;
  std::shared_ptr<PhysicsDataProxy> proxy;
  std::unique_ptr<platform::display::TouchProcessor> touches;
};

TEST_F(ExperimentPopupsTest, InputsRefuseTheCharacterPastTheirLimit) {
  auto form = MyExperimentCreatePopup::create();
  struct Case {
    std::shared_ptr<platform::ui::TextInput> input;
    int limit;
  } cases[] = {{form->titleInputText, 20}, {form->contextInputText, 100}};
  for (const Case& c : cases) {
    const std::string full(std::size_t(c.limit), 'a');
    // insertText returns the part that was accepted: of 21 or 101 characters the last is dropped,
    // and the rest goes in.
    EXPECT_EQ(c.input->insertText(full + "b"), full) << c.limit;
    EXPECT_EQ(c.input->text(), full);
    EXPECT_EQ(c.input->insertText("c"), "") << "the " << c.limit + 1 << "th character is refused";
  }
  // The title at its longest says so; one character less, and the note goes.
  EXPECT_TRUE(form->titleFullNote()->visible());
  EXPECT_EQ(form->titleFullNote()->text(), text("title_max_chars"));
  // setText must update the note as well as typing does, so shortening the title hides it again.
  form->titleInputText->setText("短标题");
  EXPECT_FALSE(form->titleFullNote()->visible());
  form->titleInputText->setText("");
  // 25 characters arrive at once and 20 are kept, which counts as a full title.
  EXPECT_EQ(form->titleInputText->insertText(std::string(25, 'x')), std::string(20, 'x'));
  EXPECT_TRUE(form->titleFullNote()->visible()) << "a pasted title cut to 20 characters";
}

// A save is confirmed by a prompt naming its title once the file is written.
TEST_F(ExperimentPopupsTest, ASaveIsConfirmedByTitleOnceWritten) {
  auto form = MyExperimentCreatePopup::create();
  form->addToDisplayList();
  form->titleInputText->setText("Hooke");
  // The press starts the save, but the prompt waits for the written file, so the next check must
  // find no alert yet.
  press(*form->leftButton());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract()) << "nothing is said before the file is written";
  advance(10);
  proxy->settleWrites();  // the disk's write, which a later frame tells
  ASSERT_TRUE(AlertViewCommand::promptsAlertView());
  const std::string said = AlertViewCommand::promptsAlertView()->bodyTextField()->text();
  EXPECT_NE(said.find("Hooke"), std::string::npos) << said;
  // The exact text also shows that the title is set between the corner brackets unchanged.
  EXPECT_EQ(said, "已保存「Hooke」");
}

TEST_F(ExperimentPopupsTest, SaveSendsDefaultsPictureAndClosesAndTheListShowsIt) {
  // Both names go to one recorder, so the order in which they were sent can be checked.
  auto sent = record({AppStr::SAVE_EXPERIMENT_COMMAND, AppStr::SEND_STATS});
  auto form = MyExperimentCreatePopup::create();
  // Two pixels: opaque red, half-transparent blue (premultiplied as drawn).
  platform::render::Pixels pixels(2, 1);
  // Blue 128 with alpha 128 is full blue at half opacity once the alpha is divided out.
  pixels.rgba = {255, 0, 0, 255, 0, 0, 128, 128};
  pixels.premultiplied = true;
  form->showPicture(pixels);
  ASSERT_TRUE(form->picture());
  // The frame is 20 wider than its picture, 22 for this one of width 2.
  EXPECT_DOUBLE_EQ(form->pictureFrame()->width(), 2 + 20);
  form->addToDisplayList();
  EXPECT_EQ(form->dateTextField()->text(), "2015-3-9");

  struct Case {
    bool focusDescription;
    std::string expectedContent;
  } cases[] = {{false, text("warm_prompt")}, {true, "  "}};
  // In the first round the description is left alone and the prompt text is saved. In the second,
  // focusing the field replaces the prompt with two blanks, and those blanks are saved as they
  // are.
  for (const Case& c : cases) {
    sent->notes.clear();
    // The save in the round before closed the form, so it is opened again.
    form->addToDisplayList();
    if (c.focusDescription) {
      form->contextInputText->setFocus();
      EXPECT_EQ(form->contextInputText->selectionBeginIndex(), 1) << "the caret stands between the blanks";
    }
    press(*form->leftButton());
    ASSERT_EQ(sent->sentNames(),
              (std::vector<std::string>{AppStr::SEND_STATS, AppStr::SAVE_EXPERIMENT_COMMAND}));
    EXPECT_EQ(sent->notes[0].getBody().value()["label"].asString(), "保存_btn");
    const Value& body = sent->notes[1].getBody().value();
    // The title was left empty, so the default word is used, followed by the date without its
    // dashes: 2015-3-9 gives 201539.
    EXPECT_EQ(body["titleString"].asString(), text("unnamed") + "201539");
    EXPECT_EQ(body["contentString"].asString(), c.expectedContent);
    EXPECT_EQ(body["dateString"].asString(), "2015-3-9");
    EXPECT_EQ(body["bitmapWidth"].toInt(), 2);
    EXPECT_EQ(body["bitmapHeight"].toInt(), 1);
    // The bytes are stored alpha first and no longer premultiplied. Opaque red becomes 255, 255,
    // 0, 0, and the drawn blue of 128 at alpha 128 goes back to 255, giving 128, 0, 0, 255.
    EXPECT_EQ(body["bitmapDataByteArray"].asBytes(),
              (std::vector<std::uint8_t>{255, 255, 0, 0, 128, 0, 0, 255}));
    EXPECT_FALSE(form->parent()) << "the form closes";
    // The same form is used again, so it must not keep the texts of the last save.
    EXPECT_EQ(form->titleInputText->text(), "");
    EXPECT_EQ(form->contextInputText->text(), "");
  }
  advance(10);
  auto list = openList();
  // Two saves were sent above, yet the list shows one row for them.
  ASSERT_EQ(list->rows().size(), 1u);
  auto row = list->rows()[0];
  EXPECT_EQ(row->nameTextField->text(), text("unnamed") + "201539");
  ASSERT_TRUE(row->picture());
  // The picture is scaled to a width of 300 and keeps its proportions, so 2 × 1 becomes 300 × 150.
  EXPECT_DOUBLE_EQ(row->picture()->width(), 300);
  EXPECT_DOUBLE_EQ(row->picture()->height(), 150);
}

TEST_F(ExperimentPopupsTest, SavingLoggedOutAsksForALoginAndKeepsTheForm) {
  auto sent = record({AppStr::SAVE_EXPERIMENT_COMMAND, AppStr::NOT_LOGIN_NOTIFICATION, AppStr::SEND_STATS});
  auto form = MyExperimentCreatePopup::create();
  form->addToDisplayList();
  form->titleInputText->insertText("ramp");
  // The login is lost after the title was typed; the check happens when the button is pressed, not
  // when the form opens.
  UserData::setLogin(false);
  press(*form->leftButton());
  // The press is still counted, but a login request goes out in place of the save command.
  EXPECT_EQ(sent->sentNames(),
            (std::vector<std::string>{AppStr::SEND_STATS, AppStr::NOT_LOGIN_NOTIFICATION}));
  EXPECT_TRUE(form->parent());
  EXPECT_EQ(form->titleInputText->text(), "ramp");
  advance(100);
  // The folder itself may exist; what matters is that there is no file in it.
  EXPECT_FALSE(fs::exists(storage / "0") && !fs::is_empty(storage / "0")) << "nothing saved";
}

TEST_F(ExperimentPopupsTest, RowsListTheLastFileFirstAndLeaveWithTheList) {
  auto empty = openList();
  ASSERT_TRUE(empty->messageTextField());
  EXPECT_EQ(empty->messageTextField()->text(), text("you_have_not_saved_experiments"));
  EXPECT_TRUE(empty->rows().empty());
  // This list was opened on an empty store, so it is taken away before files are saved and a
  // second list is opened.
  empty->removeFromDisplayList();

  saveFile("1", "A");
  saveFile("2", "B");
  saveFile("3", "C");
  auto list = openList();
  EXPECT_FALSE(list->messageTextField());
  // A copy of the list's pointers, which keeps the rows alive after the list drops them so that
  // isDisposed can be read below.
  auto rows = list->rows();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<std::string> titles;
  // Below any real position, so a first row at 0 passes the comparison.
  double lastTop = -1;
  for (const auto& row : rows) {
    titles.push_back(row->nameTextField->text());
    const double top = row->getBounds(list.get()).y;
    EXPECT_GT(top, lastTop) << "top to bottom";
    lastTop = top;
  }
  // The files were saved as A, B, C, and the last one comes first.
  EXPECT_EQ(titles, (std::vector<std::string>{"C", "B", "A"}));

  list->removeFromDisplayList();
  EXPECT_TRUE(list->rows().empty());
  for (const auto& row : rows) EXPECT_TRUE(row->isDisposed());

  UserData::setLogin(false);
  // The store still holds three files, so the empty list and its message come from the login state
  // alone.
  list->loginView();
  ASSERT_TRUE(list->messageTextField());
  EXPECT_EQ(list->messageTextField()->text(), text("please_login_first"));
  EXPECT_TRUE(list->rows().empty());
}

// Many saves: every row is laid out at once, but only the rows near the
// view hold their pictures, and scrolling moves the pictures with the view.
TEST_F(ExperimentPopupsTest, OnlyRowsNearTheViewHoldTheirPictures) {
  constexpr int kSaves = 40;
  // Names run from 100 to 139, all with three digits, so their order as text is the same as their
  // order as numbers.
  for (int i = 0; i < kSaves; ++i) saveFile(std::to_string(100 + i), "E" + std::to_string(i));
  auto list = openList();
  auto rows = list->rows();
  ASSERT_EQ(rows.size(), std::size_t(kSaves));
  // Gives the indices of the rows that hold a picture at this moment, from top to bottom, so the
  // set can be compared before and after scrolling.
  auto held = [&] {
    std::vector<int> out;
    for (int i = 0; i < kSaves; ++i)
      if (rows[std::size_t(i)]->picture()) out.push_back(i);
    return out;
  };
  const auto first = held();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), 0) << "the top row shows its picture";
  EXPECT_LT(first.size(), std::size_t(kSaves) / 2) << "the rows far below hold none";
  for (const auto& row : rows) EXPECT_TRUE(row->pictureFrame()) << "every row keeps its place";

  auto& body = *list->bodyScrollContainer;
  // Jumps straight to the end without passing the rows between; the pictures have to follow from
  // the new position alone.
  body.setVerticalScrollPosition(body.maxVerticalScrollPosition());
  const auto last = held();
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last.back(), kSaves - 1) << "the bottom row shows its picture";
  // The two ranges do not overlap, so pictures are released when their rows move away and do not
  // pile up.
  EXPECT_GT(last.front(), first.back()) << "the top rows let go of theirs";
  // One more is allowed, because the edges of the view can cut the rows differently at the bottom.
  EXPECT_LE(last.size(), first.size() + 1);
  ASSERT_TRUE(rows.back()->picture());
  // A 4 × 3 picture at width 300 is 225 high, so a picture fetched after scrolling has its proper
  // size.
  EXPECT_DOUBLE_EQ(rows.back()->picture()->height(), 300.0 * 3 / 4);
}

TEST_F(ExperimentPopupsTest, OnlyATapOnThePictureOpensTheExperiment) {
  auto opened = record({AppStr::OPEN_EXPERIMENT_COMMAND});
  saveFile("1", "A");
  struct Case {
    double dx, dy;
    bool opens;
  } cases[] = {{0, 15, false}, {12, 9, false}, {10, 10, true}, {0, 0, true}};  // 15, 15, 14.1, 0 units
  for (const Case& c : cases) {
    opened->notes.clear();
    // A tap that opens an experiment closes the list, so each case works on a new one.
    auto list = openList();
    ASSERT_EQ(list->rows().size(), 1u);
    auto row = list->rows()[0];
    tapOn(*row->picture(), c.dx, c.dy);
    ASSERT_EQ(opened->notes.size(), c.opens ? 1u : 0u) << c.dx << "," << c.dy;
    EXPECT_EQ(list->parent() == nullptr, c.opens) << "the list closes on opening";
    if (c.opens) {
      // The notification carries the stored record itself, so the receiver needs no second lookup
      // by name.
      auto record = opened->notes[0].getBody().object<ExperimentData>();
      ASSERT_TRUE(record);
      EXPECT_EQ(record->title, "A");
    }
    // A touch on the picture must not be taken for one on the delete button, which would bring up
    // a question.
    EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
    list->removeFromDisplayList();
  }
}

TEST_F(ExperimentPopupsTest, DeleteAsksFirstAndOnlyOkRemovesTheFileAfterTheShrink) {
  saveFile("1", "A");
  saveFile("2", "B");
  auto list = openList();
  ASSERT_EQ(list->rows().size(), 2u);
  auto row = list->rows()[0];
  ASSERT_EQ(row->nameTextField->text(), "B");

  // A drag ending on the button does nothing; a tap asks.
  tapOn(*row->deleteButton(), 0, 20);
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  tapOn(*row->deleteButton());
  auto alert = AlertViewCommand::alertViewAbstract();
  ASSERT_TRUE(alert);
  press(*alert->cancelButtonView());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract());
  // One second is longer than the whole shrink, so a removal wrongly begun by Cancel would have
  // finished by now.
  platform::display::Juggler::instance().advanceTime(1);
  EXPECT_TRUE(fs::exists(fileOf("2"))) << "Cancel keeps the file";
  EXPECT_EQ(list->rows().size(), 2u);
  EXPECT_DOUBLE_EQ(row->scaleX(), 1);

  tapOn(*row->deleteButton());
  alert = AlertViewCommand::alertViewAbstract();
  ASSERT_TRUE(alert);
  press(*alert->okButtonView());
  EXPECT_FALSE(AlertViewCommand::alertViewAbstract()) << "OK closes the question";
  auto& juggler = platform::display::Juggler::instance();
  // Half of the 0.3 s shrink, so both scale and opacity stand at 0.5.
  juggler.advanceTime(0.15);
  EXPECT_NEAR(row->scaleX(), 0.5, 1e-6);
  EXPECT_NEAR(row->alpha(), 0.5, 1e-6);
  EXPECT_TRUE(fs::exists(fileOf("2"))) << "the file goes when the shrink ends";
  const auto other = list->rows()[1];
  // The shrinking row takes up only half its height at this point, so the next row's top is half a
  // row below it.
  EXPECT_NEAR(other->getBounds(list.get()).y - row->getBounds(list.get()).y, row->rowHeight() * 0.5, 1e-6)
      << "the list closes up while the row shrinks";
  // Brings the total to 0.31 s, just past the end of the shrink, when the file and the row are
  // removed.
  juggler.advanceTime(0.16);
  EXPECT_FALSE(fs::exists(fileOf("2")));
  EXPECT_TRUE(fs::exists(fileOf("1")));
  ASSERT_EQ(list->rows().size(), 1u);
  EXPECT_EQ(list->rows()[0]->nameTextField->text(), "A");
  // The test's own pointer keeps the removed row readable; the list has already let go of it.
  EXPECT_TRUE(row->isDisposed());
}

}  // namespace
