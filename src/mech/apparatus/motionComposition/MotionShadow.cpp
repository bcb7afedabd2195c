/*
 * Keeps parallel queues of tube and block poses and redraws two quad batches from them. draw()
 * empties both batches, adds one pose to each queue, drops the oldest beyond six and paints what
 * remains. The full repaint is needed because a ghost's opacity comes from its place in the queue,
 * which shifts as old poses go.
 */
#include "mech/apparatus/motionComposition/MotionShadow.h"

#include "platform/display/Matrix.h"

namespace mech {

namespace display = platform::display;

std::shared_ptr<MotionShadow> MotionShadow::create(std::shared_ptr<display::Image> tube,
                                                   std::shared_ptr<display::Image> block) {
  return std::shared_ptr<MotionShadow>(new MotionShadow(std::move(tube), std::move(block)));
}

MotionShadow::MotionShadow(std::shared_ptr<display::Image> tube, std::shared_ptr<display::Image> block)
    : tube_(std::move(tube)), block_(std::move(block)) {
  blocks_ = display::QuadBatch::create();
  tubes_ = display::QuadBatch::create();
  addChild(blocks_);
  addChild(tubes_);
  setTouchable(false);
}

void MotionShadow::paint(display::QuadBatch& batch, const display::Image& picture, const std::deque<Pose>& poses) {
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const auto& p = poses[i];
    display::Matrix m;
    // The picture's middle goes to the origin first, so that the rotation turns it about its
    // centre and not about a corner.
    m.translate(-picture.width() / 2, -picture.height() / 2);
    m.rotate(p.rotation);
    m.translate(p.x, p.y);
    batch.addImage(picture, 0.15 * double(i) + 0.1, &m);
  }
}

void MotionShadow::draw(const Pose& tube, const Pose& block) {
  tubes_->reset();
  blocks_->reset();
  drawG_.push_back(tube);
  slg_.push_back(block);
  while (drawG_.size() > kMostGhosts) drawG_.pop_front();
  while (slg_.size() > kMostGhosts) slg_.pop_front();
  if (tube_) paint(*tubes_, *tube_, drawG_);
  if (block_) paint(*blocks_, *block_, slg_);
  shownTubes_ = drawG_.size();
}

void MotionShadow::reset() {
  tubes_->reset();
  blocks_->reset();
  shownTubes_ = 0;
}

}  // namespace mech
