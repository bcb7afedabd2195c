#pragma once
// DisplayObject: a node of the retained display tree. It has a place in its
// parent (x, y in the parent's units), a pivot (the local point that sits at
// x, y and about which it scales, skews and rotates), alpha, visibility,
// touchability, a name, a blend mode and an optional clip rectangle. Bounds,
// hit tests and point conversion work in any object's space. Objects are
// shared (make them with their create() factories); a parent owns its
// children, a child knows its parent by a plain pointer cleared on removal.
// Events bubble from an object up through its parents.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/render/BlendMode.h"

namespace platform::display {

class DisplayObjectContainer;
class FragmentFilter;
class Painter;
class Stage;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject() { setMask(nullptr); }
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v) { set(x_, v); }
  void setY(double v) { set(y_, v); }
  double pivotX() const { return pivotX_; }
  double pivotY() const { return pivotY_; }
  void setPivotX(double v) { set(pivotX_, v); }
  void setPivotY(double v) { set(pivotY_, v); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v) { set(scaleX_, v); }
  void setScaleY(double v) { set(scaleY_, v); }
  void setScale(double v) {
    setScaleX(v);
    setScaleY(v);
  }
  // Skews in radians: skewX turns the local y axis, skewY the local x axis.
  double skewX() const { return skewX_; }
  double skewY() const { return skewY_; }
  void setSkewX(double v) { set(skewX_, v); }
  void setSkewY(double v) { set(skewY_, v); }
  // Radians clockwise, kept within -π to π.
  double rotation() const { return rotation_; }
  void setRotation(double radians);
  // 0 (transparent) to 1, multiplied down the tree.
  double alpha() const { return alpha_; }
  void setAlpha(double v) { setShown(alpha_, v < 0 ? 0 : v > 1 ? 1 : v); }
  bool visible() const { return visible_; }
  void setVisible(bool v) { setShown(visible_, v); }
  // Whether touches find this object (and, for containers, its children).
  bool touchable() const { return touchable_; }
  void setTouchable(bool v) { touchable_ = v; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  // Null: the parent's blend mode.
  std::optional<render::BlendMode> blendMode() const { return blendMode_; }
  void setBlendMode(std::optional<render::BlendMode> m) { setShown(blendMode_, m); }
  // A rectangle in local units outside which nothing of this object (and
  // its children) is drawn or touched.
  const std::optional<Rectangle>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rectangle> r) { setShown(clipRect_, r); }
  // An object whose shape limits where this one shows and takes touches
  // (a picture masks by its opaque part). A mask without a parent sits in
  // this object's local units; one on the display list masks where it
  // stands and is not drawn itself. Null: no mask.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> mask);
  // True while the object masks another one.
  bool isMask() const { return maskUses_ > 0; }
  // A filter the object (with its children) is drawn through; null: none.
  const std::shared_ptr<FragmentFilter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<FragmentFilter> f) {
    if (f != filter_) changed();
    filter_ = std::move(f);
  }

  // Size of the bounds in the parent's space; setting them scales.
  virtual double width() const;
  virtual double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is on, or null.
  Stage* stage() const;
  // The top-most ancestor (the object itself without a parent).
  const DisplayObject* root() const;
  // This object as the stage, when it is one (null otherwise).
  virtual Stage* asStage() { return nullptr; }

  // From local units to the parent's.
  const Matrix& transformationMatrix() const;
  // From local units to `targetSpace`'s (null: the root's parent, the global space).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // The axis-aligned box around this object in `targetSpace` (null: global).
  virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
  // The deepest object under a local point, or null. With forTouch,
  // invisible and untouchable objects (and their children) are skipped;
  // without it both flags are ignored.
  virtual DisplayObject* hitTest(const Point& local, bool forTouch = false);
  Point localToGlobal(const Point& local) const;
  Point globalToLocal(const Point& global) const;

  // Takes the object out of its parent (and disposes it when asked).
  void removeFromParent(bool dispose = false);
  // Releases what the object holds (textures it owns alone, children).
  virtual void dispose() {}

  // Draws the object with the painter's current transform and alpha.
  virtual void render(Painter& painter) {}
  // What the object shows changed: the stage it is on draws the next frame
  // (a mask off the display list asks the current frame pump). Setters of
  // what is drawn call it when a value really changes, so a tree on which
  // nothing changes is not drawn again.
  void changed() const;
  // What the object shows may have changed (its content was built again,
  // perhaps as it was): before the next frame the stage compares the
  // object's contentHash() with the one it had, and draws when they differ.
  void contentMayHaveChanged();
  // A hash of what the object shows besides its place, alpha and the like
  // (for objects that call contentMayHaveChanged()).
  virtual std::uint64_t contentHash() const { return 0; }

  // The class name shown by the automation tree ("Sprite", "Image" ...).
  virtual std::string className() const { return "DisplayObject"; }
  // The shown text, for objects that show one.
  virtual std::string shownText() const { return {}; }

 protected:
  DisplayObject() = default;
  EventDispatcher* bubbleParent() const override;
  std::shared_ptr<const void> keepAlive() const override { return weak_from_this().lock(); }
  // A first enter-frame listener: the stage's list of listening objects is made anew.
  void firstListenerAdded(const std::string& type) override;
  // The box the object covers in its own units (leaf objects).
  virtual Rectangle localBounds() const { return {}; }
  // False when a mask is set and the local point lies outside it.
  bool hitsMask(const Point& local) const;

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  void set(double& field, double v) {
    if (field != v) {
      field = v;
      matrixDirty_ = true;
      changed();
    }
  }
  template <class T>
  void setShown(T& field, const T& v) {
    if (field == v) return;
    field = v;
    changed();
  }

  double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, skewX_ = 0, skewY_ = 0,
         rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true;
  std::string name_;
  std::optional<render::BlendMode> blendMode_;
  std::optional<Rectangle> clipRect_;
  std::shared_ptr<DisplayObject> mask_;
  int maskUses_ = 0;
  std::shared_ptr<FragmentFilter> filter_;
  DisplayObjectContainer* parent_ = nullptr;
  mutable Matrix matrix_;
  mutable bool matrixDirty_ = true;
  bool suspect_ = false;          // waits for the stage's content comparison
  std::uint64_t shownHash_ = 0;   // contentHash() when last compared
};

}  // namespace platform::display
