#pragma once
// ZClip: plays one clip record of an animation library on the display tree.
// Each layer shows its current frame through one child display (picture,
// scaled picture, child clip, large picture; inside a 3D wrapper or a mask
// container when the frame asks), stacked by layer index. On the animation
// clock it steps one frame each time the record's frame time (ms, divided
// by the time scale) has passed; its clock moves on by that frame time, so
// a clip keeps its rate on any display frame rate, and one more than a
// frame behind (a pause, a slow frame) starts counting from now. It loops
// over the whole record or a labelled range, starts the frame sounds and
// effect clips, and reports areas, moves, named children and the end of
// the range as events on itself (not bubbling). Frames are numbered from 0.
// A clip without a library or record stays empty.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/Animatable.h"
#include "platform/display/Sprite.h"
#include "tavra/movie/FrameList.h"
#include "tavra/movie/IDisplay.h"
#include "tavra/tooles/LibObj.h"

namespace tavra {

class ZImage;
class ZScaleImage;
class LargeImage;
class ZSprite3D;
class ZDisplacementMapFilter;

class ZClip : public platform::display::Sprite, public platform::display::Animatable, public IDisplay {
 public:
  static constexpr const char* EVENT_FRAME_COMPLETE = "zframeComplete";
  static constexpr const char* EVENT_ENTER_FRAME = "zenterFrame";
  static constexpr const char* EVENT_MOVE = "move";  // {x, y (times the real scale), moveType}
  static constexpr const char* EVENT_AREA = "area";  // the frame's area records
  static constexpr const char* EVENT_JUMPANDPLAYLABEL = "jumpAndPlayLabel";  // the label asked for
  static constexpr const char* EVENT_ADD_EFFECT_FLOOR = "addEffectFloor";    // the effect clip
  static constexpr const char* EVENT_MC_NAME = "mcName";  // the display that got an instance name
  static constexpr const char* EVENT_MC_FONT = "mcFont";  // the display of a text placeholder
  static constexpr const char* EVENT_MC_PROP = "mcProp";  // a PropEvent
  static constexpr const char* cn = "ZMC";

  // What "mcProp" carries: a prop placeholder's library and frame.
  struct PropEvent {
    LibPtr libObj;
    FramePtr cfo;
  };

  // `libObj` a library, or null with `libName` the base name of a loaded
  // one; `mcName` empty: "root". `delayInit` builds without showing a
  // frame; `set_blendMode` false leaves pictures' blending alone;
  // `set_libScale` NaN: the stage height over the record's screenH (1 when
  // it has none).
  static std::shared_ptr<ZClip> create(const LibPtr& libObj, const std::string& mcName = {}, double scale_ = 1,
                                       bool delayInit = false, bool isReplay = false, bool set_blendMode = true,
                                       double set_libScale = kNaN);
  static std::shared_ptr<ZClip> create(const std::string& libName, const std::string& mcName = {},
                                       double scale_ = 1, bool delayInit = false);
  ~ZClip() override;

  void setMovieObject(const LibPtr& libObj, const std::string& mcName = {}, double scale_ = 1,
                      bool delayInit = false, double set_libScale = kNaN);
  // Goes on after the current frame with another library of the same record.
  void setSameMovieObject(const LibPtr& libObj);

  void play();
  void stop();
  bool isPlay() const { return isPlay_; }
  int currentFrame() const { return currFrame_; }
  int totalFrame() const { return totalFrame_; }
  void jumpAndStop(int frame);
  void jumpAndPlay(int frame);
  void nextFrame();
  void prevFrame();
  // Plays the label's range (to the clip's end with isPlayToEnd); a label
  // the record lacks plays the whole clip. Returns the label record.
  platform::core::Value jumpAndPlayLabel(const std::string& label, bool isPlayToEnd = false);
  const platform::core::Value& getLabels() const;
  bool getIsExistLabel(const std::string& name) const;
  // The label whose range holds the current frame (the playing one first), or undefined.
  platform::core::Value getCurrLabelObj() const;
  const std::optional<std::string>& currPlayLabel() const { return currPlayLabel_; }
  void setCurrPlayLabel(std::optional<std::string> label) { currPlayLabel_ = std::move(label); }
  bool isLoop = true;
  int beginFrame = 0, endFrame = -1;  // the range played; -1: to the last frame

  double timeScale() const { return timeScale_; }
  // At or below 0 reads back 0.01; direct child clips follow.
  void setTimeScale(double t);
  int frameTime() const { return frameTime_; }
  double scale() const { return scale_; }
  void setScale(double s);
  double realScale() const { return libScale_ * scale_; }
  double libScale() const { return libScale_; }
  void setLibScale(double s);
  double direction() const { return direction_; }
  void setDirection(double d);
  void turnDirection() { setDirection(-direction_); }
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);
  void setTouchable(bool v);
  bool isNoreadjustSize = false;

  const std::string& mcName() const { return mcName_; }
  const LibPtr& libObj() const { return libObj_; }
  const std::map<int, std::vector<platform::core::Value>>& scriptObj() const { return scriptObj_; }
  const platform::core::Value& currArea() const { return currArea_; }
  bool isDispose() const { return isDispose_; }
  // Measured once after each frame shown; NaN before the first measurement.
  double width() const override;
  double height() const override;

  // The topmost child showing `libName`, or null.
  std::shared_ptr<platform::display::DisplayObject> getLibNameDisplay(const std::string& libName) const;
  std::string getTextureGroupName(const std::string& libName) const;
  // The topmost picture child whose picture is in group `name`, or null.
  std::shared_ptr<platform::display::DisplayObject> getChildByTextureGroupName(const std::string& name) const;

  // A picture of what the clip shows: its one picture's own texture when
  // that is all it shows, else a new texture of the clip drawn (`isNew`:
  // the caller disposes it; its content goes with a lost GL context, see
  // RenderTexture::contentLost). None when it cannot be drawn.
  struct Snapshot {
    std::shared_ptr<platform::display::Texture> t;
    double x = 0, y = 0;  // where the picture's corner stands in the clip
    std::shared_ptr<ZImage> img;
    bool isNew = false;
  };
  std::optional<Snapshot> getCurrTexture();

  void disposeLayerImg();
  void dispose() override;

  // The frame step; the clock's seconds are not used (the clip reads the
  // clock's time itself).
  void advanceTime(double seconds) override;
  const void* animationTarget() const override { return static_cast<const DisplayObject*>(this); }

  int img_depth() const override { return depth_; }
  void setImg_depth(int depth) override { depth_ = depth; }
  std::string displayLibName() const override { return mcName_; }
  void setDisplayLibName(const std::string&) override {}
  std::string className() const override { return "ZClip"; }

 private:
  static constexpr double kNaN = __builtin_nan("");
  struct Layer {
    const FrameList::Frames* frames = nullptr;
    std::shared_ptr<ZImage> img;
    std::shared_ptr<ZScaleImage> simg;
    std::shared_ptr<ZClip> mc;
    std::shared_ptr<LargeImage> li;
    std::shared_ptr<ZSprite3D> sp3d;
    std::shared_ptr<platform::display::Sprite> pdo;
  };

  ZClip(bool set_blendMode);
  const platform::core::Value& record() const;
  int recordFrameTime() const;
  void expand();
  void step();
  void markedStep();
  void updateLayer(int index, Layer& layer, const FramePtr& frame);
  void showChildClip(int index, Layer& layer, const FrameObject& f);
  void startEffect(const platform::core::Value& effect);
  void addByDepth(const std::shared_ptr<platform::display::DisplayObject>& d, int depth);
  void applyScale();
  static void leave(const std::shared_ptr<platform::display::DisplayObject>& d, const ZClip* from);
  double now() const;

  LibPtr libObj_;
  std::string mcName_;
  std::vector<Layer> layerArr_;
  std::map<int, FramePtr> parentCFOObj_;
  std::map<std::string, std::shared_ptr<platform::display::DisplayObject>> masks_;
  std::map<int, std::vector<platform::core::Value>> scriptObj_;
  std::vector<std::shared_ptr<ZDisplacementMapFilter>> filters_;
  platform::core::Value currArea_;
  std::optional<std::string> currPlayLabel_;
  std::optional<double> parentPlayTime_;  // none: the next step is due at once
  int currFrame_ = -1, totalFrame_ = 0, frameTime_ = 0, depth_ = 0;
  double timeScale_ = 1, libScale_ = 1, scale_ = 1, direction_ = 1;
  std::uint32_t color_ = 0xFFFFFF;
  bool isPlay_ = false, onClock_ = false, isDispose_ = false, set_blendMode_ = true, touchable_ = false;
  mutable bool sizeStale_ = false;
  mutable double width_ = kNaN, height_ = kNaN;
};

}  // namespace tavra
