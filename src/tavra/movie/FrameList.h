#pragma once
// FrameList: a layer's frames from its key frames. Each key frame stands
// for itself and the `frameNum` frames after it: the same object again when
// its seven decrements (`ma` … `my`, `mal`) are 0, else a tween frame whose
// matrix is the key frame's minus k times the decrements and whose alpha is
// `al` − k·`mal` (1 when `mal` is 0). A key frame without `libName` shows the
// previous key frame's picture when it has `x`, nothing otherwise.

#include <vector>

#include "platform/core/Value.h"
#include "tavra/movie/FrameObject.h"

namespace tavra {

class FrameList {
 public:
  using Frames = std::vector<FramePtr>;

  // The frames of one layer (an array of key-frame records), indexed from 0.
  static Frames expand(const platform::core::Value& layer);
  // The frames of every layer of a clip record, layer 0 first.
  static std::vector<Frames> expandClip(const platform::core::Value& clip);
  // The k-th frame (1 … frameNum) after `key`, finished from `record`, its key-frame record.
  static FramePtr getFrameMovieObject(const FramePtr& key, const platform::core::Value& record, int k);

  // The key frame finished by itself; `previousLibName` is the previous key frame's.
  static FramePtr finish(const platform::core::Value& record, const std::string& previousLibName);
};

}  // namespace tavra
