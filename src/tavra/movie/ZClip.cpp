/*
 * Turns a library clip's frame records into display children, one step() per frame. Binding a
 * library spreads its areas and scripts over their frames and makes one layer slot per frame list.
 * step() then advances the frame number, updates the layers in index order, and sends the move,
 * area, sound, effect and enter-frame output in that order. Clock ticks, jumps and single steps go
 * through step() and differ in how currFrame_, parentPlayTime_ and isPlay_ are set beforehand.
 * Listeners run inside a step and may stop or dispose the clip, so those flags are read again on
 * the way.
 */
#include "tavra/movie/ZClip.h"

#include <cmath>
#include <exception>
#include <utility>

#include "physics/data/AppStr.h"
#include "platform/display/Juggler.h"
#include "platform/display/RenderTexture.h"
#include "tavra/movie/LargeImage.h"
#include "tavra/movie/ZImage.h"
#include "tavra/movie/ZScaleImage.h"
#include "tavra/movie/ZSprite3D.h"
#include "tavra/tooles/Log.h"
#include "tavra/tooles/PlaySound.h"
#include "tavra/tooles/Util.h"
#include "tavra/tooles/ZAssetManager.h"
#include "tavra/tooles/ZDisplacementMapFilter.h"

namespace tavra {

using platform::core::Value;
using platform::display::DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;

namespace {

// A frame map's entry for frame k: arrays by index, objects by the number's text.
const Value& atFrame(const Value& map, int k) {
  // A negative k casts to a huge index, so it falls through to the lookup by text just like an
  // index past the end.
  if (map.isArray() && std::size_t(k) < map.asArray().dense.size()) return map.asArray().dense[std::size_t(k)];
  return map[std::to_string(k)];
}

Value& atFrame(Value& map, int k) {
  if (map.isArray() && std::size_t(k) < map.asArray().dense.size()) return map.asArray().dense[std::size_t(k)];
  return map[std::to_string(k)];
}

// The whole key must be a number: "12" gives 12, while "12a", "isParse" and an empty key give -1.
// This lets a frame map carry marks beside its frames.
int frameKey(const std::string& key) {
  char* end = nullptr;
  long k = std::strtol(key.c_str(), &end, 10);
  return end && *end == '\0' && !key.empty() ? int(k) : -1;
}

// Every (frame, entry) of a frame map.
template <class Fn>
void eachFrame(const Value& map, Fn fn) {
  if (map.isArray()) {
    const auto& dense = map.asArray().dense;
    for (std::size_t k = 0; k < dense.size(); ++k) fn(int(k), dense[k]);
  }
  for (const auto& key : map.keys())
    if (int k = frameKey(key); k >= 0) fn(k, map[key]);
}

// A child clip passes the tint on to its own children through setColor(); displays of other types
// are left as they are.
void setTint(const DisplayPtr& d, std::uint32_t rgb) {
  if (auto img = std::dynamic_pointer_cast<ZImage>(d))
    img->setColor(rgb);
  else if (auto simg = std::dynamic_pointer_cast<ZScaleImage>(d))
    simg->setColor(rgb);
  else if (auto clip = std::dynamic_pointer_cast<ZClip>(d))
    clip->setColor(rgb);
}

void place(DisplayObject& d, const FrameObject& f) {
  Util::setTransformationMatrix(d, f.matrix);
  d.setPivotX(f.cx);
  d.setPivotY(f.cy);
}

}  // namespace

ZClip::ZClip(bool set_blendMode) : set_blendMode_(set_blendMode) { DisplayObject::setTouchable(false); }

ZClip::~ZClip() = default;

std::shared_ptr<ZClip> ZClip::create(const LibPtr& libObj, const std::string& mcName, double scale_, bool delayInit,
                                     bool /*isReplay*/, bool set_blendMode, double set_libScale) {
  // The constructor is private, so make_shared cannot reach it. The shared pointer must exist
  // before setMovieObject(), whose step() calls shared_from_this().
  std::shared_ptr<ZClip> clip(new ZClip(set_blendMode));
  clip->setMovieObject(libObj, mcName, scale_, delayInit, set_libScale);
  return clip;
}

std::shared_ptr<ZClip> ZClip::create(const std::string& libName, const std::string& mcName, double scale_,
                                     bool delayInit) {
  return create(ZAssetManager::getInstance().getLibObj(libName), mcName, scale_, delayInit);
}

const Value& ZClip::record() const {
  // The value is static so that the returned reference stays valid for a clip without a library.
  static const Value none;
  return libObj_ ? libObj_->clip(mcName_) : none;
}

int ZClip::recordFrameTime() const { return record()["frameTime"].toInt(); }

// The clock counts seconds; frame times are in milliseconds.
double ZClip::now() const { return platform::display::Juggler::instance().elapsedTime() * 1000; }

void ZClip::setMovieObject(const LibPtr& libObj, const std::string& mcName, double scale_, bool delayInit,
                           double set_libScale) {
  // With no library or no such record the clip keeps whatever it was bound to before.
  if (!libObj) return;
  std::string name = mcName.empty() ? "root" : mcName;
  if (!libObj->clip(name).isObject()) return;
  libObj_ = libObj;
  mcName_ = name;
  expand();
  const Value& rec = record();
  double screenH = rec["screenH"].toNumber();
  // A stage 640 high and a screenH of 320 give 2. A NaN screenH fails the comparison and ends at
  // 1.
  if (!std::isnan(set_libScale))
    libScale_ = set_libScale;
  else if (screenH > 0)
    libScale_ = physics::AppStr::H() / screenH;
  else
    libScale_ = 1;
  direction_ = 1;
  // step() increments before it draws, so -1 makes frame 0 the first one shown.
  currFrame_ = -1;
  totalFrame_ = rec["totalFrame"].toInt();
  beginFrame = 0;
  endFrame = -1;
  timeScale_ = 1;
  frameTime_ = recordFrameTime();
  isLoop = true;
  currArea_ = Value();
  // Remembered frames must go with the old layers. Otherwise, on rebinding to the same library,
  // updateLayer() would take an equal frame pointer as unchanged and leave the new, empty layer
  // blank.
  parentCFOObj_.clear();
  parentPlayTime_.reset();
  // Comes after libScale_ and direction_ are set, because applyScale() multiplies both in.
  setScale(scale_);
  if (!delayInit) step();
}

void ZClip::setSameMovieObject(const LibPtr& libObj) {
  // mcName_ stays, so the new library must hold a record of that name; if not, nothing changes.
  if (!libObj || !libObj->clip(mcName_).isObject()) return;
  libObj_ = libObj;
  expand();
  // The host's time scale stays in force on the new library.
  frameTime_ = int(recordFrameTime() / timeScale_);
  parentCFOObj_.clear();
  parentPlayTime_.reset();
  step();
}

void ZClip::expand() {
  Value& rec = libObj_->data["mcObjs"][mcName_];
  // Areas that span frames are copied onto those frames, once per library.
  Value& areas = rec["areaObject"];
  if (areas.isNullish()) {
    rec.erase("areaObject");
  } else if (!areas["isParse"].toBool()) {
    // Copies are gathered first and added after the walk, since pushing into the map while
    // eachFrame() runs over it could move its storage. An area on frame 4 with fNum 2 is copied to
    // frames 5 and 6.
    std::vector<std::pair<int, Value>> spread;
    eachFrame(areas, [&](int k, const Value& list) {
      if (!list.isArray()) return;
      for (const Value& area : list.asArray().dense) {
        int n = area["fNum"].toInt();
        Value copy = area;
        copy.erase("fNum");
        for (int i = 1; i <= n; ++i) spread.push_back({k + i, copy});
      }
    });
    eachFrame(areas, [&](int k, const Value&) {
      Value& list = atFrame(areas, k);
      if (!list.isArray()) return;
      for (Value& area : list.asArray().dense) area.erase("fNum");
    });
    for (auto& [k, area] : spread) atFrame(areas, k).push(std::move(area));
    areas["isParse"] = true;
  }
  scriptObj_.clear();
  // A script on frame 3 with frameNum 2 is listed under frames 3, 4 and 5; a negative frameNum
  // counts as 0, so the script's own frame is kept. The const view keeps the lookup from altering
  // the record.
  eachFrame(std::as_const(rec)["scriptObj"], [&](int k, const Value& script) {
    int n = std::max(0, script["frameNum"].toInt());
    for (int i = 0; i <= n; ++i) scriptObj_[k + i].push_back(script);
  });
  // The slots hold the displays, so these are disposed before the slots are dropped.
  disposeLayerImg();
  layerArr_.clear();
  for (const auto& frames : libObj_->layerFrames(mcName_)) {
    Layer layer;
    // Points into the library's frame lists, so libObj_ must keep that library as long as the
    // layers use them.
    layer.frames = &frames;
    layerArr_.push_back(std::move(layer));
  }
}

void ZClip::advanceTime(double) {
  // Filters are ticked on each call, even when no frame is due or the clip has no library.
  for (auto& f : filters_)
    if (f) f->advanceTime(0);
  if (!libObj_) return;
  double t = now();
  if (parentPlayTime_) {
    // Clock readings are sums of frame seconds: allow for their rounding.
    constexpr double kSlack = 1e-6;
    if (t - *parentPlayTime_ < frameTime_ - kSlack) return;
    // Move the clock on by one frame, so that the rate holds whatever the
    // display's frame rate; more than a frame behind, count from now.
    *parentPlayTime_ += frameTime_;
    // With 40 ms frames and a mark at 1000, a tick at 1050 steps and leaves the mark at 1040, so
    // the next step is due at 1080. A tick at 1090 would leave 50 ms over, so the mark moves to
    // 1090 and the lost frame is skipped.
    if (t - *parentPlayTime_ >= frameTime_ - kSlack) parentPlayTime_ = t;
  } else {
    parentPlayTime_ = t;
  }
  step();
}

void ZClip::step() {
  if (!libObj_) return;
  // Keeps the clip alive until the step ends, even if a listener drops the last outside reference.
  auto self = std::static_pointer_cast<ZClip>(shared_from_this());
  ++currFrame_;
  // endFrame is inclusive: with endFrame 5, frame 5 is shown and the step to 6 ends the range.
  // Stepping back first leaves currFrame_ on the last frame shown while listeners run.
  if (currFrame_ >= totalFrame_ || (endFrame != -1 && currFrame_ > endFrame)) {
    --currFrame_;
    if (!isLoop) {
      // Stops before telling listeners, so that one which starts the clip again is not undone by
      // this stop.
      stop();
      dispatchEventWith(EVENT_FRAME_COMPLETE);
      return;
    }
    dispatchEventWith(EVENT_FRAME_COMPLETE);
    // The wrap goes ahead only if the listener left the clip playing; markedStep() raises isPlay_
    // so that single steps can pass here too.
    if (!isPlay_ || isDispose_) return;
    currFrame_ = beginFrame;
  }
  // Sources are gathered again in each step. A masked layer finds its source only if that has a
  // lower index and took a new frame in the same step.
  masks_.clear();
  // Size and flag are tested on each turn because a listener may dispose the clip, which empties
  // layerArr_.
  for (std::size_t i = 0; i < layerArr_.size() && !isDispose_; ++i) {
    Layer& layer = layerArr_[i];
    FramePtr frame;
    // A frame list shorter than the clip gives a null frame, which updateLayer() treats as no
    // change.
    if (layer.frames && std::size_t(currFrame_) < layer.frames->size()) frame = (*layer.frames)[std::size_t(currFrame_)];
    // Caught per layer, so one bad frame does not keep the other layers from updating.
    try {
      updateLayer(int(i), layer, frame);
    } catch (const std::exception& e) {
      Log::debug(std::string("卧槽，解析帧动画出现错误了:") + e.what());
    }
  }
  if (isDispose_) return;
  const Value& rec = record();
  if (atFrame(rec["frameMoveObj"], currFrame_).isObject()) {
    Value& move = atFrame(libObj_->data["mcObjs"][mcName_]["frameMoveObj"], currFrame_);
    double s = realScale();
    // Scaled copies are kept per real scale.
    std::string key = "s" + std::to_string(s);
    // The copy is stored in the library's own move entry, shared by its clips. At real scale 2 the
    // key is "s2.000000" and an x of 3 becomes 6; scales equal to six decimals share a copy.
    Value& copy = move[key];
    if (!copy.isObject()) {
      Value c = Value::object();
      c["x"] = move["x"].toNumber() * s;
      c["y"] = move["y"].toNumber() * s;
      c["moveType"] = move["moveType"];
      copy = c;
    }
    dispatchEventWith(EVENT_MOVE, false, Value(copy));
  }
  sizeStale_ = true;
  const Value& area = atFrame(rec["areaObject"], currFrame_);
  // Frames without areas leave currArea_ at the last areas seen.
  if (area.isArray()) {
    currArea_ = area;
    dispatchEventWith(EVENT_AREA, false, currArea_);
  }
  const Value& sound = atFrame(rec["soundObj"], currFrame_);
  if (sound.isString()) {
    auto it = libObj_->sObj.find(sound.asString());
    // This clip is passed as the sound's owner, so dispose() can end it through stopOwner(). A
    // name the library lacks plays nothing.
    if (it != libObj_->sObj.end()) PlaySound::playFromBytearray(it->second, 0, this);
  }
  // Effects become siblings of this clip, so they need its parent.
  if (parent()) {
    const Value& effects = atFrame(rec["effects"], currFrame_);
    if (effects.isArray()) {
      Value copy = effects;  // a listener may change the record
      const auto& list = copy.asArray().dense;
      // Walked from the end, so the first effect listed is added last and stands above the others
      // that go to the same place.
      for (auto it = list.rbegin(); it != list.rend(); ++it) startEffect(*it);
    }
  }
  dispatchEventWith(EVENT_ENTER_FRAME);
}

void ZClip::markedStep() {
  // Raised for this step only, without joining the Juggler, so that the range can wrap and new
  // child clips of another frame time start playing. Callers stop the clip first.
  isPlay_ = true;
  step();
  isPlay_ = false;
}

void ZClip::startEffect(const Value& effect) {
  LibPtr lib = effect.has("libName") ? ZAssetManager::getInstance().getLibObj(effect["libName"].toString()) : libObj_;
  if (!lib || !parent()) return;
  Value p = effect["p"].isObject() ? effect["p"] : Value::object();
  auto num = [&](const char* k, double fallback) {
    double v = p[k].toNumber();
    return std::isnan(v) ? fallback : v;
  };
  // The library scale is fixed at 1 because this clip's matrix, joined on below, already carries
  // its real scale.
  auto e = create(lib, effect["mcName"].toString(), num("s", 1), false, false, true, 1);
  if (!e->libObj_) return;
  e->setTimeScale(timeScale_);
  e->setX(num("x", 0));
  e->setY(num("y", 0));
  e->setRotation(num("r", 0));
  Util::setTransformationMatrix(*e, e->transformationMatrix().concat(transformationMatrix()));
  // A strong capture would make the effect own itself through its listener and stay alive.
  std::weak_ptr<ZClip> weak = e;
  e->addEventListener(EVENT_FRAME_COMPLETE, [weak](platform::display::Event&) {
    if (auto c = weak.lock()) c->dispose();
  });
  e->play();
  if (p["isFloor"].toBool()) {
    // Floor effects are not placed here; a listener receives the clip and decides where it goes.
    dispatchEventWith(EVENT_ADD_EFFECT_FLOOR, false, e);
  } else if (p["isBack"].toBool()) {
    parent()->addChildAt(e, parent()->getChildIndex(this));
  } else {
    parent()->addChild(e);
  }
}

// Only a direct child is taken off; a display inside a 3D wrapper or mask container stays there.
void ZClip::leave(const DisplayPtr& d, const ZClip* from) {
  if (d && d->parent() == from) d->removeFromParent();
}

// Looks from the top for the first child of lower depth and inserts just above it, or at the
// bottom if there is none. Among depths 0, 2 and 5, a display of depth 3 goes to index 2. Children
// that are not an IDisplay, such as mask containers, are passed over.
void ZClip::addByDepth(const DisplayPtr& d, int depth) {
  int at = 0;
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto* other = dynamic_cast<IDisplay*>(getChildAt(i).get());
    if (other && getChildAt(i) != d && other->img_depth() < depth) {
      at = i + 1;
      break;
    }
  }
  // A child already below the slot leaves a gap when it moves, which shifts the slot down by one.
  if (d->parent() == this && getChildIndex(d.get()) < at) --at;
  addChildAt(d, at);
}

void ZClip::updateLayer(int index, Layer& layer, const FramePtr& frame) {
  auto& last = parentCFOObj_[index];
  if (!frame || frame == last) {
    // A child clip with the same frame time has no clock of its own and is moved on here, in step
    // with this clip. One with another frame time runs on the Juggler.
    if (layer.mc && layer.mc->parent() && layer.mc->recordFrameTime() == recordFrameTime()) layer.mc->nextFrame();
    return;
  }
  // Stored before drawing, so a frame that throws is not tried again on the steps it spans.
  last = frame;
  const FrameObject& f = *frame;
  const std::string& name = f.libName;
  // An empty name hides the layer, but its displays stay in the slot to be used again.
  if (name.empty()) {
    leave(layer.img, this);
    leave(layer.simg, this);
    leave(layer.li, this);
    if (layer.mc) {
      layer.mc->stop();
      layer.mc->removeFromParent();
    }
    return;
  }
  const Value& data = libObj_->data;
  // A name is looked up as a texture first, then as a clip record; if it is neither, it is shown
  // as a large picture.
  bool isPicture = libObj_->ts && libObj_->ts->count(name);
  if (isPicture) {
    auto texture = (*libObj_->ts)[name].t;
    DisplayPtr shown;
    if (data["imgScale"].has(name)) {
      if (!layer.simg) {
        layer.simg = ZScaleImage::create(texture);
        layer.simg->setImg_depth(index);
        layer.simg->DisplayObject::setTouchable(touchable_);
      } else {
        // Set before setTexture(), which reads the flag to decide whether to resize the image.
        layer.simg->isNoreadjustSize = isNoreadjustSize;
        layer.simg->setTexture(texture);
      }
      layer.simg->setImageScale(data["imgScale"][name].toNumber());
      leave(layer.img, this);
      shown = layer.simg;
    } else {
      if (!layer.img) {
        layer.img = ZImage::create(texture);
        layer.img->setImg_depth(index);
        layer.img->setTouchable(touchable_);
      } else {
        layer.img->setTexture(texture);
        if (!isNoreadjustSize) layer.img->readjustSize();
      }
      leave(layer.simg, this);
      shown = layer.img;
    }
    // Tinted only when entering the display tree; later changes reach it through setColor().
    if (!shown->parent()) setTint(shown, color_);
    // Set for each new frame, because the same image object shows different pictures in turn and
    // would keep the previous one's mode.
    if (data.has("jpgGroup") && set_blendMode_)
      shown->setBlendMode(data["jpgGroup"][name].toBool() ? std::optional(platform::render::BlendMode::None)
                                                          : std::nullopt);
    dynamic_cast<IDisplay&>(*shown).setDisplayLibName(name);
    place(*shown, f);
    shown->setAlpha(f.al);
    if (!shown->parent()) addByDepth(shown, index);
    if (layer.mc) {
      layer.mc->stop();
      layer.mc->removeFromParent();
    }
    leave(layer.li, this);
  } else if (libObj_->clip(name).isObject()) {
    // A frame whose instance name contains this text builds no child clip; listeners get the
    // library and the frame instead.
    if (f.mcName.find("道具") != std::string::npos) {
      dispatchEventWith(EVENT_MC_PROP, false, std::make_shared<PropEvent>(PropEvent{libObj_, frame}));
    } else {
      showChildClip(index, layer, f);
    }
    leave(layer.li, this);
    leave(layer.img, this);
    leave(layer.simg, this);
  } else {
    if (!layer.li) {
      layer.li = LargeImage::create(libObj_, name, set_blendMode_);
      layer.li->setImg_depth(index);
      layer.li->setTouchable(touchable_);
    } else {
      layer.li->setObject(libObj_, name);
    }
    place(*layer.li, f);
    if (!layer.li->parent()) addByDepth(layer.li, index);
    if (layer.mc && layer.mc->parent() == this) {
      layer.mc->stop();
      layer.mc->removeFromParent();
    }
    layer.li->setAlpha(f.al);
    leave(layer.img, this);
    leave(layer.simg, this);
  }

  DisplayPtr d;
  // Finds the display the layer shows now; a parent of any kind counts, including a 3D wrapper or
  // mask container.
  for (DisplayPtr c : {DisplayPtr(layer.img), DisplayPtr(layer.mc), DisplayPtr(layer.li), DisplayPtr(layer.simg)})
    if (c && c->parent()) {
      d = c;
      break;
    }
  if (!d) return;

  // The wrapper takes the display's place at the layer's depth. When a later frame has no 3D data,
  // the display goes back into the clip itself.
  if (f.obj3d) {
    if (!layer.sp3d || d->parent() != layer.sp3d.get()) {
      if (!layer.sp3d) {
        layer.sp3d = ZSprite3D::create();
        layer.sp3d->setTouchable(touchable_);
      }
      layer.sp3d->addIDisplay(d);
      addByDepth(layer.sp3d, index);
    }
    layer.sp3d->set3d(*f.obj3d);
  } else if (layer.sp3d && d->parent() == layer.sp3d.get()) {
    layer.sp3d->removeFromParent();
    addByDepth(d, index);
  }

  if (!f.maskID.isNullish()) {
    auto source = masks_.find(f.maskID.toString());
    // The container is made once per layer and then kept, so later frames do not wrap the display
    // again.
    if (source != masks_.end() && !layer.pdo) {
      layer.pdo = platform::display::Sprite::create();
      // A display in a 3D wrapper moves together with its wrapper, or the 3D placement would be
      // lost.
      DisplayPtr moved = layer.sp3d && d->parent() == layer.sp3d.get() ? DisplayPtr(layer.sp3d) : d;
      layer.pdo->addChild(moved);
      addChild(layer.pdo);
      layer.pdo->setMask(source->second);
    }
  } else if (!f.id.isNullish()) {
    masks_[f.id.toString()] = d;
    d->setVisible(false);  // a mask source only
  }

  if (!f.mcName.empty()) {
    // The filter test keeps a reused display from getting a second ripple. The clip keeps the
    // filter in order to tick and dispose it.
    if (f.mcName == "水波" && !d->filter()) {
      Value o = Value::object();
      o["op"] = f.op;
      if (auto ripple = ZDisplacementMapFilter::create(d, o)) filters_.push_back(ripple);
    }
    d->setName(f.mcName);
    dispatchEventWith(EVENT_MC_NAME, false, d);
  } else {
    // Displays are reused between frames, so an old instance name must be cleared.
    d->setName({});
  }
  if (f.isTf) dispatchEventWith(EVENT_MC_FONT, false, d);
}

void ZClip::showChildClip(int index, Layer& layer, const FrameObject& f) {
  const std::string& name = f.libName;
  if (!layer.mc) {
    layer.mc = create(libObj_, name);
    layer.mc->setImg_depth(index);
    layer.mc->setTouchable(touchable_);
  } else if (layer.mc->mcName() != name) {
    layer.mc->setMovieObject(libObj_, name);
  }
  auto& mc = layer.mc;
  bool sameTime = mc->recordFrameTime() == recordFrameTime();
  if (!mc->parent()) {
    mc->setColor(color_);
    // Returning to the tree restarts the child at frame 0. With equal frame times it stays stopped
    // and this clip steps it; at 40 ms against 80 ms it plays on its own clock.
    if (isPlay_ && !sameTime)
      mc->jumpAndPlay(0);
    else
      mc->jumpAndStop(0);
    // Needed on entry because setMovieObject() puts a child's time scale back to 1.
    mc->setTimeScale(timeScale_);
    addByDepth(mc, index);
  } else if (sameTime) {
    mc->nextFrame();
  }
  // Inside a 3D wrapper or mask container the child's matrix is left alone.
  if (mc->parent() == this) {
    Util::setTransformationMatrix(*mc, f.matrix);
    mc->sizeStale_ = true;
  }
  mc->setAlpha(f.al);
  mc->setPivotX(f.cx);
  mc->setPivotY(f.cy);
}

void ZClip::play() {
  if (isPlay_ || !libObj_) return;
  isPlay_ = true;
  int ft = recordFrameTime();
  for (auto& layer : layerArr_) {
    // Children with the same frame time are not started, since step() already moves them and they
    // would advance twice.
    if (layer.mc && layer.mc->parent() && layer.mc->recordFrameTime() != ft) layer.mc->play();
    if (layer.sp3d) layer.sp3d->play();
  }
  onClock_ = true;
  platform::display::Juggler::instance().add(std::static_pointer_cast<ZClip>(shared_from_this()));
}

void ZClip::stop() {
  if (!isPlay_) return;
  isPlay_ = false;
  for (auto& layer : layerArr_) {
    if (layer.mc) layer.mc->stop();
    if (layer.sp3d) layer.sp3d->stop();
  }
  // isPlay_ can be true inside markedStep() without the clip being on the Juggler, so onClock_
  // decides whether to remove it.
  if (onClock_) platform::display::Juggler::instance().remove(this);
  onClock_ = false;
}

void ZClip::jumpAndStop(int frame) {
  if (!libObj_) return;
  stop();
  // One less than the target, because step() adds one: frame 5 sets 4.
  currFrame_ = frame - 1;
  parentPlayTime_.reset();
  markedStep();
}

void ZClip::jumpAndPlay(int frame) {
  if (!libObj_) return;
  currFrame_ = frame - 1;
  parentPlayTime_.reset();
  step();
  // A clip already playing is still on the Juggler, and play() then returns at once.
  play();
}

void ZClip::nextFrame() {
  if (!libObj_) return;
  stop();
  parentPlayTime_.reset();
  markedStep();
}

void ZClip::prevFrame() {
  if (!libObj_) return;
  stop();
  // Two back and one forward: from 5 this sets 3 and shows 4. From 0 it reaches -2, which becomes
  // totalFrame_ - 2, so the last frame is shown; an empty clip is held at -1.
  currFrame_ -= 2;
  if (currFrame_ < -1) currFrame_ = totalFrame_ - 2;
  if (currFrame_ < -1) currFrame_ = -1;
  parentPlayTime_.reset();
  markedStep();
}

const Value& ZClip::getLabels() const { return record()["frameLabels"]; }

bool ZClip::getIsExistLabel(const std::string& name) const { return getLabels().has(name); }

Value ZClip::jumpAndPlayLabel(const std::string& label, bool isPlayToEnd) {
  const Value& labels = getLabels();
  if (labels.isNullish()) return Value();
  Value found = labels[label];
  if (found.isObject()) {
    currPlayLabel_ = label;
    beginFrame = found["begin"].toInt();
    // A label's end is exclusive and endFrame inclusive: begin 10 and end 20 play frames 10 to 19.
    endFrame = (!found.has("end") || isPlayToEnd) ? -1 : found["end"].toInt() - 1;
    isLoop = !found["noLoop"].toBool();
    jumpAndPlay(beginFrame);
  } else {
    beginFrame = 0;
    endFrame = -1;
    currPlayLabel_.reset();
    jumpAndPlay(0);
  }
  dispatchEventWith(EVENT_JUMPANDPLAYLABEL, false, Value(label));
  return found.isObject() ? found : Value();
}

Value ZClip::getCurrLabelObj() const {
  const Value& labels = getLabels();
  auto holds = [&](const Value& l) {
    return l.isObject() && currFrame_ >= l["begin"].toInt() && (!l.has("end") || currFrame_ < l["end"].toInt());
  };
  // Ranges may overlap, so the label being played is tried before the others.
  if (currPlayLabel_ && holds(labels[*currPlayLabel_])) return labels[*currPlayLabel_];
  for (const auto& key : labels.keys())
    if (holds(labels[key])) return labels[key];
  return Value();
}

void ZClip::setTimeScale(double t) {
  if (t <= 0) t = 0.01;
  timeScale_ = t;
  // Cut to whole milliseconds: 40 ms at time scale 3 becomes 13.
  frameTime_ = int(recordFrameTime() / t);
  for (auto& layer : layerArr_)
    if (layer.mc) layer.mc->setTimeScale(t);
}

void ZClip::applyScale() {
  sizeStale_ = true;
  // Direction goes into x only, so -1 mirrors the clip left to right.
  DisplayObject::setScaleX(realScale() * direction_);
  DisplayObject::setScaleY(realScale());
}

void ZClip::setScale(double s) {
  scale_ = s;
  applyScale();
}

void ZClip::setLibScale(double s) {
  libScale_ = s;
  setScale(scale_);
}

void ZClip::setDirection(double d) {
  direction_ = d;
  sizeStale_ = true;
  DisplayObject::setScaleX(realScale() * direction_);
}

void ZClip::setColor(std::uint32_t rgb) {
  color_ = rgb;
  for (auto& c : children()) setTint(c, rgb);
}

void ZClip::setTouchable(bool v) {
  touchable_ = v;
  DisplayObject::setTouchable(v);
  for (auto& c : children()) {
    // Child clips are called through their own type, so that touchable_ is stored for displays
    // they create later and passed on to their children.
    if (auto clip = std::dynamic_pointer_cast<ZClip>(c))
      clip->setTouchable(v);
    else
      c->setTouchable(v);
  }
}

double ZClip::width() const {
  if (sizeStale_) {
    // Both sizes are measured together, which is why height() calls width() first.
    width_ = Sprite::width();
    height_ = Sprite::height();
    sizeStale_ = false;
  }
  return width_;
}

double ZClip::height() const {
  width();
  return height_;
}

DisplayPtr ZClip::getLibNameDisplay(const std::string& libName) const {
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto c = getChildAt(i);
    auto* d = dynamic_cast<IDisplay*>(c.get());
    if (d && d->displayLibName() == libName) return c;
  }
  return nullptr;
}

std::string ZClip::getTextureGroupName(const std::string& libName) const {
  if (!libObj_) return {};
  const Value& g = libObj_->data["otherGroup"][libName];
  return g.isString() ? g.asString() : std::string();
}

DisplayPtr ZClip::getChildByTextureGroupName(const std::string& name) const {
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto c = getChildAt(i);
    std::string pic;
    if (auto img = std::dynamic_pointer_cast<ZImage>(c))
      pic = img->displayLibName();
    else if (auto simg = std::dynamic_pointer_cast<ZScaleImage>(c))
      pic = simg->displayLibName();
    else
      continue;
    // A picture without a group gives an empty name, so an empty request must not match it.
    if (!name.empty() && getTextureGroupName(pic) == name) return c;
  }
  return nullptr;
}

std::optional<ZClip::Snapshot> ZClip::getCurrTexture() {
  // A lone picture lends its own texture and nothing is drawn.
  if (numChildren() == 1)
    if (auto img = std::dynamic_pointer_cast<ZImage>(getChildAt(0)))
      return Snapshot{img->texture(), img->x(), img->y(), img, false};
  auto bounds = getBounds(this);
  auto texture = platform::display::RenderTexture::create(int(bounds.width), int(bounds.height));
  if (!texture) return std::nullopt;
  platform::display::Matrix shift;
  // Moves the bounds' corner to the texture's origin: bounds starting at x -20 are shifted by +20.
  shift.translate(-bounds.x, -bounds.y);
  if (!texture->draw(*this, shift)) return std::nullopt;
  return Snapshot{texture, bounds.x, bounds.y, nullptr, true};
}

void ZClip::disposeLayerImg() {
  for (auto it = layerArr_.rbegin(); it != layerArr_.rend(); ++it) {
    for (DisplayPtr d : {DisplayPtr(it->img), DisplayPtr(it->simg), DisplayPtr(it->mc), DisplayPtr(it->li),
                         DisplayPtr(it->sp3d), DisplayPtr(it->pdo)})
      if (d) Util::disposeDisplay(*d);
    // The frame list survives the reset, so the slot can be filled again by later steps.
    const auto* frames = it->frames;
    *it = Layer{};
    it->frames = frames;
  }
  masks_.clear();
}

void ZClip::dispose() {
  if (isDispose_) return;
  // Set first, so that a second call made during the teardown returns at once. stop() follows
  // while the layers still exist, because it stops their clips too.
  isDispose_ = true;
  stop();
  disposeLayerImg();
  layerArr_.clear();
  for (auto& f : filters_)
    if (f) f->dispose();
  filters_.clear();
  PlaySound::stopOwner(this);
  removeFromParent();
  Sprite::dispose();
}

}  // namespace tavra
