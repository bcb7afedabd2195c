#pragma once
// A data table on a bare stage with the table's atlas and the application
// folder's language file, and touches in stage units. The table stands at
// (kX, kY); its cells start at that point.

#include <memory>
#include <string>

#include "mech/apparatus/dataTable/FormTestSupport.h"
#include "mech/apparatus/dataTable/Form.h"
#include "physics/ShellFixture.h"
#include "platform/core/Context.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"

namespace formtest {

class FormFixture : public ShellFixture {
 protected:
  static constexpr double kX = 300, kY = 700;

  void SetUp() override {
    ShellFixture::SetUp();
    ASSERT_TRUE(loadFormAtlas(appDir));
    stage = platform::display::Stage::create(2048, 1536);
    touches = std::make_unique<platform::display::TouchProcessor>(*stage);
    form = place(mech::Form::create());
  }
  void TearDown() override {
    touches.reset();
    form.reset();
    stage.reset();
    ShellFixture::TearDown();
  }
  std::shared_ptr<mech::Form> place(std::shared_ptr<mech::Form> f) {
    f->setX(kX);
    f->setY(kY);
    stage->addChild(f);
    return f;
  }
  void touch(platform::display::TouchPhase phase, double x, double y) {
    touches->enqueue(1, phase, x, y);
    now += 16;
    touches->process(now);
  }
  void drag(std::initializer_list<std::pair<double, double>> points) {
    using platform::display::TouchPhase;
    touch(TouchPhase::Began, points.begin()->first, points.begin()->second);
    for (auto it = points.begin() + 1; it != points.end(); ++it) touch(TouchPhase::Moved, it->first, it->second);
    touch(TouchPhase::Ended, (points.end() - 1)->first, (points.end() - 1)->second);
  }
  // The stage point of the middle of a cell.
  std::pair<double, double> middle(int row, int column) const {
    const auto& c = form->cell(row, column);
    return {kX + form->tableBox()->x() + c.x() + c.cellWidth() / 2,
            kY + form->tableBox()->y() + c.y() + c.cellHeight() / 2};
  }
  void tapCell(int row, int column) {
    auto [x, y] = middle(row, column);
    drag({{x, y}});
  }
  // Types into a cell as the user does (its character rule applies).
  void type(int row, int column, const std::string& text) {
    auto& cell = form->cell(row, column);
    cell.txt->setText("");
    cell.txt->insertText(text);
  }

  std::shared_ptr<platform::display::Stage> stage;
  std::unique_ptr<platform::display::TouchProcessor> touches;
  std::shared_ptr<mech::Form> form;
  double now = 0;
};

}  // namespace formtest
