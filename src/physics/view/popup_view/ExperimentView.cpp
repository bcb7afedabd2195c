/*
 * Shows one saved experiment as a row: title, date, description, picture and delete button above a
 * rule. build() fixes the row's size once, from the picture's recorded size, so the list can lay
 * out rows whose pictures are not loaded. setPictureShown() then adds or drops the costly parts as
 * the row comes into view or leaves it. A tap opens the experiment or starts deletion, which runs
 * from the question through the shrinking to removeRow(). Leaving the stage disposes the row for
 * good.
 */
#include "physics/view/popup_view/ExperimentView.h"

#include <algorithm>
#include <cmath>

#include "physics/data/AppStr.h"
#include "physics/data/UserData.h"
#include "physics/logging/Printer.h"
#include "physics/manager/TextureStr.h"
#include "physics/media/QXSound.h"
#include "physics/media/SoundStr.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/view/alert/AlertViewCommand.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"
#include "platform/mvc/Facade.h"

namespace physics {

using platform::display::Image;
using platform::display::Quad;
using platform::display::TextField;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {
constexpr double kTitleWidth = 300;
constexpr double kTitleHeight = 58;
constexpr double kTitleSize = 25;
constexpr double kTextSize = 20;
constexpr double kTextGap = 40;         // from the picture's frame to the date and description
constexpr double kContentHeight = 300;  // the description's box
constexpr double kLineGap = 40;         // from the frame's bottom to the rule
constexpr std::uint32_t kTextColor = 0x2E4A62;
constexpr std::uint32_t kDateColor = 0x8A97A3;
constexpr double kFrameAlpha = 0.5;

std::shared_ptr<TextField> text(double w, double h, double size, std::uint32_t color, const std::string& s) {
  auto field = TextField::create(w, h, s);
  field->setFontName("Verdana");
  field->setFontSize(size);
  field->setColor(color);
  field->setHAlign("left");
  field->setVAlign("top");
  field->setTouchable(false);
  return field;
}

// Both values go into one body object, sent as a SEND_STATS notification.
void sendStats(const char* command, const char* label) {
  platform::core::Value body = platform::core::Value::object();
  body["command"] = command;
  body["label"] = label;
  platform::mvc::Facade::current().sendNotification(AppStr::SEND_STATS, body);
}
}  // namespace

// Moves the alpha byte from first to last: A R G B becomes R G B A. The array must hold exactly
// width * height * 4 bytes, so 2 by 1 needs 8; anything else gives empty pixels, which callers
// take as "no picture". The sizes are widened before multiplying, so the product is not computed
// in int.
platform::render::Pixels ExperimentView::pixelsOfArgb(const std::vector<std::uint8_t>& argb, int width,
                                                      int height) {
  if (width <= 0 || height <= 0 || argb.size() != std::size_t(width) * std::size_t(height) * 4) return {};
  platform::render::Pixels pixels(width, height);
  for (std::size_t i = 0; i < argb.size(); i += 4) {
    pixels.rgba[i] = argb[i + 1];
    pixels.rgba[i + 1] = argb[i + 2];
    pixels.rgba[i + 2] = argb[i + 3];
    pixels.rgba[i + 3] = argb[i];
  }
  return pixels;
}

// The reverse of pixelsOfArgb(), which also undoes premultiplied alpha.
std::vector<std::uint8_t> ExperimentView::argbOfPixels(const platform::render::Pixels& pixels) {
  std::vector<std::uint8_t> argb(pixels.rgba.size());
  for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
    const unsigned a = pixels.rgba[i + 3];
    argb[i] = std::uint8_t(a);
    for (int c = 0; c < 3; ++c) {
      unsigned v = pixels.rgba[i + c];
      // Saved pictures keep straight colours.
      if (pixels.premultiplied) v = a == 0 ? 0 : std::min(255u, (v * 255 + a / 2) / a);
      argb[i + 1 + c] = std::uint8_t(v);
    }
  }
  return argb;
}

// The record must be set before build(), which reads it, and build() needs the shared_ptr for its
// weak self pointer.
std::shared_ptr<ExperimentView> ExperimentView::create(std::shared_ptr<ExperimentData> record) {
  std::shared_ptr<ExperimentView> row(new ExperimentView());
  row->experimentData = std::move(record);
  row->build();
  return row;
}

void ExperimentView::build() {
  // Stands in for a null record, so the layout code needs no null checks.
  static const ExperimentData kNone;
  const ExperimentData& record = experimentData ? *experimentData : kNone;

  // The picture's frame, or the room it would take, sets where the texts stand.
  const double frameTop = kTitleHeight;
  const double frameWidth = kPictureWidth + kFrameMargin;
  double frameBottom = frameTop;
  // Also guards the division by bitmapWidth below.
  const bool sized = record.bitmapWidth > 0 && record.bitmapHeight > 0;
  // A record without picture bytes is a summary. Its size alone earns it a frame; a record with
  // bytes must also convert properly.
  const bool summary = record.bitmapDataByteArray.empty();
  if (sized && (summary ||
                !pixelsOfArgb(record.bitmapDataByteArray, record.bitmapWidth, record.bitmapHeight).empty())) {
    // Keeps the proportions: an 800 by 600 bitmap gets three quarters of kPictureWidth as its
    // height.
    pictureHeight_ = kPictureWidth * record.bitmapHeight / record.bitmapWidth;
    frame_ = Quad::create(frameWidth, pictureHeight_ + kFrameMargin, 0xFFFFFF);
    frame_->setAlpha(kFrameAlpha);
    frame_->setY(frameTop);
    frame_->setTouchable(false);
    addChild(frame_);
    frameBottom = frameTop + frame_->height();
  }

  auto line = getImage(TextureStr::TEXTURE_ATLAS1, "line (2)");
  // Must be set before makeTexts(), which takes the text width from it.
  rowWidth_ = line->width();
  makeTexts();

  deleteButton_ = BaseButton::create();
  deleteButton_->setName(DELETE_BUTTON_NAME);
  auto up = getImage(TextureStr::TEXTURE_ATLAS1, "delete_experiment_up");
  const double buttonW = up->width(), buttonH = up->height();
  deleteButton_->setDefaultSkin(up);
  deleteButton_->setDownSkin(getImage(TextureStr::TEXTURE_ATLAS1, "delete_experiment_down"));

  // A whole record, and a row without a picture, show everything at once; a
  // summary's row waits until the list shows it.
  if (!summary || !frame_) setPictureShown(true);
  // Without a picture the rule goes under the description instead, leaving
  // room for the delete button.
  if (!frame_) {
    // The description is measured even if the row is not displayed. With text ending at 120 and a
    // button 60 high, frameBottom is 58 + 120 = 178 and the rule stands at 218. Text beyond 300
    // does not push it further.
    const auto used = contentTextField->textBounds();
    frameBottom = frameTop + std::min(kContentHeight, std::max(buttonH, used.y + used.height));
  }
  const double lineY = frameBottom + kLineGap;
  line->setY(lineY);
  line->setTouchable(false);
  line_ = line;
  addChild(line);
  // The button's right edge meets the end of the rule and its bottom rests on it.
  deleteButton_->setX(rowWidth_ - buttonW);
  deleteButton_->setY(lineY - buttonH);
  addChild(deleteButton_);
  rowHeight_ = lineY + line->height();

  // The row shrinks towards its lower right corner.
  setPivotX(rowWidth_);
  setPivotY(rowHeight_);

  std::weak_ptr<ExperimentView> weak = std::static_pointer_cast<ExperimentView>(shared_from_this());
  addEventListener(TouchEvent::TOUCH, [weak](platform::display::Event& e) {
    auto self = weak.lock();
    auto* touch = dynamic_cast<TouchEvent*>(&e);
    if (self && touch) self->onTouch(*touch);
  });
  addEventListener(platform::display::Event::REMOVED_FROM_STAGE, [weak](platform::display::Event& e) {
    auto self = weak.lock();
    // Only the row's own removal counts; taking out a text or the picture must not dispose the
    // row.
    if (self && e.target() == self.get()) self->dispose();
  });
}

// Acts when the finger lifts, not when it lands, because only then is it known whether this was a
// tap or a drag of the list.
void ExperimentView::onTouch(TouchEvent& e) {
  if (auto began = e.getTouch(*this, TouchPhase::Began)) {
    touchId_ = began->id();
    touchStartX_ = began->globalX();
    touchStartY_ = began->globalY();
    return;
  }
  // Negative means that no touch is being followed.
  if (touchId_ < 0) return;
  auto ended = e.getTouch(*this, TouchPhase::Ended, touchId_);
  if (!ended) return;
  touchId_ = -1;
  // Farther than a tap: the list was dragged.
  if (std::hypot(ended->globalX() - touchStartX_, ended->globalY() - touchStartY_) >= kTapDistance) return;
  // While the row shrinks away, or after disposal, taps have no effect.
  if (deleting_ || disposed_) return;
  auto target = ended->target();
  // The touched object may be a piece inside the button, so the names are looked for upwards until
  // the row itself is reached.
  for (const platform::display::DisplayObject* o = target.get(); o && o != this; o = o->parent()) {
    if (o->name() == PICTURE_NAME) {
      openExperiment();
      return;
    }
    if (o->name() == DELETE_BUTTON_NAME) {
      askToDelete();
      return;
    }
  }
}

// Fetches the full record by user id and name; without a user the id is 0. Returns null if the row
// has no record or the proxy is not registered, so callers need a fallback.
std::shared_ptr<ExperimentData> ExperimentView::stored() const {
  if (!experimentData) return nullptr;
  auto proxy = platform::mvc::Facade::current().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
  auto user = UserData::getInstance();
  return proxy ? proxy->getExperimentData(user ? user->userid : 0, experimentData->name) : nullptr;
}

// Makes new fields without adding them to the row; setPictureShown() does that. It replaces the
// three pointers, so old fields must be taken out of the row first.
void ExperimentView::makeTexts() {
  static const ExperimentData kNone;
  const ExperimentData& record = experimentData ? *experimentData : kNone;
  const double textX = kPictureWidth + kFrameMargin + kTextGap;
  // Stays at 0 if the rule is narrower than the picture's column.
  const double textWidth = std::max(0.0, rowWidth_ - textX);
  nameTextField = text(kTitleWidth, kTitleHeight, kTitleSize, kTextColor, record.title);
  dateTextField = text(textWidth, kTitleHeight, kTextSize, kDateColor, record.date);
  dateTextField->setX(textX);
  contentTextField = text(textWidth, kContentHeight, kTextSize, kTextColor, record.content);
  contentTextField->setWordWrap(true);
  contentTextField->setX(textX);
  contentTextField->setY(kTitleHeight);
}

// Brings the texts and the picture into the row or releases them; the row's size stays the same. A
// call that changes nothing returns at once, so the list may repeat it.
void ExperimentView::setPictureShown(bool shown) {
  if (disposed_ || shown == textsShown_) return;
  textsShown_ = shown;
  if (shown) {
    // Drawn texts keep their pictures: only shown rows have them.
    for (const auto& field : {nameTextField, dateTextField, contentTextField}) addChild(field);
  } else {
    for (const auto& field : {nameTextField, dateTextField, contentTextField}) field->removeFromParent();
    // Fresh, undrawn fields replace the old ones, whose drawn pictures go with them. They keep
    // nameTextField and the others valid while the row is hidden.
    makeTexts();
  }
  // Stops if there is no frame, if the picture is already as wanted, or if an earlier read found
  // none.
  if (!frame_ || shown == bool(picture_) || (shown && pictureMissing_)) return;
  if (!shown) {
    picture_->removeFromParent();
    picture_.reset();
    // Releases the texture explicitly, not just the reference to it.
    if (pictureTexture_) pictureTexture_->dispose();
    pictureTexture_.reset();
    return;
  }
  auto pixels = pixelsOfArgb(experimentData->bitmapDataByteArray, experimentData->bitmapWidth,
                             experimentData->bitmapHeight);
  if (pixels.empty()) {
    // A summary: the picture is read from the file, and only the picture is kept.
    auto whole = stored();
    // The full record goes away at the end of this block, so scrolling does not gather whole
    // experiments in memory.
    if (whole) pixels = pixelsOfArgb(whole->bitmapDataByteArray, whole->bitmapWidth, whole->bitmapHeight);
  }
  if (pixels.empty()) {
    pictureMissing_ = true;  // read once: the frame stays empty
    return;
  }
  pictureTexture_ = platform::display::Texture::fromPixels(std::move(pixels));
  picture_ = Image::create(pictureTexture_);
  picture_->setName(PICTURE_NAME);
  picture_->setWidth(kPictureWidth);
  picture_->setHeight(pictureHeight_);
  picture_->setX(kFrameMargin / 2);
  picture_->setY(frame_->y() + kFrameMargin / 2);
  // Directly above the frame, so that the frame shows as a border round it.
  addChildAt(picture_, getChildIndex(frame_.get()) + 1);
}

// Sends the full record when the row holds a summary and the file can be read; otherwise it sends
// the row's own record, which may be that summary. onOpened is optional and runs after the command
// was sent.
void ExperimentView::openExperiment() {
  if (!experimentData) return;
  // The list keeps summaries: the experiment opens as its file holds it.
  auto whole = experimentData->bitmapDataByteArray.empty() ? stored() : nullptr;
  platform::mvc::Facade::current().sendNotification(AppStr::OPEN_EXPERIMENT_COMMAND,
                                                    platform::core::Body(whole ? whole : experimentData));
  if (onOpened) onOpened();
  sendStats("btnclick_elec2", "我的实验_list_click");
}

void ExperimentView::askToDelete() {
  // One tap must not lose a saved file: the row goes only after OK (a
  // deliberate confirmation, as for clearing the bench).
  std::weak_ptr<ExperimentView> weak = std::static_pointer_cast<ExperimentView>(shared_from_this());
  AlertViewCommand::show(nullptr, getLocaleString("delete"), nameTextField ? nameTextField->text() : "",
                         [weak] {
                           AlertViewCommand::hide();
                           if (auto self = weak.lock()) self->deleteConfirmed();
                         });
}

// The flag admits one deletion and also blocks further taps on the row. The file is deleted only
// in removeRow(), once the animation is over.
void ExperimentView::deleteConfirmed() {
  if (deleting_) return;
  deleting_ = true;
  if (auto sound = getSound(SoundStr::DELETE_SOUND)) sound->play();
  auto self = std::static_pointer_cast<ExperimentView>(shared_from_this());
  std::weak_ptr<ExperimentView> weak = self;
  auto tween = platform::display::Tween::create(self, kDeleteSeconds);
  tween->scaleTo(0).fadeTo(0);
  // Reports each animation step, so that the list can move its other rows as this one shrinks.
  tween->onUpdate([weak] {
    if (auto row = weak.lock(); row && row->onLayoutChanged) row->onLayoutChanged();
  });
  tween->onComplete([weak] {
    if (auto row = weak.lock()) row->removeRow();
  });
  platform::display::Juggler::instance().add(tween);
}

// Deletes the file, then takes the row out. A failed deletion is only logged and the row still
// goes.
void ExperimentView::removeRow() {
  // Removal from the parent may drop the last other reference, so this one keeps the row alive
  // until the method returns.
  auto keep = shared_from_this();
  if (experimentData) {
    auto proxy = platform::mvc::Facade::current().retrieveProxy<PhysicsDataProxy>(PhysicsDataProxy::NAME);
    auto user = UserData::getInstance();
    if (!proxy || !proxy->deleteExperimentData(experimentData->name, user ? user->userid : 0))
      Printer::print("experiment", "no file deleted for \"" + experimentData->name + "\"");
  }
  // Copied first and called after the removal, so the list lays itself out without this row.
  auto changed = onLayoutChanged;
  removeFromParent();
  if (changed) changed();
}

// Runs once; the flag then turns setPictureShown() and taps into no-ops. The texture is released
// here because the row created it from pixels.
void ExperimentView::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (pictureTexture_) pictureTexture_->dispose();
  BaseSprite::dispose();
  removeChildren();
  picture_.reset();
  pictureTexture_.reset();
  frame_.reset();
}

}  // namespace physics
