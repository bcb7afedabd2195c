/*
 * Routes native key events to the text input that holds the stage's focus and moves or clears that
 * focus. The stage itself stores the focus, so the static methods work on whichever stage they are
 * given, while install() ties one manager to one stage and its native stage. Key and touch
 * listeners both look the focused input up afresh on each event and do nothing when there is none.
 */
#include "platform/ui/FocusManager.h"

#include "platform/core/Context.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/render/KeyCodes.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {

using display::KeyboardEvent;

FocusManager& FocusManager::instance() { return core::Context::current().instance<FocusManager>(); }

void FocusManager::install(const std::shared_ptr<display::Stage>& stage, display::NativeStage& nativeStage) {
  // Drops the listeners of an earlier install() first, so a second call does not route each key
  // twice.
  uninstall();
  stage_ = stage;
  nativeStage_ = &nativeStage;
  // The listeners hold only weak references, so they do not keep the manager or the stage alive.
  std::weak_ptr<FocusManager> self = weak_from_this();
  auto route = [self](display::Event& e) {
    if (auto me = self.lock()) me->onKey(e);
  };
  keyDown_ = nativeStage.addEventListener(KeyboardEvent::KEY_DOWN, route);
  keyUp_ = nativeStage.addEventListener(KeyboardEvent::KEY_UP, route);
  std::weak_ptr<display::Stage> weak = stage;
  touch_ = stage->addEventListener(display::TouchEvent::TOUCH, [weak](display::Event& e) {
    auto st = weak.lock();
    if (!st) return;
    auto focused = focusOf(*st);
    if (!focused) return;
    auto& te = static_cast<display::TouchEvent&>(e);
    for (const auto& t : te.touches()) {
      if (t->phase() != display::TouchPhase::Began) continue;
      auto target = t->target();
      // A touch that has no target counts as outside; one on a child of the focused input keeps
      // the focus.
      if (!target || !focused->contains(target.get())) {
        setFocus(*st, nullptr);
        return;
      }
    }
  });
}

void FocusManager::uninstall() {
  if (nativeStage_) {
    nativeStage_->removeEventListener(KeyboardEvent::KEY_DOWN, keyDown_);
    nativeStage_->removeEventListener(KeyboardEvent::KEY_UP, keyUp_);
  }
  if (auto st = stage_.lock()) st->removeEventListener(display::TouchEvent::TOUCH, touch_);
  nativeStage_ = nullptr;
  stage_.reset();
}

bool FocusManager::hasTextFocus() const {
  auto st = stage_.lock();
  return st && focusOf(*st) != nullptr;
}

std::shared_ptr<TextInput> FocusManager::focusOf(const display::Stage& stage) {
  auto input = std::dynamic_pointer_cast<TextInput>(stage.focus());
  // An input that left the stage has no focus any more.
  return input && input->stage() == &stage ? input : nullptr;
}

void FocusManager::setFocus(display::Stage& stage, const std::shared_ptr<TextInput>& input) {
  auto old = focusOf(stage);
  if (old == input) return;
  // The stage is changed before either input is told, so code run by focusChanged() already finds
  // the new focus.
  stage.setFocus(input);
  if (old) old->focusChanged(false);
  if (input) input->focusChanged(true);
}

bool FocusManager::moveFocus(display::Stage& stage, bool backward) {
  std::vector<display::DisplayObjectContainer::Ptr> all;
  display::DisplayObjectContainer::collect(stage, all);
  std::vector<std::shared_ptr<TextInput>> inputs;
  for (auto& o : all) {
    auto input = std::dynamic_pointer_cast<TextInput>(o);
    if (!input || !input->isEditable() || !input->isEnabled()) continue;
    // One hidden ancestor is enough to leave an input out, even if the input itself is visible.
    bool shown = true;
    for (const display::DisplayObject* p = input.get(); p; p = p->parent())
      if (!p->visible()) shown = false;
    if (shown) inputs.push_back(input);
  }
  if (inputs.empty()) return false;
  auto current = focusOf(stage);
  int n = int(inputs.size()), at = -1;
  for (int i = 0; i < n; ++i)
    if (inputs[i] == current) at = i;
  // With 3 inputs, forward from index 2 gives 3 % 3 = 0 and backward from index 0 gives 2 % 3 = 2;
  // adding n - 1 avoids a negative remainder. With no focus, forward starts at the first and
  // backward at the last.
  int next = at < 0 ? (backward ? n - 1 : 0) : (at + (backward ? n - 1 : 1)) % n;
  setFocus(stage, inputs[next]);
  return true;
}

void FocusManager::onKey(display::Event& e) {
  auto st = stage_.lock();
  if (!st) return;
  auto focused = focusOf(*st);
  if (!focused) return;
  auto& key = static_cast<KeyboardEvent&>(e);
  if (key.keyCode() == render::KeyCodes::kBack) {
    // The back key while typing puts the keyboard away; it does not leave
    // the program (its default action) nor reach the program's own handler.
    if (key.type() == KeyboardEvent::KEY_DOWN) setFocus(*st, nullptr);
    key.preventDefault();
    e.stopImmediatePropagation();
    return;
  }
  // The input hears its own copy; the native stage's later listeners
  // (the desktop shortcuts) hear nothing while an input has the focus.
  KeyboardEvent copy(key.type(), key.keyCode(), key.charCode(), key.shiftKey(), key.ctrlKey(), key.altKey());
  focused->dispatchEvent(copy);
  // A default prevented on the copy must be carried back, since the native stage sees only the
  // original event.
  if (copy.isDefaultPrevented()) key.preventDefault();
  e.stopImmediatePropagation();
}

}  // namespace platform::ui
