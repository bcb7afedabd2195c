#pragma once
// CentripetalForce: the centripetal-force demonstrator, played from its
// prepared animation: a crank turns a left and a right arm, whose sleeves
// sink by the force each side needs (CentripetalSetup). Three selector
// buttons double the mass on the right, the radius on the left or the speed
// on the right; "start" spins it. It follows the simulation's pause: the
// clips freeze on their frame and the sleeves stand. Until the library has
// loaded it shows only its clear 830 x 663 area. Saved beyond the base
// record, both optional: the set-up chosen, "setup" (0, 1, 2: the button
// pressed last) and "changed" (0 its equal set-up, 1 its changed one); a
// reopened demonstrator stands still.

#include <array>
#include <memory>
#include <string>

#include "experimentalApparatus/EABase.h"
#include "mech/util/EventUtil.h"
#include "mech/apparatus/centripetalForce/CentripetalSetup.h"
#include "platform/ui/Button.h"
#include "tavra/movie/ZClip.h"

namespace mech {

class CentripetalForce : public experimentalApparatus::EABase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::CentripetalForce";
  static constexpr const char* kLibrary = "centripetalForce1.zmc";
  static constexpr double kSleeveSeconds = 0.5;
  static constexpr int kRestFrame = 9;

  static std::shared_ptr<CentripetalForce> create();
  ~CentripetalForce() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "CentripetalForce"; }

  Value getData() override;
  void setData(const Value& record) override;

  // The start button's tap (nothing while paused) and a selector's.
  void startStop();
  void select(int i);
  // One display frame: the followers track the arms; a pause or a
  // resumption of the simulation stops or restarts a spinning demonstrator.
  void frame();

  bool loaded() const { return bool(gen_); }
  bool isPlay() const { return isPlay_; }
  const CentripetalSetup& setup() const { return setup_; }
  const std::shared_ptr<tavra::ZClip>& gen() const { return gen_; }
  const std::shared_ptr<tavra::ZClip>& lz() const { return lz_; }
  const std::shared_ptr<tavra::ZClip>& rz() const { return rz_; }
  const std::shared_ptr<tavra::ZClip>& crank() const { return crank_; }
  const std::shared_ptr<tavra::ZClip>& button(int i) const { return buttons_[i]; }
  const std::shared_ptr<platform::display::DisplayObject>& leftSleeve() const { return lb_; }
  const std::shared_ptr<platform::display::DisplayObject>& rightSleeve() const { return rb_; }
  const std::shared_ptr<platform::ui::Button>& startButton() const { return startBtn_; }
  const std::shared_ptr<platform::display::DisplayObject>& hitArea(int i) const { return hits_[i]; }

 protected:
  CentripetalForce();
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void onLoaded(const std::shared_ptr<tavra::ZClip>& root);
  void applySetup();
  void showButtons();
  void doPlay(bool on);
  void moveSleeves(double left, double right);
  void attach();
  void detach();

  CentripetalSetup setup_;
  std::shared_ptr<tavra::ZClip> root_, gen_, lz_, rz_, ltuo_, rtuo_, crank_;
  std::array<std::shared_ptr<tavra::ZClip>, 3> buttons_;
  std::array<std::shared_ptr<platform::display::DisplayObject>, 3> hits_;
  std::array<EventUtil::OnClick, 3> onHit_;
  std::shared_ptr<platform::display::DisplayObject> lb_, rb_;
  std::shared_ptr<platform::ui::Button> startBtn_;
  bool isPlay_ = false, engentPlay_ = false, attached_ = false;
  int ii_ = 0;
};

}  // namespace mech
