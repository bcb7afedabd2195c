#pragma once
// MotionShadow: the composition tube's ghost trail: faint copies of the
// tube and the block at their last six snapshots, older ones fainter
// (opacity 0.1, 0.25 … 0.85 from the oldest). Not touchable; global units.

#include <deque>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"

namespace mech {

class MotionShadow : public platform::display::Sprite {
 public:
  static constexpr std::size_t kMostGhosts = 6;
  struct Pose {
    double x = 0, y = 0, rotation = 0;
  };

  static std::shared_ptr<MotionShadow> create(std::shared_ptr<platform::display::Image> tube,
                                              std::shared_ptr<platform::display::Image> block);
  // Takes a snapshot of the tube and the block as shown, and draws every stored one.
  void draw(const Pose& tube, const Pose& block);
  // Clears the drawn ghosts; the stored snapshots stay.
  void reset();
  const std::deque<Pose>& drawG() const { return drawG_; }
  const std::deque<Pose>& slg() const { return slg_; }
  std::size_t shownTubes() const { return shownTubes_; }

 private:
  MotionShadow(std::shared_ptr<platform::display::Image> tube, std::shared_ptr<platform::display::Image> block);
  void paint(platform::display::QuadBatch& batch, const platform::display::Image& picture,
             const std::deque<Pose>& poses);

  std::shared_ptr<platform::display::Image> tube_, block_;
  std::shared_ptr<platform::display::QuadBatch> tubes_, blocks_;
  std::deque<Pose> drawG_, slg_;
  std::size_t shownTubes_ = 0;
};

}  // namespace mech
