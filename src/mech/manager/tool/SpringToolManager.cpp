/*
 * Turns a drag into a spring request and draws a live coil between its ends. Each touch has a
 * record with two bodies and two anchors: the press fills end 1, moves overwrite anchor 2, and the
 * release settles end 2 and sends the command. A stage listener, installed on a press, redraws the
 * coil from those records on frames while the tool runs, so a move itself draws nothing. The batch
 * and the coil count are shared by all touches, and a release takes the count the latest preview
 * left.
 */
#include "mech/manager/tool/SpringToolManager.h"

#include <cmath>

#include "experimentalApparatus/EABase.h"
#include "interfaces/ISensor.h"
#include "mech/joint/CreateJointVO.h"
#include "mech/joint/SpringCoil.h"
#include "mech/joint/SpringJointArt.h"
#include "mech/manager/tool/SprintToolVO.h"
#include "mech/model/MechStr.h"
#include "mech/util/BodyUtil.h"
#include "mech/util/Ver2Util.h"
#include "physics/data/AppStr.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace mech {

using platform::phys::Body;
using platform::phys::Vec2;

std::shared_ptr<SpringToolManager> SpringToolManager::create() {
  return std::shared_ptr<SpringToolManager>(new SpringToolManager());
}

SpringToolManager::SpringToolManager() : batch_(platform::display::QuadBatch::create()) {
  batch_->setTouchable(false);
  SpringJointArt::registerAtlas();
}

void SpringToolManager::init(const std::shared_ptr<platform::display::DisplayObjectContainer>& container,
                             platform::phys::World& world) {
  BaseToolManager::init(container, world);
  qian_ = SpringJointArt::piece(SpringJointArt::QIAN);
  hou_ = SpringJointArt::piece(SpringJointArt::HOU, SpringJointArt::QIAN);
  qianban_ = SpringJointArt::piece(SpringJointArt::QIANBAN);
  houban_ = SpringJointArt::piece(SpringJointArt::HOUBAN, SpringJointArt::QIANBAN);
}

BaseToolManager::RecordPtr SpringToolManager::createToolVO(Vec2 point) {
  return std::make_shared<SprintToolVO>(point);
}

std::shared_ptr<Body> SpringToolManager::endBodyAt(Vec2 p) const {
  if (!space) return nullptr;
  // Bodies that fail either test are passed over, so an apparatus lying under a sensor can still
  // be picked. Null means the point counts as empty space.
  for (const auto& b : space->bodiesUnderPoint(p)) {
    auto view = BodyUtil::getView(*b);
    if (!dynamic_cast<experimentalApparatus::EABase*>(view.get())) continue;
    if (dynamic_cast<interfaces::ISensor*>(view.get())) continue;
    return b;
  }
  return nullptr;
}

void SpringToolManager::touchBegin(const TouchPtr&, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<SprintToolVO>(record);
  if (!vo || !space) return;
  const Vec2 p = record->v2;
  auto world = space->staticBody();
  // End 2 starts as a fixed point on the static body, so a preview or a release over empty space
  // already has both ends.
  vo->body2 = world;
  vo->anchor2 = p;
  if (auto first = endBodyAt(p)) {
    vo->body1 = first;
    vo->anchor1 = BodyUtil::getAnchorFromBody(first, first->worldPointToLocal(p));
  } else {
    vo->body1 = world;
    vo->anchor1 = p;
  }
  if (dis) dis->addChild(vo->preview);
  installFrame();
}

void SpringToolManager::touchMove(const TouchPtr& touch, const RecordPtr& record) {
  // Body 2 is still the static body during the drag, so this stays a world point until the release
  // looks for a body.
  if (auto vo = std::dynamic_pointer_cast<SprintToolVO>(record)) vo->anchor2 = Ver2Util::getVer2(*touch);
}

void SpringToolManager::touchEnd(const TouchPtr&, const RecordPtr& record) {
  auto vo = std::dynamic_pointer_cast<SprintToolVO>(record);
  if (!vo || !space || !vo->body1 || !vo->body2) return;
  const Vec2 last = vo->anchor2;  // the world point of the last move
  if (auto found = endBodyAt(last)) {
    vo->body2 = found;
    vo->anchor2 = found->worldPointToLocal(last);
  }
  if (vo->body1 == vo->body2) return;
  if (vo->body1->isStatic() && vo->body2->isStatic()) return;
  vo->anchor2 = BodyUtil::getAnchorFromBody(vo->body2, vo->anchor2);

  auto request = std::make_shared<CreateJointVO>(nullptr, record->v2, false);
  // The anchors are local to their bodies by now, so they are turned back into world points for
  // the request.
  request->jp = JointProVO(vo->body1, vo->body2, vo->body1->localPointToWorld(vo->anchor1),
                           vo->body2->localPointToWorld(vo->anchor2));
  request->userData.count = count_;
  sendNotification(MechStr::CREATE_SPRING_JOINT_COMMAND, platform::core::Body(request));
}

void SpringToolManager::installFrame() {
  if (frameInstalled_) return;
  auto* stage = physics::AppStr::gpuStage();
  // With no stage the flag stays false, and the next press tries again.
  if (!stage) return;
  frameInstalled_ = true;
  // Held weakly, so the stage's listener does not keep the tool alive.
  std::weak_ptr<SpringToolManager> self = std::static_pointer_cast<SpringToolManager>(shared_from_this());
  stage->addEventListener(platform::display::Event::ENTER_FRAME, [self](platform::display::Event&) {
    if (auto tool = self.lock()) tool->onFrame();
  });
}

void SpringToolManager::onFrame() {
  if (!running()) return;
  // A copy: nothing here ends a touch, but the records are the base's.
  const auto records = map;
  for (const auto& [id, record] : records)
    if (auto vo = std::dynamic_pointer_cast<SprintToolVO>(record)) preview(*vo);
}

void SpringToolManager::preview(SprintToolVO& vo) {
  // Wipes this touch's old coil first, so an early return below leaves no stale one. A batch that
  // sits in another touch's layer is left alone.
  if (batch_->parent() == vo.preview.get()) batch_->reset();
  if (!vo.body1 || !vo.body2) return;
  const Vec2 p1 = vo.body1->localPointToWorld(vo.anchor1);
  Vec2 p2 = vo.body2->localPointToWorld(vo.anchor2);
  // Near a circular part the finger's end snaps to its centre, as the
  // spring's end will on release.
  const auto under = space->bodiesUnderPoint(p2);
  if (!under.empty()) {
    const auto& b = under.front();
    p2 = b->localPointToWorld(BodyUtil::getAnchorFromBody(b, b->worldPointToLocal(p2)));
  }
  if (p1 == p2) return;
  // A gap of 57 px gives floor(57 / 10) = 5 coils; a gap under 10 px gives 0, and drawSpring then
  // just clears the batch.
  count_ = int(std::floor(distance(p1, p2) / SPRINT_LEN));
  if (batch_->parent() != vo.preview.get()) vo.preview->addChild(batch_);
  drawSpring(p1, p2);
}

void SpringToolManager::drawSpring(Vec2 p1, Vec2 p2) {
  batch_->reset();
  if (count_ <= 0 || !qian_ || !qianban_) return;
  const double wire = hou_ ? hou_->texture()->height() : SpringJointArt::HOU_HEIGHT;
  // The count is at least 1 here, so this never divides by zero; 57 px over 5 coils is 11.4 px per
  // coil.
  const double amp = SpringCoil::amplitude(wire, distance(p1, p2) / count_);
  SpringCoil::addPieces(*batch_, *qian_, *qianban_, p1, p2, SpringCoil::zigzag(p1, p2, count_, amp));
}

}  // namespace mech
