// Text inputs: restriction and length limits for typed, pasted and IME
// text, change events from code and from typing, editing keys, and the
// focus: taps, Tab order, touches outside, read-only inputs and the
// shortcuts that must not fire while an input has the focus.

#include "UiFixture.h"
#include "platform/render/KeyCodes.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {
namespace {

using render::KeyCodes;

class TextInputTest : public UiFixture {
 protected:
  void SetUp() override { FocusManager::instance().install(stage, nativeStage); }

  std::shared_ptr<TextInput> add(TextInputParams p = {}, double y = 0) {
    auto input = TextInput::create(p);
    input->setY(y);
    stage->addChild(input);
    return input;
  }
  // Counts the input's change events.
  int* countChanges(TextInput& input) {
    auto n = std::make_shared<int>(0);
    counters.push_back(n);
    input.addEventListener(display::Event::CHANGE, [n](display::Event&) { ++*n; });
    return n.get();
  }
  std::vector<std::shared_ptr<int>> counters;
};

// The clipped holder of the prompt, the text, the highlights and the caret.
std::shared_ptr<display::DisplayObjectContainer> viewPort(TextInput& input) {
  return std::dynamic_pointer_cast<display::DisplayObjectContainer>(input.getChildAt(1));
}

TEST_F(TextInputTest, RestrictionAndLengthLimitApplyToTypedPastedAndImeText) {
  struct Case {
    std::string restrict;
    int maxChars;
    std::vector<std::string> inputs;  // each one text event (a key, a paste, an IME commit)
    std::string expected;
  };
  const Case cases[] = {
      {"0-9.", 4, {"1", "2", "a", ".", "5", "6"}, "12.5"},  // a fifth character is refused
      {"0-9.", 4, {"3.14159"}, "3.14"},                     // a paste is cut to the limit
      {"",
       20,
       {"一二三四五六七八九十", "一二三四五六七八九十", "超"},
       "一二三四五六七八九十一二三四五六七八九十"},
      {"", 3, {"中文输入法"}, "中文输"},  // an IME commit of several characters
      {"^ ", 0, {"a b c"}, "abc"},
      {"A-Z^Q", 0, {"AQZaq"}, "AZ"},
      {"0-9\\-", 0, {"-12-x"}, "-12-"},
  };
  for (const auto& c : cases) {
    TextInputParams p;
    p.restrict = c.restrict;
    p.maxChars = c.maxChars;
    auto input = add(p);
    input->setFocus();
    for (const auto& t : c.inputs) typeText(t);
    EXPECT_EQ(input->text(), c.expected) << "restrict " << c.restrict;
    input->removeFromParent();
  }
}

TEST_F(TextInputTest, CtrlVPastesFromTheClipboardThroughTheSameFilter) {
  std::string clipboard = "12a.5x99";
  FocusManager::instance().setClipboardReader([&] { return clipboard; });
  TextInputParams p;
  p.restrict = "0-9.";
  p.maxChars = 4;
  auto input = add(p);
  int* changes = countChanges(*input);
  input->setFocus();
  typeText("7");
  key('V', false, true);
  EXPECT_EQ(input->text(), "712.");
  EXPECT_EQ(*changes, 2);
  // Over a selection, which makes room.
  input->selectRange(1, 4);
  clipboard = "9";
  key('V', false, true);
  EXPECT_EQ(input->text(), "79");
}

TEST_F(TextInputTest, ARestrictionChangedWhileTypingKeepsOnePoint) {
  // The numeric panel's rule: with a point in the text only digits are taken.
  TextInputParams p;
  p.restrict = "0-9.";
  p.maxChars = 4;
  auto input = add(p);
  input->addEventListener(display::Event::CHANGE, [&](display::Event&) {
    input->setRestrict(input->text().find('.') != std::string::npos ? "0-9" : "0-9.");
  });
  input->setFocus();
  for (const char* k : {"1", ".", ".", "5"}) typeText(k);
  EXPECT_EQ(input->text(), "1.5");
  key(KeyCodes::kBackspace);
  key(KeyCodes::kBackspace);
  EXPECT_EQ(input->text(), "1");
  typeText(".");
  EXPECT_EQ(input->text(), "1.");
}

TEST_F(TextInputTest, ChangeEventsFromCodeAndTypingButNotForTheSameText) {
  TextInputParams p;
  p.maxChars = 2;
  auto input = add(p);
  int* changes = countChanges(*input);
  input->setText("abc");  // code is not limited
  EXPECT_EQ(*changes, 1);
  input->setText("abc");
  EXPECT_EQ(*changes, 1);
  input->setFocus();
  typeText("d");  // full: refused, nothing changed
  EXPECT_EQ(*changes, 1);
  key(KeyCodes::kBackspace);
  EXPECT_EQ(input->text(), "ab");
  EXPECT_EQ(*changes, 2);
  key(KeyCodes::kHome);
  key(KeyCodes::kBackspace);  // nothing before the caret
  EXPECT_EQ(*changes, 2);
  key(KeyCodes::kDelete);
  EXPECT_EQ(input->text(), "b");
  typeText("x");
  EXPECT_EQ(input->text(), "xb");
  EXPECT_EQ(*changes, 4);
}

TEST_F(TextInputTest, ACompositionIsShownButNotTextUntilCommitted) {
  TextInputParams p;
  p.maxChars = 3;
  auto input = add(p);
  int* changes = countChanges(*input);
  input->setFocus();
  typeText("a");
  typeText("zhong", true);
  EXPECT_EQ(input->text(), "a");
  EXPECT_EQ(input->composition(), "zhong");
  // Editing keys belong to the IME while it composes.
  key(KeyCodes::kBackspace);
  EXPECT_EQ(input->text(), "a");
  // Escape drops the composition; the focus stays.
  key(KeyCodes::kEscape);
  EXPECT_EQ(input->composition(), "");
  EXPECT_TRUE(input->hasFocus());
  typeText("zhongwen", true);
  typeText("中文字");  // the commit, cut to the limit
  EXPECT_EQ(input->text(), "a中文");
  EXPECT_EQ(input->composition(), "");
  EXPECT_EQ(*changes, 2);
  // Escape without a composition gives the focus up.
  key(KeyCodes::kEscape);
  EXPECT_FALSE(input->hasFocus());
}

TEST_F(TextInputTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  TextInputParams p;
  p.maxChars = 5;
  auto input = add(p);
  input->setFocus();
  input->setText("abcde");
  key(KeyCodes::kLeft, true);
  key(KeyCodes::kLeft, true);
  EXPECT_EQ(input->selectionBeginIndex(), 3);
  EXPECT_EQ(input->selectionEndIndex(), 5);
  input->validate();
  double highlightX = -1;
  for (const auto& c : viewPort(*input)->children())
    if (auto q = std::dynamic_pointer_cast<display::Quad>(c); q && q->color() == p.selectionColor)
      highlightX = q->x();
  EXPECT_GT(highlightX, 0);
  // A full input takes text over its selection: it makes the room.
  typeText("XYZ");
  EXPECT_EQ(input->text(), "abcXY");
  key(KeyCodes::kHome, true);  // from the caret back to the start
  EXPECT_EQ(input->selectionBeginIndex(), 0);
  EXPECT_EQ(input->selectionEndIndex(), 5);
  key(KeyCodes::kRight);  // collapses at the selection's end
  EXPECT_EQ(input->selectionBeginIndex(), 5);
  key('A', false, true);
  key(KeyCodes::kBackspace);
  EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputTest, ALongSingleLineScrollsToKeepTheCaretInTheBox) {
  TextInputParams p;
  auto input = add(p);
  input->setWidth(200);
  input->setFocus();
  typeText("a line much longer than the box it is typed into");
  display::Rectangle caret = input->caretBounds();
  EXPECT_LE(caret.right(), 200 - p.paddingRight + 1e-9);
  EXPECT_GT(caret.x, 100);
  key(KeyCodes::kHome);
  EXPECT_NEAR(input->caretBounds().x, p.paddingLeft, 1e-9);
  // A tap near the box's right end lands inside the visible part of the text.
  key(KeyCodes::kEnd);
  tap(190, 30);
  EXPECT_GT(input->selectionEndIndex(), 30);
}

TEST_F(TextInputTest, TextWithoutFocusGoesNowhere) {
  auto input = add();
  typeText("x");
  EXPECT_EQ(input->text(), "");
}

TEST_F(TextInputTest, CaretPlacedByCodeAndByTouch) {
  TextInputParams p;
  p.multiline = true;
  auto input = add(p);
  input->setSize(800, 250);
  input->setFocus();
  // The two-blank rule: two blanks with the caret between them.
  input->setText("  ");
  input->selectRange(1, 1);
  typeText("x");
  EXPECT_EQ(input->text(), " x ");
  double x1 = input->caretBounds().x;
  key(KeyCodes::kEnd);
  EXPECT_GT(input->caretBounds().x, x1);
  key(KeyCodes::kEnter);
  typeText("y");
  EXPECT_EQ(input->text(), " x \ny");
  EXPECT_GT(input->caretBounds().y, 0);
  // A tap at the left of the first line puts the caret at its start.
  tap(p.paddingLeft + 1, p.paddingTop + 5);
  EXPECT_EQ(input->selectionEndIndex(), 0);
}

TEST_F(TextInputTest, TheTapIntoANumberFieldSelectsItsValueSoTypingReplacesIt) {
  struct Case {
    const char* restrict;
    bool number;
  };
  for (const Case& c : {Case{"0-9", true}, Case{"0-9.", true}, Case{"0-9 .", true}, Case{"", false},
                        Case{"a-zA-Z0-9", false}, Case{"^a-z", false}}) {
    SCOPED_TRACE(c.restrict);
    TextInputParams p;
    p.restrict = c.restrict;
    auto input = add(p);
    input->setText("125");
    EXPECT_EQ(input->isNumberField(), c.number);
    tap(p.paddingLeft + 1, 30);  // at the left end of the text
    ASSERT_TRUE(input->hasFocus());
    if (c.number) {
      EXPECT_EQ(input->selectionBeginIndex(), 0);
      EXPECT_EQ(input->selectionEndIndex(), 3);
      typeText("7");
      EXPECT_EQ(input->text(), "7");
      // A second tap in the field being edited places the caret.
      tap(p.paddingLeft + 1, 30);
      EXPECT_EQ(input->selectionBeginIndex(), input->selectionEndIndex());
    } else {
      EXPECT_EQ(input->selectionBeginIndex(), input->selectionEndIndex()) << "a caret, no selection";
    }
    input->clearFocus();
    input->removeFromParent();
  }
}

TEST_F(TextInputTest, EnterInASingleLineCommitsAsLeavingDoes) {
  auto input = add({});
  std::vector<std::string> heard;
  for (const char* type : {TextInput::ENTER, TextInput::FOCUS_OUT})
    input->addEventListener(type, [&heard, type](platform::display::Event&) { heard.push_back(type); });
  input->setFocus();
  typeText("42");
  key(KeyCodes::kEnter);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_EQ(heard, (std::vector<std::string>{TextInput::ENTER, TextInput::FOCUS_OUT}));
  EXPECT_EQ(input->text(), "42");
}

TEST_F(TextInputTest, TapTabAndTouchesOutsideMoveTheFocus) {
  auto first = add({}, 0);
  auto second = add({}, 100);
  TextInputParams ro;
  ro.isEditable = false;
  auto readOnly = add(ro, 200);
  auto third = add({}, 300);
  std::vector<std::string> log;
  for (auto& [input, name] : {std::pair{first, "1"}, {second, "2"}, {readOnly, "r"}, {third, "3"}}) {
    std::string n = name;
    input->addEventListener(TextInput::FOCUS_IN, [&log, n](display::Event&) { log.push_back("in " + n); });
    input->addEventListener(TextInput::FOCUS_OUT, [&log, n](display::Event&) { log.push_back("out " + n); });
  }
  tap(50, 130);
  EXPECT_TRUE(second->hasFocus());
  key(KeyCodes::kTab);
  EXPECT_TRUE(third->hasFocus());  // the read-only input is skipped
  key(KeyCodes::kTab);
  EXPECT_TRUE(first->hasFocus());  // round again
  key(KeyCodes::kTab, true);
  EXPECT_TRUE(third->hasFocus());
  tap(50, 230);  // the read-only input takes no focus; the touch began outside
  EXPECT_FALSE(FocusManager::instance().hasTextFocus());
  EXPECT_EQ(log,
            (std::vector<std::string>{"in 2", "out 2", "in 3", "out 3", "in 1", "out 1", "in 3", "out 3"}));
  // Made read-only while focused: the focus goes.
  first->setFocus();
  first->setEditable(false);
  EXPECT_FALSE(first->hasFocus());
}

TEST_F(TextInputTest, ShortcutsDoNotFireWhileAnInputHasTheFocus) {
  int shortcuts = 0;
  nativeStage.addEventListener(display::KeyboardEvent::KEY_DOWN, [&](display::Event&) { ++shortcuts; });
  auto input = add();
  key('D');
  EXPECT_EQ(shortcuts, 1);
  input->setFocus();
  EXPECT_TRUE(FocusManager::instance().hasTextFocus());
  key('D');
  typeText("d");
  EXPECT_EQ(shortcuts, 1);
  EXPECT_EQ(input->text(), "d");
  input->clearFocus();
  key('D');
  EXPECT_EQ(shortcuts, 2);
  // The back key while typing only gives the focus up.
  input->setFocus();
  display::KeyboardEvent back(display::KeyboardEvent::KEY_DOWN, KeyCodes::kBack, 0, false, false, false);
  nativeStage.dispatchEvent(back);
  EXPECT_TRUE(back.isDefaultPrevented());
  EXPECT_FALSE(input->hasFocus());
  EXPECT_EQ(shortcuts, 2);
  // An input that left the stage holds no focus.
  input->setFocus();
  input->removeFromParent();
  EXPECT_FALSE(FocusManager::instance().hasTextFocus());
  EXPECT_EQ(stage->focus(), nullptr);  // so the window stops taking text
}

TEST_F(TextInputTest, KeysAfterTheProgramsContextWentReachNobody) {
  int heard = 0;
  auto input = add();
  input->setFocus();
  core::Context::current().reset();  // as at exit: the manager goes before the window
  nativeStage.addEventListener(display::KeyboardEvent::KEY_DOWN, [&](display::Event&) { ++heard; });
  key('D');
  EXPECT_EQ(heard, 1);
}

TEST_F(TextInputTest, PasswordsShowBulletsAndThePromptShowsOnlyWhenEmpty) {
  TextInputParams p;
  p.prompt = "Password";
  auto input = add(p);
  input->validate();
  auto prompt = viewPort(*input)->getChildAt(0), field = viewPort(*input)->getChildAt(1);
  EXPECT_TRUE(prompt->visible());
  input->setDisplayAsPassword(true);
  input->setText("abc");
  input->validate();
  EXPECT_FALSE(prompt->visible());
  EXPECT_EQ(field->shownText(), "\u2022\u2022\u2022");
  EXPECT_EQ(input->shownText(), "\u2022\u2022\u2022") << "what the automation tree reads";
  EXPECT_EQ(input->text(), "abc");
}

}  // namespace
}  // namespace platform::ui
