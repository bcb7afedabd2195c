/*
 * Keeps UTF-8 text and a selection counted in characters, and turns keys, typed text, IME
 * composition and touches into changes of them. Typing, pasting, deleting and line breaks meet in
 * replaceSelection(), which sends CHANGE through changed() only if the text differs. Setters just
 * store and invalidate; draw() derives the picture from that state. For positions, measure() lays
 * out the displayed text in the field's current size, so the field must be sized before measuring.
 * Layout works in byte offsets, so character indexes are converted on the way in and back again
 * for a touch.
 */
#include "platform/ui/TextInput.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FontTable.h"
#include "platform/display/Stage.h"
#include "platform/render/KeyCodes.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

using display::KeyboardEvent;
using display::TextInputEvent;
using display::TouchEvent;
using display::TouchPhase;
using render::KeyCodes;
using render::TextRasterizer;

namespace {
// What a password input shows for each character.
constexpr char32_t kBullet = U'\u2022';
}  // namespace

// One layout of the displayed text. The vectors lines, starts and widths run in parallel, and
// measure() leaves at least one entry in each. The starts are byte offsets into shown, not into
// text_: the two differ for a password or during composition.
struct TextInput::Lines {
  std::string shown;
  std::vector<std::string> lines;
  std::vector<std::size_t> starts;
  std::vector<int> widths;
  int lineHeight = 0;
  double top = 0, boxWidth = 0;
  TextRasterizer::Request request;

  // With a box of 100 and a line of 40, the line begins at 30 when centred and at 60 when aligned
  // right.
  double lineLeft(std::size_t i, const std::string& align) const {
    double room = boxWidth - widths[i];
    return align == "center" ? room / 2 : align == "right" ? room : 0;
  }
  // Lays out just the beginning of the line, in the same font and size, with maxWidth 0 so that it
  // isn't wrapped again. The offset must not lie before the line's start, because the subtraction
  // is unsigned.
  double prefixWidth(std::size_t line, std::size_t byte) {
    TextRasterizer::Request r = request;
    r.maxWidth = 0;
    r.text = shown.substr(starts[line], byte - starts[line]);
    return r.text.empty() ? 0 : TextRasterizer::instance().layout(r).width;
  }
  // The line holding byte offset `b` (a break belongs to the next line).
  std::size_t lineOf(std::size_t b) const {
    std::size_t i = 0;
    while (i + 1 < starts.size() && starts[i + 1] <= b) ++i;
    return i;
  }
};

TextInput::TextInput(const TextInputParams& p)
    : prompt_(p.prompt),
      restrict_(p.restrict),
      maxChars_(std::max(0, p.maxChars)),
      editable_(p.isEditable),
      password_(p.displayAsPassword),
      multiline_(p.multiline),
      font_(p.font),
      align_(p.align),
      size_(p.size),
      promptSize_(p.promptSize),
      color_(p.color),
      promptColor_(p.promptColor),
      selectionColor_(p.selectionColor),
      padding_{p.paddingTop, p.paddingRight, p.paddingBottom, p.paddingLeft} {
  background_ = Skins::make(p.backgroundSkin);
  focusedBackground_ = Skins::make(p.backgroundFocusedSkin);
  disabledBackground_ = Skins::make(p.backgroundDisabledSkin);
  // The skin's own size is read here, before draw() stretches it, and serves as the input's
  // natural size.
  if (background_) {
    bgWidth_ = background_->width();
    bgHeight_ = background_->height();
  }
  field_ = display::TextField::create(0, 0);
  promptField_ = display::TextField::create(0, 0);
  for (auto* f : {field_.get(), promptField_.get()}) {
    f->setTouchable(false);
    f->setAutoSize(display::TextField::AutoSize::None);
  }
  caret_ = display::Quad::create(p.caretWidth, 10, p.caretColor);
  underline_ = display::Quad::create(10, 2, p.color);
  caret_->setTouchable(false);
  underline_->setTouchable(false);
  // The text's parts stand in a view port clipped to the padding, which a
  // single line longer than the box scrolls through to keep the caret in view.
  viewport_ = display::Sprite::create();
  viewport_->setTouchable(false);
  // Child order is stacking order: the prompt lies lowest and the caret on top. draw() slips the
  // selection bars in directly beneath field_.
  viewport_->addChild(promptField_);
  viewport_->addChild(field_);
  viewport_->addChild(underline_);
  viewport_->addChild(caret_);
  addChild(viewport_);
  // The listeners belong to this object's own dispatcher, so `this` outlives them.
  addEventListener(TouchEvent::TOUCH, [this](display::Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
  addEventListener(KeyboardEvent::KEY_DOWN,
                   [this](display::Event& e) { onKey(static_cast<KeyboardEvent&>(e)); });
  // Leaving the stage gives the focus up (and forgets a touch in progress).
  addEventListener(display::Event::REMOVED_FROM_STAGE, [this](display::Event&) {
    touchId_ = -1;
    clearFocus();
  });
  addEventListener(TextInputEvent::TEXT_INPUT, [this](display::Event& e) {
    // Stopped even when the input is then ignored, so no parent handles it either.
    e.stopPropagation();
    if (!hasFocus() || !editable_) return;
    composition_.clear();
    insertText(static_cast<TextInputEvent&>(e).text());
    // insertText() may change nothing, yet the composition just cleared still has to leave the
    // picture.
    invalidate();
  });
  addEventListener(TextInputEvent::TEXT_COMPOSITION, [this](display::Event& e) {
    e.stopPropagation();
    if (!hasFocus() || !editable_) return;
    // Held apart from text_ until the IME commits it, so composing sends no CHANGE.
    composition_ = static_cast<TextInputEvent&>(e).text();
    invalidate();
  });
}

// Text from code skips the restriction and the length limit, which insertText() applies. The caret
// goes to the end, but setting the same text again leaves the selection alone.
void TextInput::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  int n = int(utf8::length(text_));
  selBegin_ = selEnd_ = n;
  changed();
}

void TextInput::changed() {
  invalidate();
  dispatchEventWith(display::Event::CHANGE);
}

// Filters first, then drops line breaks for a single line, then cuts to the limit, so characters
// that are refused use up no room. Returns what really went in.
std::string TextInput::insertText(const std::string& typed) {
  std::u32string add = utf8::decode(restrict_.filter(typed));
  if (!multiline_) std::erase_if(add, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  if (maxChars_ > 0) {
    // The selected characters are about to go and don't count. With a limit of 5, "hello" and two
    // characters selected, 3 are kept and 2 may be added: "abc" goes in as "ab".
    int kept = int(utf8::length(text_)) - (selEnd_ - selBegin_);
    int room = std::max(0, maxChars_ - kept);
    if (int(add.size()) > room) add.resize(room);
  }
  if (add.empty() && selBegin_ == selEnd_) return {};
  replaceSelection(add);
  return utf8::encode(add);
}

// Works on decoded characters, since the selection counts characters and not bytes. An empty
// `with` deletes the selection; the caret ends up behind the inserted text.
void TextInput::replaceSelection(const std::u32string& with) {
  std::u32string t = utf8::decode(text_);
  int b = std::clamp(selBegin_, 0, int(t.size())), e = std::clamp(selEnd_, b, int(t.size()));
  t.replace(b, e - b, with);
  std::string next = utf8::encode(t);
  selBegin_ = selEnd_ = b + int(with.size());
  // Replacing characters with the same ones moves the caret but isn't a change of the text, so
  // there is only a redraw.
  if (next == text_) {
    invalidate();
    return;
  }
  text_ = std::move(next);
  changed();
}

void TextInput::setPrompt(std::string p) {
  prompt_ = std::move(p);
  invalidate();
}

void TextInput::setEditable(bool on) {
  editable_ = on;
  if (!on) clearFocus();
  invalidate();
}

void TextInput::setDisplayAsPassword(bool on) {
  password_ = on;
  invalidate();
}

void TextInput::setFont(std::string font) {
  font_ = std::move(font);
  invalidate();
}

void TextInput::setFontSize(double size) {
  size_ = size;
  invalidate();
}

void TextInput::setColor(std::uint32_t rgb) {
  color_ = rgb;
  invalidate();
}

void TextInput::setAlign(std::string align) {
  align_ = std::move(align);
  invalidate();
}

void TextInput::setEnabled(bool on) {
  Control::setEnabled(on);
  if (!on) clearFocus();
}

// The order of the arguments says where the caret stands: selectRange(5, 2) selects 2 to 5 with
// the caret at 2. Both ends are clamped to the text.
void TextInput::selectRange(int begin, int end) {
  int n = int(utf8::length(text_));
  caretAtStart_ = end < begin;
  selBegin_ = std::clamp(std::min(begin, end), 0, n);
  selEnd_ = std::clamp(std::max(begin, end), 0, n);
  invalidate();
}

// When extending, the end opposite the caret stays put. With 2 to 5 selected and the caret at 5,
// moving to 1 calls selectRange(2, 1): the selection flips to 1 to 2 with the caret at its start.
void TextInput::moveCaret(int to, bool extend) {
  int anchor = caretAtStart_ ? selEnd_ : selBegin_;
  selectRange(extend ? anchor : to, to);
}

// The stage's focus is the only record, so an input off the stage never has it.
bool TextInput::hasFocus() const {
  auto* st = stage();
  return st && st->focus().get() == this;
}

// Does nothing off the stage, or when not editable or disabled; callers that depend on the focus
// must ask hasFocus() afterwards, as onTouch() does.
void TextInput::setFocus() {
  auto* st = stage();
  if (!st || !editable_ || !isEnabled()) return;
  FocusManager::setFocus(*st, std::static_pointer_cast<TextInput>(shared_from_this()));
}

// Checks for its own focus first, so that disabling this input doesn't take the focus from another
// control.
void TextInput::clearFocus() {
  if (auto* st = stage(); st && hasFocus()) FocusManager::setFocus(*st, nullptr);
}

// A composition still open when the focus goes is dropped, not inserted.
void TextInput::focusChanged(bool in) {
  if (!in) composition_.clear();
  invalidate();
  dispatchEventWith(in ? FOCUS_IN : FOCUS_OUT);
}

std::string TextInput::shownText() const {
  if (!password_) return text_;
  return utf8::encode(std::u32string(utf8::decode(text_).size(), kBullet));
}

// Unlike shownText(), this includes the composition, standing in place of the selection that the
// committed text will replace.
std::string TextInput::displayText() const {
  std::u32string t = utf8::decode(text_);
  if (password_) std::fill(t.begin(), t.end(), kBullet);
  if (!composition_.empty()) {
    int b = std::clamp(selBegin_, 0, int(t.size())), e = std::clamp(selEnd_, b, int(t.size()));
    t.replace(b, e - b, utf8::decode(composition_));
  }
  return utf8::encode(t);
}

// Reads the width and height field_ has at this moment, so a result is stale once draw() resizes
// the field.
TextInput::Lines TextInput::measure() {
  Lines m;
  m.shown = displayText();
  m.request.text = m.shown;
  m.request.fontFile = display::FontTable::instance().resolve(font_);
  m.request.size = int(std::lround(size_));
  m.boxWidth = field_->width();
  m.request.maxWidth = multiline_ ? int(std::floor(m.boxWidth)) : 0;
  auto& tr = TextRasterizer::instance();
  TextRasterizer::Layout lay = tr.layout(m.request);
  m.lines = lay.lines;
  m.widths = lay.lineWidths;
  m.lineHeight = lay.lineHeight;
  // Empty text may yield no line height; a sample letter in the same font gives the caret one.
  if (m.lineHeight == 0) {
    TextRasterizer::Request probe = m.request;
    probe.text = std::string(1, 'X');
    m.lineHeight = tr.layout(probe).lineHeight;
  }
  if (m.lines.empty()) {
    m.lines.emplace_back();
    m.widths.push_back(0);
  }
  // The layout returns lines as strings without offsets, so each is searched for from the end of
  // the one before, and the break between them is stepped over. Lines "ab", "" and "cd" of
  // "ab\n\ncd" start at 0, 3 and 4.
  std::size_t pos = 0;
  for (const auto& line : m.lines) {
    std::size_t at = line.empty() ? pos : m.shown.find(line, pos);
    // A line that can't be found starts at the position reached, which keeps starts as long as
    // lines.
    if (at == std::string::npos) at = pos;
    m.starts.push_back(at);
    pos = at + line.size();
    if (pos < m.shown.size() && (m.shown[pos] == '\n' || (!multiline_ && m.shown[pos] == '\r'))) ++pos;
  }
  double block = double(m.lineHeight) * double(m.lines.size());
  // Mirrors the field's vertical alignment set in draw(): top for several lines, centred for one.
  // The two must stay in step, or the caret leaves the text.
  m.top = multiline_ ? 0 : (field_->height() - block) / 2;
  return m;
}

// The caret is placed by draw(), hence validate() first. Its position is relative to the view
// port, whose offset is added.
display::Rectangle TextInput::caretBounds() {
  validate();
  return {viewport_->x() + caret_->x(), viewport_->y() + caret_->y(), caret_->width(), caret_->height()};
}

int TextInput::indexAt(const display::Point& local) {
  validate();
  Lines m = measure();
  // Goes from the control's coordinates through the view port's to the field's; a scrolled field
  // has a negative x, so scrolling is accounted for. Points above or below the text are clamped to
  // the first or last line.
  double y = local.y - viewport_->y() - field_->y() - m.top;
  std::size_t line =
      std::size_t(std::clamp(int(std::floor(y / std::max(1, m.lineHeight))), 0, int(m.lines.size()) - 1));
  double x = local.x - viewport_->x() - field_->x() - m.lineLeft(line, shownAlign_);
  // Walk the line's characters to the nearest gap between them.
  std::size_t start = m.starts[line], end = start + m.lines[line].size();
  // Begins with the gap before the first character and moves on only for a strictly smaller
  // distance. With gaps at 0, 10 and 20, x = 16 gives 20, while x = 15 is a tie and stays at 10.
  std::size_t best = start;
  double bestDist = std::abs(x);
  std::size_t b = start;
  while (b < end) {
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a bullet's three
    // bytes are a single step.
    std::size_t next = b + 1;
    while (next < end && (static_cast<unsigned char>(m.shown[next]) & 0xC0) == 0x80) ++next;
    double d = std::abs(x - m.prefixWidth(line, next));
    if (d < bestDist) {
      bestDist = d;
      best = next;
    }
    b = next;
  }
  return int(utf8::length(m.shown.substr(0, best)));
}

void TextInput::draw() {
  bool focused = hasFocus();
  // Disabled wins over focused, and a state without a skin of its own falls back to the plain
  // background.
  auto bg = !isEnabled() && disabledBackground_ ? disabledBackground_
            : focused && focusedBackground_     ? focusedBackground_
                                                : background_;
  if (bg != shownBackground_) {
    if (shownBackground_) removeChild(shownBackground_.get());
    shownBackground_ = bg;
    if (bg) addChildAt(bg, 0);
  }
  setActualSize(bgWidth_, bgHeight_);
  double w = actualWidth(), h = actualHeight();
  if (bg) {
    bg->setWidth(w);
    bg->setHeight(h);
  }
  auto [top, right, bottom, left] = padding_;
  // Padding larger than the box would make these negative, so they stop at 0.
  double iw = std::max(0.0, w - left - right), ih = std::max(0.0, h - top - bottom);
  viewport_->setX(left);
  viewport_->setY(top);
  viewport_->setClipRect(display::Rectangle{0, 0, iw, ih});
  for (auto* f : {field_.get(), promptField_.get()}) {
    f->setY(0);
    f->setWidth(iw);
    f->setHeight(ih);
    f->setFontName(font_);
    f->setHAlign(align_);
    f->setVAlign(multiline_ ? "top" : "center");
    f->setWordWrap(multiline_);
  }
  promptField_->setX(0);
  field_->setFontSize(size_);
  field_->setColor(color_);
  field_->setText(displayText());
  // NaN as the prompt's size means the same size as the text.
  promptField_->setFontSize(std::isnan(promptSize_) ? size_ : promptSize_);
  promptField_->setColor(promptColor_);
  promptField_->setText(prompt_);
  promptField_->setVisible(text_.empty() && composition_.empty());

  // A single line wider than the box: the field grows to the text and scrolls.
  shownAlign_ = align_;
  double caretW = caret_->localWidth();
  if (!multiline_) {
    Lines natural = measure();
    double tw = natural.widths.empty() ? 0 : natural.widths[0];
    // The caret needs room behind the last character. In a box of 100, text of 99 with a caret of
    // 2 doesn't fit: the field becomes 101 wide, aligned left since there is no spare room to
    // distribute.
    if (tw + caretW > iw) {
      shownAlign_ = "left";
      field_->setHAlign("left");
      field_->setWidth(tw + caretW);
    } else {
      scrollX_ = 0;
    }
  }

  // Measured again, because the field's width may just have changed and line positions depend on
  // it.
  Lines m = measure();
  std::u32string shown = utf8::decode(m.shown);
  // A composition begins at selBegin_ in the displayed text, and the caret stands behind it.
  int caretChar = !composition_.empty() ? selBegin_ + int(utf8::length(composition_))
                  : caretAtStart_       ? selBegin_
                                        : selEnd_;
  caretChar = std::clamp(caretChar, 0, int(shown.size()));
  // Encoding the part before the caret gives its byte offset: in a password, index 2 is byte 6, as
  // a bullet takes three bytes.
  std::size_t caretByte = utf8::encode(shown.substr(0, caretChar)).size();
  std::size_t line = m.lineOf(caretByte);
  double inField = m.lineLeft(line, shownAlign_) + m.prefixWidth(line, caretByte);
  if (!multiline_) {
    // Scrolls only as far as needed. With a box of 100, a caret 2 wide and the caret at 150,
    // scrollX_ becomes 52 and the caret shows at 98.
    if (inField - scrollX_ > iw - caretW) scrollX_ = inField - iw + caretW;
    if (inField - scrollX_ < 0) scrollX_ = inField;
    // After a deletion the old scroll may reach past the shorter text; the clamp pulls it back.
    scrollX_ = std::clamp(scrollX_, 0.0, std::max(0.0, field_->width() - iw));
  }
  field_->setX(-scrollX_);
  double cy = m.top + double(line) * m.lineHeight;
  caret_->readjustSize(caretW, m.lineHeight);
  // In text aligned right, the end of the line is the box's edge, so the caret is held inside, or
  // the clip would cut it off.
  caret_->setX(std::clamp(inField - scrollX_, 0.0, std::max(0.0, iw - caretW)));
  caret_->setY(cy);
  caret_->setVisible(focused && editable_);
  // The selection's highlight, one bar per line it covers.
  for (auto& q : highlights_) q->removeFromParent();
  highlights_.clear();
  // During composition the selection isn't in the displayed text, so there is nothing to
  // highlight.
  if (focused && composition_.empty() && selBegin_ < selEnd_) {
    std::size_t b0 = utf8::encode(shown.substr(0, selBegin_)).size();
    std::size_t b1 = utf8::encode(shown.substr(0, std::min<int>(selEnd_, int(shown.size())))).size();
    for (std::size_t l = m.lineOf(b0); l <= m.lineOf(b1) && l < m.lines.size(); ++l) {
      std::size_t ls = m.starts[l], le = ls + m.lines[l].size();
      // The selection is cut to each line: for "abc\ndef" with 1 to 5 selected, the bars cover
      // bytes 1 to 3 and 4 to 5.
      double x0 = m.prefixWidth(l, std::max(b0, ls)), x1 = m.prefixWidth(l, std::min(b1, le));
      // Leaves out lines with nothing to cover, such as an empty one or one where the selection
      // ends at its very start.
      if (x1 <= x0) continue;
      auto q = display::Quad::create(x1 - x0, m.lineHeight, selectionColor_);
      q->setTouchable(false);
      q->setX(field_->x() + m.lineLeft(l, shownAlign_) + x0);
      q->setY(m.top + double(l) * m.lineHeight);
      // Taking the field's index puts the bar just beneath the text, which stays readable on top
      // of it.
      viewport_->addChildAt(q, viewport_->getChildIndex(field_.get()));
      highlights_.push_back(q);
    }
  }
  underline_->setVisible(!composition_.empty());
  if (!composition_.empty()) {
    std::size_t b = utf8::encode(shown.substr(0, std::min<int>(selBegin_, int(shown.size())))).size();
    std::size_t l = m.lineOf(b);
    double x0 = field_->x() + m.lineLeft(l, shownAlign_) + m.prefixWidth(l, b);
    double x1 = field_->x() + inField;
    underline_->setColor(color_);
    underline_->readjustSize(std::max(1.0, x1 - x0), 2);
    underline_->setX(x0);
    underline_->setY(cy + m.lineHeight - 2);
  }
}

// Escape and Tab come before the check for a composition, so they work while composing as well.
// The first Escape drops the composition, the next gives up the focus.
void TextInput::onKey(KeyboardEvent& e) {
  if (!hasFocus()) return;
  int key = e.keyCode();
  if (key == KeyCodes::kEscape) {
    if (!composition_.empty()) {
      composition_.clear();
      invalidate();
    } else {
      clearFocus();
    }
    return;
  }
  if (key == KeyCodes::kTab) {
    if (auto* st = stage()) FocusManager::moveFocus(*st, e.shiftKey());
    return;
  }
  // While the IME composes, its own keys are its business.
  if (!composition_.empty() || !editable_) return;
  if (e.ctrlKey() && key == 'A') {
    selectRange(0, int(utf8::length(text_)));
    return;
  }
  if (e.ctrlKey() && key == 'V') {
    // Pasted text takes the same path as typed text.
    insertText(FocusManager::instance().readClipboard());
    return;
  }
  int n = int(utf8::length(text_));
  switch (key) {
    case KeyCodes::kBackspace:
      // Without a selection, the character before the caret is selected and then deleted the same
      // way. At the start of the text nothing is selected, and replaceSelection() finds no change.
      if (selBegin_ == selEnd_ && selBegin_ > 0) --selBegin_;
      replaceSelection({});
      break;
    case KeyCodes::kDelete:
      if (selBegin_ == selEnd_ && selEnd_ < n) ++selEnd_;
      replaceSelection({});
      break;
    // Without Shift, an existing selection collapses to its near end: with 2 to 5 selected, Left
    // goes to 2 and Right to 5. With Shift only the caret's end moves.
    case KeyCodes::kLeft:
      if (e.shiftKey())
        moveCaret(std::max(0, (caretAtStart_ ? selBegin_ : selEnd_) - 1), true);
      else
        moveCaret(selBegin_ < selEnd_ ? selBegin_ : std::max(0, selBegin_ - 1), false);
      break;
    case KeyCodes::kRight:
      if (e.shiftKey())
        moveCaret(std::min(n, (caretAtStart_ ? selBegin_ : selEnd_) + 1), true);
      else
        moveCaret(selBegin_ < selEnd_ ? selEnd_ : std::min(n, selEnd_ + 1), false);
      break;
    // Home and End go to the ends of the whole text, in a multiline input too.
    case KeyCodes::kHome:
      moveCaret(0, e.shiftKey());
      break;
    case KeyCodes::kEnd:
      moveCaret(n, e.shiftKey());
      break;
    case KeyCodes::kEnter:
      if (multiline_) {
        // A line break is not a typed character: the restriction does not
        // apply to it, the length limit does.
        if (maxChars_ == 0 || n - (selEnd_ - selBegin_) < maxChars_) replaceSelection(U"\n");
      } else {
        // Enter commits a single line as leaving the field does: the focus
        // goes, so what listens for the leaving takes the value.
        dispatchEventWith(ENTER);
        // Comes after ENTER, so its listeners run while the input still has the focus.
        clearFocus();
      }
      break;
    default:
      break;
  }
}

// A tap takes two events: Began stores the touch's id, and Ended of that same touch acts. Other
// fingers and movements in between are ignored.
void TextInput::onTouch(TouchEvent& e) {
  if (!editable_ || !isEnabled()) return;
  if (touchId_ < 0) {
    if (auto t = e.getTouch(*this, TouchPhase::Began)) touchId_ = t->id();
    return;
  }
  auto t = e.getTouch(*this, std::nullopt, touchId_);
  if (!t || t->phase() != TouchPhase::Ended) return;
  touchId_ = -1;
  display::Point p = t->getLocation(*this);
  // A finger lifted outside the box cancels the tap. The id is already released, so the next touch
  // starts afresh.
  if (p.x < 0 || p.y < 0 || p.x > actualWidth() || p.y > actualHeight()) return;
  // Must be read before setFocus(), or a first tap would look like one in a field already being
  // edited.
  const bool wasFocused = hasFocus();
  setFocus();
  // A number field entered by a tap offers its whole value, so typing
  // replaces it; a tap in a field already being edited places the caret.
  if (!wasFocused && hasFocus() && isNumberField()) {
    selectRange(0, int(utf8::length(text_)));
    return;
  }
  int i = indexAt(p);
  selectRange(i, i);
}

// Judged by the restriction alone: it must let 0 through but neither a nor A, so one that allows
// hexadecimal digits doesn't count.
bool TextInput::isNumberField() const {
  return !restrict_.pattern().empty() && restrict_.allows(U'0') && !restrict_.allows(U'a') &&
         !restrict_.allows(U'A');
}

}  // namespace platform::ui
