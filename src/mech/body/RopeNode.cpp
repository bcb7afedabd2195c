/*
 * Makes one link of a rope as a Box with its own picture, material and collision filter. The
 * constructor loads the picture and derives the link's thickness from it; createMaterial() and
 * createFilter() replace the base choices. setData() puts the rope filter back after a rebuild,
 * and update() works out anew which pins may be moved, so a change in what a pin connects shows at
 * the next update.
 */
#include "mech/body/RopeNode.h"

#include "assets/EmbeddedAssets.h"
#include "experimentalApparatus/EABase.h"
#include "mech/joint/Collision.h"
#include "mech/joint/JointView.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/MaterialUtil.h"
#include "physics/manager/RManager.h"
#include "physics/utils/ClassRegister.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/phys/Constraint.h"
#include "platform/phys/PivotJoint.h"
#include "platform/phys/Shape.h"
#include "platform/phys/WeldJoint.h"

namespace mech {

std::shared_ptr<RopeNode> RopeNode::create() { return std::shared_ptr<RopeNode>(new RopeNode()); }

RopeNode::RopeNode() : Box(0, 0, LENGTH, FALLBACK_HEIGHT) {
  auto& manager = physics::RManager::getInstance();
  // The atlas is added only while its picture is not yet known to the manager, so later links
  // reuse the texture already there.
  if (!manager.getTexture(ATLAS, PICTURE)) {
    auto picture = assets::EmbeddedAssets::atlasPicture(ATLAS);
    auto descriptor = assets::EmbeddedAssets::atlasDescriptor(ATLAS);
    if (picture && descriptor)
      manager.addTextureAtlas(ATLAS, physics::Picture::encoded(*picture), *descriptor);
  }
  if (auto texture = manager.getTexture(ATLAS, PICTURE); texture && texture->width() > 0) {
    // One scale for both axes keeps the proportions: a texture 100 px wide and 20 px high gets
    // 0.5, which makes the link 50 px long and 10 px thick.
    const double scale = LENGTH / texture->width();
    auto image = platform::display::Image::create(texture);
    image->setScaleX(scale);
    image->setScaleY(scale);
    image->setPivotX(texture->width() / 2);
    image->setPivotY(texture->height() / 2);
    image->setTouchable(false);
    addChild(image);
    // Replaces FALLBACK_HEIGHT, which stays in force when there is no usable texture.
    _height = texture->height() * scale;
  }
  setAllowPopset(false);
  setHasSkin(false);
}

void RopeNode::createMaterial() { _material = MaterialUtil::getMaterial(MaterialUtil::ROPE); }

// Needs a body, as _body is not checked here; setData() checks it before calling.
void RopeNode::createFilter() {
  for (auto& s : _body->shapes()) s->setFilter(Collision::getRopeFilter());
}

void RopeNode::setData(const Value& record) {
  Box::setData(record);
  // A rebuilt link must still pass through the other links.
  if (_body) createFilter();
}

void RopeNode::update() {
  Box::update();
  if (!_body) return;
  for (auto* c : _body->constraints()) {
    auto* pin = dynamic_cast<platform::phys::PivotJoint*>(c);
    // Welds are left out even where they pass the pivot cast, so their views keep their own move
    // permission.
    if (!pin || dynamic_cast<platform::phys::WeldJoint*>(c)) continue;
    // The view is held weakly, so a joint whose view is gone gives null and is skipped. The static
    // cast is unchecked and relies on a DisplayObject having been stored.
    auto view = std::dynamic_pointer_cast<JointView>(
        std::static_pointer_cast<platform::display::DisplayObject>(c->userData().view.lock()));
    if (!view) continue;
    // Stays true only for two bodies that both belong to rope links. A null body or one with
    // another kind of view makes this an end pin, which may be moved.
    bool bothLinks = c->bodies().size() == 2;
    for (auto& b : c->bodies()) {
      auto item = b ? std::dynamic_pointer_cast<RopeNode>(BodyUtil::getView(*b)) : nullptr;
      if (!item) bothLinks = false;
    }
    // Pins inside the rope move with it; only its end pins may be moved alone.
    view->setAllowMove(!bothLinks);
  }
}

void RopeNode::registerClass() {
  auto& reg = physics::ClassRegister::getInstance();
  // Makes repeated calls harmless to the table: a class already listed is not added again.
  if (reg.has(physics::ClassRole::Apparatus, kClassName)) return;
  reg.add<experimentalApparatus::EABase>(physics::ClassRole::Apparatus, kClassName, [] {
    return std::static_pointer_cast<experimentalApparatus::EABase>(RopeNode::create());
  });
}

}  // namespace mech
