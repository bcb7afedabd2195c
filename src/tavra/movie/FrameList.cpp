/*
 * Expands key-frame records into flat lists of frames, one list per layer. For each record, expand
 * finishes a key frame, then appends either the same pointer again or newly computed tween frames,
 * so a frame number is a plain index into the list. The picture name is carried from one key frame
 * to the next within a layer. Numbers are read through one helper that puts a default in place of
 * missing or unusable values.
 */
#include "tavra/movie/FrameList.h"

#include <cmath>

namespace tavra {

using platform::core::Value;

namespace {

// A nullish value, or one that converts to NaN or infinity, gives the fallback.
double number(const Value& record, const char* key, double fallback) {
  const Value& v = record[key];
  if (v.isNullish()) return fallback;
  double d = v.toNumber();
  return std::isfinite(d) ? d : fallback;
}

// Presence decides, not value: a scaleX of 1 alone makes the frame 3D.
bool has3d(const Value& record) {
  for (const char* key : {"scaleX", "scaleY", "scaleZ", "rotationX", "rotationY", "rotationZ"})
    if (record.has(key)) return true;
  return false;
}

bool tweens(const Value& record) {
  for (const char* key : {"ma", "mb", "mc", "md", "mx", "my", "mal"})
    if (number(record, key, 0) != 0) return true;
  return false;
}

}  // namespace

FramePtr FrameList::finish(const Value& record, const std::string& previousLibName) {
  auto f = std::make_shared<FrameObject>();
  // For records with libName "a", then only x, then neither, then only x, the names are "a", "a",
  // "" and "": the empty name is carried on too.
  if (record["libName"].isString())
    f->libName = record["libName"].asString();
  else if (record.has("x"))
    f->libName = previousLibName;
  f->matrix = {number(record, "a", 1), number(record, "b", 0), number(record, "c", 0),
               number(record, "d", 1), number(record, "x", 0),  number(record, "y", 0)};
  f->al = number(record, "al", 1);
  f->cx = -number(record, "cx", 0);
  f->cy = -number(record, "cy", 0);
  if (record["mcName"].isString()) f->mcName = record["mcName"].asString();
  f->r = number(record, "r", 0);
  f->sx = number(record, "sx", 1);
  f->sy = number(record, "sy", 1);
  f->id = record["id"];
  f->maskID = record["maskID"];
  f->op = record["op"];
  f->isTf = record["isTf"].toBool();
  if (has3d(record)) {
    FrameObject::Obj3d o;
    o.scaleX = number(record, "scaleX", 1);
    o.scaleY = number(record, "scaleY", 1);
    o.scaleZ = number(record, "scaleZ", 1);
    o.rotationX = number(record, "rotationX", 0);
    o.rotationY = number(record, "rotationY", 0);
    o.rotationZ = number(record, "rotationZ", 0);
    o.x = f->matrix.tx;
    o.y = f->matrix.ty;
    o.cx = f->cx;
    o.cy = f->cy;
    f->obj3d = o;
    // The wrapper places the display; its own matrix keeps the linear part.
    f->matrix.tx = f->matrix.ty = 0;
    f->cx = f->cy = 0;
  }
  return f;
}

FramePtr FrameList::getFrameMovieObject(const FramePtr& key, const Value& record, int k) {
  auto f = std::make_shared<FrameObject>(*key);
  const auto& m = key->matrix;
  // The position comes from the record because a 3D key frame has already moved its own into obj3d
  // and zeroed matrix.tx and matrix.ty.
  double x = number(record, "x", 0), y = number(record, "y", 0);
  // The decrements are subtracted: x 100 with mx -5 gives 110 at k = 2.
  f->matrix = {m.a - k * number(record, "ma", 0), m.b - k * number(record, "mb", 0),
               m.c - k * number(record, "mc", 0), m.d - k * number(record, "md", 0),
               x - k * number(record, "mx", 0),   y - k * number(record, "my", 0)};
  double mal = number(record, "mal", 0);
  f->al = mal != 0 ? key->al - k * mal : 1;
  // In 3D the scales, rotations and pivot stay those of the key frame; only the position and the
  // linear part change.
  if (f->obj3d) {
    f->obj3d->x = f->matrix.tx;
    f->obj3d->y = f->matrix.ty;
    f->matrix.tx = f->matrix.ty = 0;
  }
  return f;
}

FrameList::Frames FrameList::expand(const Value& layer) {
  Frames frames;
  if (!layer.isArray()) return frames;
  std::string previous;
  for (const Value& record : layer.asArray().dense) {
    FramePtr key = finish(record, previous);
    previous = key->libName;
    frames.push_back(key);
    double span = number(record, "frameNum", 0);
    // The fraction is cut off: a frameNum of 2.9 adds 2 frames, 3 with the key frame. Zero,
    // negative or missing leaves the key frame alone.
    int n = span > 0 ? int(span) : 0;
    bool tween = tweens(record);
    for (int k = 1; k <= n; ++k) frames.push_back(tween ? getFrameMovieObject(key, record, k) : key);
  }
  return frames;
}

std::vector<FrameList::Frames> FrameList::expandClip(const Value& clip) {
  std::vector<Frames> layers;
  const Value& list = clip["layers"];
  if (!list.isArray()) return layers;
  // A layer that is not an array still adds an empty list, so indices keep matching the layer
  // numbers.
  for (const Value& layer : list.asArray().dense) layers.push_back(expand(layer));
  return layers;
}

}  // namespace tavra
