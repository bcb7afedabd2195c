/*
 * Ties the spinner's frame listener to its time on the stage, so a spinner that is not displayed
 * costs no work per frame.
 */
#include "physics/view/loading/Loading.h"

#include "physics/manager/TextureStr.h"

namespace physics {

std::shared_ptr<Loading> Loading::create() {
  std::shared_ptr<Loading> spinner(new Loading());
  spinner->init();
  return spinner;
}

void Loading::init() {
  image_ = getImage(TextureStr::TEXTURE_ATLAS1, "loading");
  // Rotation turns about the pivot. Moving the image by the same half size keeps its corner at 0,
  // 0.
  image_->setPivotX(image_->width() / 2);
  image_->setPivotY(image_->height() / 2);
  image_->setX(image_->width() / 2);
  image_->setY(image_->height() / 2);
  addChild(image_);
  addEventListener("addedToStage", [this](platform::display::Event&) {
    // A second listener would double the speed.
    if (frameListener_) return;
    frameListener_ = addEventListener("enterFrame", [this](platform::display::Event&) {
      image_->setRotation(image_->rotation() + kStepRadians);
    });
  });
  addEventListener("removedFromStage", [this](platform::display::Event&) {
    if (frameListener_) removeEventListener("enterFrame", frameListener_);
    frameListener_ = 0;
    image_->setRotation(0);
  });
}

}  // namespace physics
