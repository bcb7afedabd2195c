// SmokeScene: a small scene of the display tree (pictures from an atlas
// drawn in code, see-through and clipped parts, a turning square, Chinese
// text). "--smoke" shows it instead of the lab, for checks of the platform
// layers on their own.

#include "SmokeScene.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/display/Application.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchEvent.h"

using namespace platform::display;

namespace {

// An atlas drawn in code: three discs and a square, 64 × 64 each.
std::shared_ptr<TextureAtlas> makeSmokeAtlas() {
  const int size = 64;
  platform::render::Pixels p(size * 4, size);
  const std::uint32_t colors[4] = {0xE53935, 0x43A047, 0x1E88E5, 0xFB8C00};
  for (int cell = 0; cell < 4; ++cell)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
        double r = std::sqrt(dx * dx + dy * dy);
        bool inside = cell == 3 ? (std::abs(dx) < 28 && std::abs(dy) < 28) : r < 30;
        double shade = cell == 3 ? 1.0 : 1.0 - 0.4 * r / 30.0;
        std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + cell * size + x) * 4];
        px[0] = std::uint8_t(((colors[cell] >> 16) & 255) * shade);
        px[1] = std::uint8_t(((colors[cell] >> 8) & 255) * shade);
        px[2] = std::uint8_t((colors[cell] & 255) * shade);
        px[3] = inside ? 255 : 0;
      }
  const char* xml =
      "<TextureAtlas imagePath=\"smoke.png\">"
      "<SubTexture name=\"ball0000\" x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>"
      "<SubTexture name=\"ball0001\" x=\"64\" y=\"0\" width=\"64\" height=\"64\"/>"
      "<SubTexture name=\"ball0002\" x=\"128\" y=\"0\" width=\"64\" height=\"64\"/>"
      "<SubTexture name=\"box\" x=\"192\" y=\"0\" width=\"64\" height=\"64\"/>"
      "</TextureAtlas>";
  return TextureAtlas::create(Texture::fromPixels(std::move(p)), xml);
}

}  // namespace

void buildSmokeScene(Application& app) {
  Stage& stage = app.stage();
  stage.setColor(0xEEF2F6);
  auto bar = Quad::create(stage.stageWidth(), 120, 0x2E4057);
  stage.addChild(bar);
  auto title = TextField::create(stage.stageWidth(), 120, "Labbench 物理实验室");
  title->setFontSize(64);
  title->setColor(0xFFFFFF);
  title->setBold(true);
  stage.addChild(title);

  auto atlas = makeSmokeAtlas();
  auto balls = Sprite::create();
  balls->setX(200);
  balls->setY(400);
  auto frames = atlas->getTextures("ball");
  for (std::size_t i = 0; i < frames.size(); ++i) {
    auto img = Image::create(frames[i]);
    img->setScale(3);
    img->setX(double(i) * 260);
    balls->addChild(img);
  }
  stage.addChild(balls);
  // A see-through band across the discs, and a disc cut by a clip rectangle.
  auto band = Quad::create(900, 60, 0xFFFFFF);
  band->setAlpha(0.5);
  band->setX(150);
  band->setY(466);
  stage.addChild(band);
  auto clipped = Sprite::create();
  clipped->setX(1100);
  clipped->setY(400);
  clipped->setClipRect(Rectangle{0, 0, 96, 192});
  auto half = Image::create(frames.front());
  half->setScale(3);
  clipped->addChild(half);
  stage.addChild(clipped);

  auto box = Image::create(atlas->getTexture("box"));
  box->setPivotX(32);
  box->setPivotY(32);
  box->setScale(4);
  box->setX(1500);
  box->setY(500);
  stage.addChild(box);
  // A tap on the square darkens it, or brightens it again.
  box->addEventListener(TouchEvent::TOUCH, [weak = std::weak_ptr<Image>(box)](Event& e) {
    auto self = weak.lock();
    if (self && static_cast<TouchEvent&>(e).getTouch(*self, TouchPhase::Ended))
      self->setColor(self->color() == 0xFFFFFF ? 0x808080 : 0xFFFFFF);
  });
  app.addFrameHandler([box, turned = 0.0](double ms) mutable {
    turned += ms / 1000.0 * 0.5;  // half a radian a second
    box->setRotation(turned);
  });

  auto reading = TextField::create(1800, 200, "弹簧测力计 读数：2.45 N\n力的分析 — 牛顿第二定律");
  reading->setFontName("微软雅黑");
  reading->setFontSize(56);
  reading->setColor(0x1A1A1A);
  reading->setHAlign("left");
  reading->setX(200);
  reading->setY(800);
  stage.addChild(reading);
}
