/*
 * Builds a nut's centred picture from atlas frames or a still image, and moves its clip frame by
 * frame.
 */
#include "mech/util/NutPicture.h"

#include "mech/util/ImageUtil.h"
#include "physics/manager/RManager.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr std::size_t kFrames = 4;
}

NutPicture NutPicture::make(const std::string& atlas, double w, double h) {
  NutPicture out;
  auto frames = physics::RManager::getInstance().getTextures(atlas, "luomu");
  if (frames.size() > kFrames) frames.resize(kFrames);
  out.clip = display::MovieClip::create(frames);
  if (out.clip) {
    out.clip->stop();
    out.clip->setName("mc");
    out.face = out.clip;
  } else {
    out.face = ImageUtil::pictureOr(atlas, "luomu0000", w, h);
  }
  out.face->setX(-out.face->width() / 2);
  out.face->setY(-out.face->height() / 2);
  return out;
}

std::shared_ptr<display::Image> NutPicture::touchArea(double w, double h) {
  auto area = ImageUtil::getRectImage(w, h);
  area->setAlpha(0);
  area->setX(-w / 2);
  area->setY(-h / 2);
  return area;
}

void NutPicture::step(display::MovieClip* clip, bool forward) {
  if (!clip || clip->numFrames() < 1) return;
  const int n = clip->numFrames();
  // Going back adds n - 1 so the remainder never sees a negative number: with 4 frames, 0 becomes
  // 3 % 4 = 3.
  clip->setCurrentFrame((clip->currentFrame() + (forward ? 1 : n - 1)) % n);
}

}  // namespace mech
