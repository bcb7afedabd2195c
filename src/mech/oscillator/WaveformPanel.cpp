/*
 * Stacks the layers of a plot panel and keeps its grid and curves in step with the calls of the
 * derived panels. The grid lies at the back, then the frame picture, the curves and the rows. A
 * row's event moves its curve in or out of the curve layer, and that parent link is itself the
 * record of whether a curve is shown.
 */
#include "mech/oscillator/WaveformPanel.h"

#include "mech/util/DragUtil.h"
#include "mech/oscillator/PhaseCheck.h"
#include "platform/display/TouchEvent.h"

namespace mech {

namespace display = platform::display;

namespace {
constexpr double kGridPivotY = 151.5;
constexpr double kPhotoPivotX = 44, kPhotoPivotY = 200;
}  // namespace

WaveformPanel::WaveformPanel(const std::shared_ptr<display::Image>& photo,
                             const std::shared_ptr<display::Texture>& grid) {
  const display::Rectangle plot{0, -kPlotHalfHeight, kPlotWidth, 2 * kPlotHalfHeight};
  gridLayer_ = display::Sprite::create();
  gridLayer_->setClipRect(plot);
  gridLayer_->setTouchable(false);
  addChild(gridLayer_);
  if (grid) {
    grid1_ = display::Image::create(grid);
    grid2_ = display::Image::create(grid);
    gridWidth_ = grid1_->width();
    for (auto& g : {grid1_, grid2_}) {
      g->setPivotY(kGridPivotY);
      gridLayer_->addChild(g);
    }
    setGridOffset(0);
  }
  photo_ = photo;
  if (photo_) {
    photo_->setPivotX(kPhotoPivotX);
    photo_->setPivotY(kPhotoPivotY);
    addChild(photo_);
  }
  curveLayer_ = display::Sprite::create();
  curveLayer_->setClipRect(plot);
  curveLayer_->setTouchable(false);
  addChild(curveLayer_);
  rowLayer_ = display::Sprite::create();
  addChild(rowLayer_);
  // The handler holds a bare pointer to the panel; stopTouches() removes it along with the panel's
  // other touch listeners.
  addEventListener(display::TouchEvent::TOUCH, [this](display::Event& e) { DragUtil::follow(*this, e); });
}

bool WaveformPanel::inPlot(const std::shared_ptr<display::Canvas>& curve) const {
  return curve && curve->parent() == curveLayer_.get();
}

// Places the tiles from the shift alone, whatever their position was, while scrollGrid() moves
// them on from where they are.
void WaveformPanel::setGridOffset(double shift) {
  if (!grid1_) return;
  grid1_->setX(-shift);
  grid2_->setX(gridWidth_ - shift);
}

void WaveformPanel::scrollGrid(double change) {
  if (!grid1_) return;
  for (auto& g : {grid1_, grid2_}) g->setX(g->x() - change);
  // With tiles 400 wide at -401 and -1, the first goes to 399 and joins the second's right edge.
  if (grid1_->x() < -gridWidth_) grid1_->setX(grid2_->x() + gridWidth_);
  if (grid2_->x() < -gridWidth_) grid2_->setX(grid1_->x() + gridWidth_);
}

void WaveformPanel::onRow(display::Event& e) {
  auto data = e.data().object<PhaseCheck::ShowOnceImg>();
  if (!data || !data->ln) return;
  if (data->boo) {
    // A curve already in the plot is not added again. One taken out lives on in the row that holds
    // it.
    if (!inPlot(data->ln)) curveLayer_->addChild(data->ln);
  } else {
    data->ln->removeFromParent();
  }
}

void WaveformPanel::stopTouches() { removeEventListeners(display::TouchEvent::TOUCH); }

}  // namespace mech
