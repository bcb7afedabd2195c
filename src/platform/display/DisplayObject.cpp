/*
 * Works out where a display object sits and reports when it must be drawn again. Setters mark the
 * cached local matrix dirty; bounds, hit tests and point conversion chain these matrices up
 * through the parents. The stage is looked up from the root at each call, so moving a subtree
 * leaves no stale stage pointer behind.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Redraw.h"
#include "platform/display/Stage.h"

namespace platform::display {

void DisplayObject::setRotation(double r) {
  constexpr double pi = std::numbers::pi;
  if (std::isfinite(r)) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 3π/2
    // becomes -π/2.
    r = std::fmod(r, 2 * pi);
    if (r > pi) r -= 2 * pi;
    if (r < -pi) r += 2 * pi;
  }
  set(rotation_, r);
}

const Matrix& DisplayObject::transformationMatrix() const {
  if (matrixDirty_) {
    Matrix& m = matrix_;
    m.a = std::cos(rotation_ + skewY_) * scaleX_;
    m.b = std::sin(rotation_ + skewY_) * scaleX_;
    m.c = -std::sin(rotation_ + skewX_) * scaleY_;
    m.d = std::cos(rotation_ + skewX_) * scaleY_;
    // The offset puts the pivot at x, y: with x 50, pivotX 10 and scaleX 2, tx is 30, and local 10
    // lands on 50.
    m.tx = x_ - pivotX_ * m.a - pivotY_ * m.c;
    m.ty = y_ - pivotX_ * m.b - pivotY_ * m.d;
    matrixDirty_ = false;
  }
  return matrix_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
  if (target == this) return Matrix::identity();
  if (target && target == parent_) return transformationMatrix();
  Matrix up;
  for (const DisplayObject* o = this; o; o = o->parent_) {
    if (o == target) return up;
    up = up.concat(o->transformationMatrix());
  }
  if (!target) return up;
  // The target is no ancestor, so the path goes up to the global space and back down through the
  // target's inverse.
  return up.concat(target->getTransformationMatrix(nullptr).inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const {
  Matrix m = getTransformationMatrix(target);
  Rectangle r = m.transformBounds(localBounds());
  if (clipRect_) r = r.intersection(m.transformBounds(*clipRect_));
  return r;
}

DisplayObject* DisplayObject::hitTest(const Point& p, bool forTouch) {
  if (forTouch && (!visible_ || !touchable_)) return nullptr;
  if (clipRect_ && !clipRect_->contains(p)) return nullptr;
  if (!hitsMask(p)) return nullptr;
  return localBounds().contains(p) ? this : nullptr;
}

void DisplayObject::changed() const {
  if (Stage* s = stage())
    s->requestRedraw();
  else if (maskUses_ > 0)
    Redraw::request();
}

void DisplayObject::firstListenerAdded(const std::string& type) {
  if (type != Event::ENTER_FRAME) return;
  if (Stage* s = stage()) s->treeChanged();
}

// The suspect_ flag keeps an object from being queued again while it waits. The queue holds weak
// pointers, so an object without a shared owner cannot join it and asks for a redraw at once.
void DisplayObject::contentMayHaveChanged() {
  if (suspect_) return;
  Stage* s = stage();
  if (!s) {
    if (maskUses_ > 0) Redraw::request();
    return;
  }
  if (std::weak_ptr<DisplayObject> self = weak_from_this(); !self.expired()) {
    suspect_ = true;
    s->suspects_.push_back(std::move(self));
  } else {
    s->requestRedraw();
  }
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
  if (m.get() == this) return;
  if (m != mask_) changed();
  // One object may mask several others, hence a count and not a flag; setting the same mask again
  // leaves it unchanged.
  if (mask_) --mask_->maskUses_;
  mask_ = std::move(m);
  if (mask_) ++mask_->maskUses_;
}

bool DisplayObject::hitsMask(const Point& local) const {
  if (!mask_) return true;
  Matrix toMask =
      mask_->parent()
          ? getTransformationMatrix(nullptr).concat(mask_->getTransformationMatrix(nullptr).inverted())
          : mask_->transformationMatrix().inverted();
  // Called without forTouch, so an invisible or untouchable mask still limits the hit.
  return mask_->hitTest(toMask.transform(local)) != nullptr;
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return getTransformationMatrix(nullptr).transform(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
  return getTransformationMatrix(nullptr).inverted().transform(p);
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
  double current = width();
  // The scale changes in proportion: 50 wide at scaleX 2, set to 100, gives 4. A zero width has no
  // ratio, so nothing changes.
  if (current != 0) setScaleX(scaleX_ * w / current);
}

void DisplayObject::setHeight(double h) {
  double current = height();
  if (current != 0) setScaleY(scaleY_ * h / current);
}

Stage* DisplayObject::stage() const {
  return const_cast<DisplayObject*>(root())->asStage();
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

void DisplayObject::removeFromParent(bool dispose) {
  if (parent_)
    parent_->removeChild(this, dispose);
  else if (dispose)
    this->dispose();
}

}  // namespace platform::display
