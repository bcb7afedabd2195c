#pragma once
// QxRubberTest: the rubber band of the cart experiments. Its own body is the
// first end; the second end `bot` lives in the same shell; between the two
// centres a rubber-band constraint of rest length 150 (frequency 2, damping
// 0.1) pulls only while the band is stretched. Drawn as a green strand with
// white dashes (5 long every 15), above everything on the bench. Saved as
// its first end; a restored band starts straight, the second end 150 to the
// right of the first.

#include <memory>

#include "mech/apparatus/rubberBand/RubberHock.h"
#include "platform/display/Canvas.h"

namespace mech {

class QXRubberJoint;

class QxRubberTest : public RubberHock {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::QxRubberTest";
  static constexpr double kRestLength = 150;
  static constexpr double kDash = 5, kGap = 10;

  static std::shared_ptr<QxRubberTest> create();
  ~QxRubberTest() override;
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "QxRubberTest"; }

  // The first end, then the second end 150 to the right, the constraint
  // and the layers. A band whose second end or constraint cannot be made
  // takes itself off the bench whole.
  void init() override;
  // The end rule, the shell on top, the strand and dashes redrawn.
  void update() override;
  void destory() override;
  std::string getPropertySetClassName() const override;
  std::vector<std::shared_ptr<platform::phys::Body>> allBody() const override;

  const std::shared_ptr<RubberHock>& bot() const { return bot_; }
  const std::shared_ptr<QXRubberJoint>& joint() const { return joint_; }
  // The dashes drawn at the last update: their count.
  int dashCount() const { return dashes_; }

 protected:
  QxRubberTest();

 private:
  void draw();

  std::shared_ptr<RubberHock> bot_;
  std::shared_ptr<QXRubberJoint> joint_;
  std::shared_ptr<platform::display::Canvas> strip_, strand_, dash_;
  int dashes_ = 0;
};

}  // namespace mech
