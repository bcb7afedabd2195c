// One frame of the display tree at 2048 × 1536: 2,000 rotated, half
// transparent textured quads from a 512 × 512 atlas and 200 vector shapes
// (100 filled circles, 100 hexagon outlines 4 units wide), drawn by our
// renderer (tree walk, transforms, batching) against a plain GL loop that
// draws the same triangles already placed. Prints "name value" lines; the
// ratio is ours over plain (1 would mean no cost beyond GL itself).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <string>

#include "PlainTriangleDraw.h"
#include "platform/display/Canvas.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/display/SubTexture.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/Window.h"

namespace {

using namespace platform;
using display::Point;

constexpr int kWidth = 2048, kHeight = 1536;
constexpr int kQuads = 2000, kCircles = 100, kHexagons = 100;
constexpr int kWarmFrames = 5, kTimedFrames = 30;

// A fixed sequence, so that every run draws the same scene.
struct Lcg {
  // Unsigned, so the multiply and add in next() wrap at 2^32 by the rules of the language. A
  // signed state would make that overflow undefined.
  std::uint32_t s = 12345;
  double next() {
    s = s * 1664525u + 1013904223u;
    // The low bits of such a generator repeat soonest, so 8 are dropped. The 24 left give at most
    // 16777215 / 16777216: the result can be 0 but stays below 1.
    return (s >> 8) / double(1 << 24);
  }
};

// An atlas of 64 tiles of 64 × 64, each a disc of its own colour on transparent.
std::shared_ptr<display::Texture> atlasPicture() {
  render::Pixels p(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      // The tile's number counts along rows of eight: the pixel at x = 130, y = 70 gives 1 * 8 + 2
      // = tile 10.
      int tile = (y / 64) * 8 + x / 64;
      double dx = x % 64 - 31.5, dy = y % 64 - 31.5;
      std::uint8_t* px = &p.rgba[(std::size_t(y) * 512 + x) * 4];
      // The last tile, 63, gives 229, 66 and 232 here, so no channel overflows its byte. A larger
      // factor or more tiles could.
      px[0] = std::uint8_t(40 + tile * 3);
      px[1] = std::uint8_t(255 - tile * 3);
      px[2] = std::uint8_t(120 + (tile % 8) * 16);
      // The disc covers columns 2 to 61 of its tile at its widest. The clear pixels around it keep
      // a filtered sample at the tile's edge from picking up the neighbouring disc.
      px[3] = dx * dx + dy * dy < 30 * 30 ? 255 : 0;
    }
  return display::Texture::fromPixels(std::move(p));
}

// The scene depends on the order of the next() calls: one call more or less shifts every value
// after it. Quads go in before shapes, so images of the same atlas stay together in drawing order.
void buildScene(display::Stage& stage) {
  Lcg r;
  auto page = atlasPicture();
  for (int i = 0; i < kQuads; ++i) {
    int tile = i % 64;
    // tile / 8 divides as integers before the cast, which gives the row: tile 10 takes the square
    // at (128, 64).
    auto img = display::Image::create(
        display::SubTexture::create(page, {double(tile % 8 * 64), double(tile / 8 * 64), 64, 64}));
    // With the pivot in the middle of the 64-unit tile, x and y below place its centre and the
    // rotation turns it in place. A quad near the border may hang over it.
    img->setPivotX(32);
    img->setPivotY(32);
    img->setX(r.next() * kWidth);
    img->setY(r.next() * kHeight);
    img->setRotation(r.next() * 2 * std::numbers::pi);
    img->setAlpha(0.5 + 0.5 * r.next());
    stage.addChild(img);
  }
  for (int i = 0; i < kCircles + kHexagons; ++i) {
    auto c = display::Canvas::create();
    auto& g = c->graphics();
    if (i < kCircles) {
      g.beginFill(0x3080FF, 0.8);
      g.drawCircle(0, 0, 16 + 16 * r.next());
      g.endFill();
    } else {
      std::vector<Point> hexagon;
      double radius = 20 + 20 * r.next();
      for (int k = 0; k < 6; ++k)
        hexagon.push_back(
            {radius * std::cos(k * std::numbers::pi / 3), radius * std::sin(k * std::numbers::pi / 3)});
      g.lineStyle(4, 0xFFD040);
      g.drawPolygon(hexagon);
    }
    c->setX(r.next() * kWidth);
    c->setY(r.next() * kHeight);
    stage.addChild(c);
  }
}

render::Vertex placed(const display::Matrix& m, double x, double y, double u, double v,
                      const render::Vertex& colour) {
  render::Vertex out = colour;
  Point p = m.transform(x, y);
  out.x = float(p.x);
  out.y = float(p.y);
  out.u = float(u);
  out.v = float(v);
  return out;
}

// The triangles our renderer draws for the scene, placed on the stage, in drawing order.
std::vector<render::PlainTriangleDraw::Run> sameTriangles(display::Stage& stage) {
  std::vector<render::PlainTriangleDraw::Run> runs;
  // Adds to the last run while the texture stays the same, since merging across a change would
  // alter the drawing order. The returned reference lasts until the next run is pushed, so it is
  // fetched anew for each image or mesh.
  auto run = [&](render::GpuTexture* t) -> std::vector<render::Vertex>& {
    if (runs.empty() || runs.back().texture != t) runs.push_back({t, {}});
    return runs.back().triangles;
  };
  // Only the stage's direct children are visited, each with its own matrix. That is enough because
  // buildScene nests nothing; a deeper tree would need its parents' matrices too.
  for (auto& child : stage.children()) {
    display::Matrix m = child->transformationMatrix();
    // All four channels are scaled, as premultiplied blending needs. Adding 0.5 rounds to nearest:
    // 255 at alpha 0.5 becomes 128.
    auto scaled = [&](render::Vertex v, double a) {
      v.r = std::uint8_t(v.r * a + 0.5), v.g = std::uint8_t(v.g * a + 0.5), v.b = std::uint8_t(v.b * a + 0.5),
      v.a = std::uint8_t(v.a * a + 0.5);
      return v;
    };
    if (auto* img = dynamic_cast<display::Image*>(child.get())) {
      auto uv = img->texture()->uv();
      render::Vertex c = scaled(render::Vertex(), img->alpha());
      const double xs[4] = {0, 64, 0, 64}, ys[4] = {0, 0, 64, 64};
      const double us[4] = {uv.x, uv.right(), uv.x, uv.right()},
                   vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
      auto& out = run(img->texture()->gpu().get());
      // Corners run top left, top right, bottom left, bottom right. The two triangles share the
      // diagonal from 1 to 2 and have the same winding.
      for (int k : {0, 1, 2, 1, 3, 2}) out.push_back(placed(m, xs[k], ys[k], us[k], vs[k], c));
    } else if (auto* canvas = dynamic_cast<display::Canvas*>(child.get())) {
      for (auto& mesh : canvas->graphics().meshes()) {
        auto& out = run(nullptr);
        // The plain drawer takes no indices, so a vertex shared by several triangles is written
        // out once for each use.
        for (auto i : mesh.indices) {
          const auto& v = mesh.vertices[i];
          out.push_back(placed(m, v.x, v.y, v.u, v.v, v));
        }
      }
    }
  }
  return runs;
}

double timeFrames(const std::function<void()>& frame) {
  for (int i = 0; i < kWarmFrames; ++i) frame();
  double best = 1e300;
  // The best of three runs: other work on the machine only ever adds time.
  for (int run = 0; run < 3; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames / 3; ++i) frame();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Each run is averaged over its 10 frames before the comparison, so the result is the best
    // average, not the single fastest frame.
    best = std::min(best, ms / (kTimedFrames / 3));
  }
  return best;
}

}  // namespace

int main() {
  render::WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  // With vsync on, waiting for the display could enter the timings and hide the difference between
  // the two renderers.
  o.vsync = false;
  std::string error;
  auto window = render::Window::open(o, &error);
  if (!window) {
    std::fprintf(stderr, "render_frame: no window: %s\n", error.c_str());
    return 1;
  }
  render::BatchRenderer renderer(window->desktopCore());
  render::PlainTriangleDraw plain(window->desktopCore());
  if (!renderer.ok() || !plain.ok()) {
    std::fprintf(stderr, "render_frame: %s%s\n", renderer.error().c_str(), plain.error().c_str());
    return 1;
  }
  auto stage = display::Stage::create(kWidth, kHeight);
  buildScene(*stage);
  display::Painter painter(renderer);
  int pw = window->drawableWidth(), ph = window->drawableHeight();
  int drawCalls = 0;
  double ours = timeFrames([&] {
    renderer.beginFrame(pw, ph, kWidth, kHeight, 0x000000);
    painter.begin();
    stage->render(painter);
    renderer.finish();
    drawCalls = renderer.drawCalls();
  });
  // Built outside the timed call, so the plain figure covers drawing alone. The runs hold raw
  // texture pointers, so the stage must outlive them.
  auto runs = sameTriangles(*stage);
  std::size_t triangles = 0;
  for (auto& r : runs) triangles += r.triangles.size() / 3;
  double bare = timeFrames([&] { plain.drawFrame(runs, pw, ph, kWidth, kHeight); });
  std::printf("render_frame_pixels %dx%d\n", pw, ph);
  std::printf("render_frame_triangles %zu\n", triangles);
  std::printf("render_frame_draw_calls_ours %d\n", drawCalls);
  std::printf("render_frame_draw_calls_plain %zu\n", runs.size());
  std::printf("render_frame_ms_ours %.2f\n", ours);
  std::printf("render_frame_ms_plain_gl %.2f\n", bare);
  std::printf("render_frame_ratio_ours_to_plain %.2f\n", ours / bare);
  return 0;
}
