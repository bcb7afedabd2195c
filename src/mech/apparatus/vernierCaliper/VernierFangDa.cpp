/*
 * Draws an enlarged main scale and vernier for a reading given as text. The constructor stacks the
 * background, one tick batch per picture and the label layer, in that order, so numbers lie over
 * ticks. Each draw() empties the batches and labels, asks VernierScaleLayout for the marks, then
 * stamps them.
 */
#include "mech/apparatus/vernierCaliper/VernierFangDa.h"

#include "mech/util/ControlsViewUtil.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"

namespace mech {

using Tick = VernierScaleLayout::Tick;

std::shared_ptr<VernierFangDa> VernierFangDa::create() {
  return std::shared_ptr<VernierFangDa>(new VernierFangDa());
}

VernierFangDa::VernierFangDa() {
  auto picture = [this](const char* name, double x, double y, double w, double h) {
    std::shared_ptr<platform::display::DisplayObject> pic = getImage(kAtlas, name);
    // A picture that is missing or has no width is replaced by a plain quad of the given size.
    if (!(pic && pic->width() > 0)) pic = platform::display::Quad::create(w, h, 0xF4F7FA);
    pic->setX(x);
    pic->setY(y);
    pic->setTouchable(false);
    addChild(pic);
  };
  picture("scale1", 0, 0, kWidth, kHeight);
  picture("scale2", 1, 4, 0, 0);
  const std::pair<Stamp*, std::pair<const char*, double>> stamps[] = {
      {&_short, {"short", kShortHeight}}, {&_medium, {"long2", kMediumHeight}}, {&_long, {"long", kLongHeight}}};
  for (auto& [s, spec] : stamps) {
    s->texture = getTexture(kAtlas, spec.first);
    // Without a texture the height comes from the table and the width stays at kTickWidth.
    s->height = s->texture ? s->texture->height() : spec.second;
    if (s->texture) s->width = s->texture->width();
    s->batch = platform::display::QuadBatch::create();
    s->batch->setTouchable(false);
    addChild(s->batch);
  }
  _labels = platform::display::Sprite::create();
  _labels->setTouchable(false);
  addChild(_labels);
}

VernierFangDa::Stamp& VernierFangDa::stamp(Tick tick) {
  return tick == Tick::Long ? _long : tick == Tick::Medium ? _medium : _short;
}

void VernierFangDa::addLabel(const std::string& text, double x, double y, bool below) {
  auto label = ControlsViewUtil::createLabel("Arial", 25, 0x000000);
  label->setText(text);
  // The label must be laid out before its width and height are read below.
  label->validate();
  label->setPivotX(double(int(label->width()) >> 1));
  label->setX(x);
  // For a number above the line, y is where the text's bottom edge goes; below the line it is the
  // top edge.
  label->setY(below ? y : y - label->height());
  _labels->addChild(label);
}

void VernierFangDa::draw(unsigned pertype, const std::string& str) {
  for (auto* s : {&_short, &_medium, &_long}) s->batch->reset();
  _labels->removeChildren(0, -1, true);
  _drawing = VernierScaleLayout::layout(int(pertype), str);
  const double line = VernierScaleLayout::kLineY;
  // Main ticks stand on the line, vernier ticks hang from it; both centred on x.
  auto put = [this, line](const VernierScaleLayout::Mark& m, bool hang) {
    Stamp& s = stamp(m.tick);
    // Half the width in whole pixels: a 2 px tick starts 1 px left of its mark.
    const double left = m.x - double(int(s.width) >> 1);
    // White leaves a texture's own colours as they are; a tick without a texture is a black bar.
    s.batch->addRect({left, hang ? line : line - s.height, s.width, s.height}, s.texture,
                     s.texture ? 0xFFFFFF : 0x000000);
  };
  for (auto& m : _drawing.main) {
    put(m, false);
    // Clears the longest tick by 5 px: with the fallback height 30 the text ends at y 93 - 30 - 5
    // = 58.
    if (m.labelled) addLabel(m.label, m.x, line - _long.height - 5, false);
  }
  for (auto& m : _drawing.vernier) {
    put(m, true);
    if (m.labelled) addLabel(m.label, m.x, line + _long.height + 5, true);
  }
}

}  // namespace mech
