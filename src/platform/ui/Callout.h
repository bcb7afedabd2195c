#pragma once
// Callout: a non-modal bubble that holds one content object and points an
// arrow at an origin object. show() makes it with the program's callout
// factory, puts it on top of the origin's stage and places it on the side
// of the origin with room for it: below, else above, else right, else left
// (or the side asked for), inside the stage. It sends "close" when it
// closes (a touch beginning outside it, or close()); its content is taken
// out undisposed unless the parameters say otherwise.

#include <functional>
#include <memory>

#include "platform/display/TouchEvent.h"
#include "platform/ui/CalloutParams.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Callout : public Control {
 public:
  static constexpr const char* CLOSE = "close";
  // The side of the origin the callout stands on.
  enum class Direction { Any, Up, Down, Left, Right };
  // The side of the callout that carries the arrow.
  enum class ArrowPosition { Top, Right, Bottom, Left };
  using Factory = std::function<std::shared_ptr<Callout>()>;

  static std::shared_ptr<Callout> create(const CalloutParams& params = {}) {
    return std::shared_ptr<Callout>(new Callout(params));
  }
  // The factory show() uses (kept per program; empty restores the plain one).
  static Factory calloutFactory();
  static void setCalloutFactory(Factory factory);
  // Opens `content` in a new callout pointing at `origin`, on top of
  // `parent` (null: the origin's stage). Null when the origin is on no stage.
  static std::shared_ptr<Callout> show(std::shared_ptr<display::DisplayObject> content,
                                       std::shared_ptr<display::DisplayObject> origin,
                                       Direction direction = Direction::Any,
                                       display::DisplayObjectContainer* parent = nullptr);
  ~Callout() override;
  // Opens this callout the way show() opens a new one; false (and nothing
  // shown) when the origin is on no stage.
  bool open(std::shared_ptr<display::DisplayObject> content, std::shared_ptr<display::DisplayObject> origin,
            Direction direction = Direction::Any, display::DisplayObjectContainer* parent = nullptr);
  const CalloutParams& params() const { return params_; }

  const std::shared_ptr<display::DisplayObject>& content() const { return content_; }
  void setContent(std::shared_ptr<display::DisplayObject> content);
  std::shared_ptr<display::DisplayObject> origin() const { return origin_.lock(); }
  void setOrigin(const std::shared_ptr<display::DisplayObject>& origin) { origin_ = origin; }
  Direction direction() const { return direction_; }
  void setDirection(Direction d) { direction_ = d; }
  ArrowPosition arrowPosition() const { return arrowPosition_; }
  // The shown arrow and background.
  const std::shared_ptr<display::DisplayObject>& arrow() const { return arrows_[int(arrowPosition_)]; }
  const std::shared_ptr<display::DisplayObject>& background() const { return background_; }

  bool isOpen() const { return open_; }
  // Takes the callout off the stage and sends "close"; with `dispose`
  // (as after a touch outside) the callout is disposed too.
  void close(bool dispose = true);
  // Places the callout against its origin now.
  void positionRelativeToOrigin();

  // Also lays out again when the content's size changed.
  void validate() override;
  std::string className() const override { return "Callout"; }

 protected:
  explicit Callout(const CalloutParams& params);
  void draw() override;
  // Every frame while shown: follows the origin (or, without following,
  // stops listening at its first run); closes when the origin left the stage.
  virtual void onEnterFrame();

 private:
  void startListening();
  void stopListening();
  void onStageTouch(display::TouchEvent& e);
  // Width and height of the callout with its arrow on side `a`.
  std::pair<double, double> sizeWith(ArrowPosition a);

  CalloutParams params_;
  std::shared_ptr<display::DisplayObject> content_, background_;
  std::shared_ptr<display::DisplayObject> arrows_[4];
  std::weak_ptr<display::DisplayObject> origin_;
  Direction direction_ = Direction::Any;
  ArrowPosition arrowPosition_ = ArrowPosition::Top;
  double arrowOffset_ = 0;
  double contentW_ = -1, contentH_ = -1;  // the content's size at the last pass  // along the arrow's side,
                                          // from the background's edge
  bool open_ = false;
  std::weak_ptr<display::DisplayObject> listenedStage_;
  display::EventDispatcher::ListenerId touchListener_ = 0, frameListener_ = 0;
};

}  // namespace platform::ui
