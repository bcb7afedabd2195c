#pragma once
// Form: the data table, an apparatus without a body on which the student
// writes down measurements: a grid of FormLabel cells (row 0 the headers,
// column 0 the row numbers) whose rows and columns are inserted, deleted
// and resized through the cell menu and the resize handle, whose headers
// take a quantity from the header picker, and whose X and Y columns
// (chosen with two markers) are plotted and fitted by the graph panel.
// Table and graph ride in draggable containers; sizes are in units.
//
// Record: `dataarr` (one {width, height, text, unit, etext} per cell, row
// after row), `row`, `col`, and the optional `xcol`, `ycol`, `showTu`,
// `fit`, `tableX`, `tableY`, `graphX`, `graphY` (absent: a new table's).

#include <memory>
#include <string>
#include <vector>

#include "mech/base/PhysicsBase.h"
#include "mech/apparatus/dataTable/DragSprite.h"
#include "mech/apparatus/dataTable/FPlaneBtns.h"
#include "mech/apparatus/dataTable/FormAddDelBtn.h"
#include "mech/apparatus/dataTable/FormLabel.h"
#include "mech/apparatus/dataTable/FormPlane.h"
#include "mech/apparatus/dataTable/FormTitles.h"
#include "mech/apparatus/dataTable/XYSelector.h"
#include "platform/display/Canvas.h"
#include "platform/display/MovieClip.h"
#include "platform/ui/Button.h"

namespace mech {

class Form : public PhysicsBase {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view.form::Form";
  static std::shared_ptr<Form> create();
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Form"; }

  static constexpr int kDefaultRows = 5, kDefaultColumns = 4, kMinCount = 3;
  // The largest grid a record may hold.
  static constexpr int kMaxRows = 200, kMaxColumns = 50;
  static constexpr double kNumberWidth = 90;
  // A touch that travels this far (stage units) moves the table instead of focusing a cell.
  static constexpr double kTapSlop = 20;
  // The Y marker's first place; the graph's origin above the table's (its
  // board reaches 45 under the origin and must leave the markers free).
  static constexpr double kYMarkerStart = 400, kGraphAbove = 100;
  static constexpr std::uint32_t kEvenRow = 0xF8F8F8, kOddRow = 0xFFFFFF, kLine = 0x9E9E9E, kFrame = 0x638C0B;

  Value getData() override;
  void setData(const Value& record) override;

  int rows() const { return _row; }
  int columns() const { return _column; }
  const std::vector<std::shared_ptr<FormLabel>>& cells() const { return cells_; }
  FormLabel& cell(int row, int column) const { return *cells_[std::size_t(row * _column + column)]; }
  FormLabel* selected() const { return _selectedFormLabel; }

  const std::shared_ptr<DragSprite>& tableBox() const { return table_; }
  const std::shared_ptr<DragSprite>& graphBox() const { return graph_; }
  const std::shared_ptr<FormAddDelBtn>& menu() const { return menu_; }
  const std::shared_ptr<platform::display::MovieClip>& handle() const { return handle_; }
  const std::shared_ptr<FormTitles>& picker() const { return picker_; }
  const std::shared_ptr<FormPlane>& plane() const { return plane_; }
  const std::shared_ptr<FPlaneBtns>& fitBar() const { return fitBar_; }
  const std::shared_ptr<platform::ui::Button>& showButton() const { return button_; }
  const std::shared_ptr<XYSelector>& xMarker() const { return xSel_; }
  const std::shared_ptr<XYSelector>& yMarker() const { return ySel_; }
  const std::shared_ptr<platform::display::Canvas>& frame() const { return frame_; }
  const std::shared_ptr<platform::display::Canvas>& gridLines() const { return lines_; }
  const std::shared_ptr<platform::display::Canvas>& rowFills() const { return fills_; }
  // The board the table lies on (a part a double tap on the table reaches).
  const std::shared_ptr<platform::display::Canvas>& board() const { return board_; }
  bool graphShown() const { return graph_->visible(); }
  // The points last collected, and whether one of them is (0, 0).
  const FormPlane::Points& points() const { return points_; }
  bool originPoint() const { return had0_0_; }

  // What a touch does, step by step (the touch handlers call these).
  // Beginning of a touch on a cell: select and frame it, show its menu.
  void selectCell(FormLabel& cell);
  // The menu's "title", "add" and "delete".
  void menuCommand(const std::string& command);
  // A step of the resize handle, at a point in the table container's units.
  void resizeTo(const platform::display::Point& local);
  // The picker's choice.
  void pickHeader(const std::string& label, const std::string& unit, const std::string& etext);
  // Shows or hides the graph (the show-graph button).
  void creatTu();
  // Moves a shown graph, fit bar and formula included, wholly onto the
  // part of the bench a hand reaches: below the header, left of the open
  // toolbox, on the stage (the whole stage below the header off the bench).
  void keepGraphOnScreen();
  // A marker chose the column under it; `ended` snaps it onto the column's centre.
  void changeXYColumn(XYSelector& marker);
  void snapMarker(XYSelector& marker);
  // Collects the points of the X and Y columns and hands them to the graph.
  void updatePoint();
  // Places every cell and redraws the grid.
  void sortLabels();
  // Clears the frame and hides the menu, the handle and the picker.
  void clearSelection();

  // A cell text as a number: blanks around it ignored, empty (or blanks
  // only) 0, a text that is no decimal number NaN.
  static double numericValue(const std::string& text);

 protected:
  Form();
  void onFrame(platform::display::Event& event) override;
  void added(platform::display::Event& event) override;
  void removed(platform::display::Event& event) override;

 private:
  void build();
  void buildCells(int rows, int columns);
  // The layout pass without the markers: cells, fills, lines, button.
  void placeCells();
  std::shared_ptr<FormLabel> newCell(double width, double height, const std::string& text = {});
  void insertRow();
  void deleteRow();
  void insertColumn();
  void deleteColumn();
  void onCellTouch(FormLabel& cell, platform::display::TouchEvent& event);
  void updateMarkers();
  void centreMarker(XYSelector& marker);
  void drawTints();
  void refreshTitles();
  void holdTable(platform::display::DisplayObject& part);
  void onStageTouch(platform::display::TouchEvent& event);
  void showFitBar(bool on);
  // The data column nearest `column` that exists and is not `other`.
  int existingColumn(int column, int other) const;

  int _row = kDefaultRows, _column = kDefaultColumns;
  std::vector<std::shared_ptr<FormLabel>> cells_;
  FormLabel* _selectedFormLabel = nullptr;
  int menuType_ = 1;
  platform::display::Point touchStart_;

  std::shared_ptr<DragSprite> table_, graph_;
  std::shared_ptr<platform::display::Canvas> board_, fills_, lines_, frame_, tints_;
  std::shared_ptr<platform::display::Sprite> cellLayer_;
  std::shared_ptr<FormAddDelBtn> menu_;
  std::shared_ptr<platform::display::MovieClip> handle_;
  std::shared_ptr<platform::ui::Button> button_;
  std::shared_ptr<FormTitles> picker_;
  std::shared_ptr<XYSelector> xSel_, ySel_;
  std::shared_ptr<FormPlane> plane_;
  std::shared_ptr<FPlaneBtns> fitBar_;
  bool graphAttached_ = false;
  platform::display::Point graphTouchStart_;

  FormPlane::Points points_;
  bool had0_0_ = false;
  platform::display::Stage* listenedStage_ = nullptr;
  platform::display::EventDispatcher::ListenerId stageListener_ = 0;
};

}  // namespace mech
