#pragma once
// PlainTriangleDraw: the least GL that draws given triangles: one small
// program, the triangles sent once a frame in one buffer, one draw call per
// run of equal texture, premultiplied blending. The render benchmark holds
// the batch renderer against it; nothing else uses it.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/render/GpuTexture.h"
#include "platform/render/Vertex.h"

namespace platform::render {

class PlainTriangleDraw {
 public:
  // Triangles (three vertices each, in stage units) of one texture (null: plain colour).
  struct Run {
    GpuTexture* texture = nullptr;
    std::vector<Vertex> triangles;
  };

  explicit PlainTriangleDraw(bool desktopCore);
  ~PlainTriangleDraw();
  PlainTriangleDraw(const PlainTriangleDraw&) = delete;
  PlainTriangleDraw& operator=(const PlainTriangleDraw&) = delete;
  bool ok() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // One frame into the window: clears to black, draws the runs in order,
  // and waits until the GPU has finished.
  void drawFrame(const std::vector<Run>& runs, int pixelWidth, int pixelHeight, float stageWidth,
                 float stageHeight);

 private:
  std::string error_;
  unsigned program_ = 0, vbo_ = 0, vao_ = 0, white_ = 0;
  int uScale_ = -1;
  std::vector<Vertex> all_;
};

}  // namespace platform::render
