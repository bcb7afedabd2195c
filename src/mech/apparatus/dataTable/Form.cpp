/*
 * Runs an editable data table and a graph that plots two of its columns. Cells lie row by row in
 * one flat vector, and edits to rows, columns or sizes are followed by sortLabels, which places
 * the cells again, redraws the grid and puts the two markers back on existing columns. The markers
 * choose the columns that updatePoint reads and hands to the plane. Touching a cell sets the
 * selection and, for a header or number cell, the menu type; the menu, the resize handle and the
 * header picker act on these. A record is checked as a whole before it replaces the cells.
 */
#include "mech/apparatus/dataTable/Form.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "mech/util/ControlsViewUtil.h"
#include "physics/data/AppStr.h"
#include "physics/data/VersionData.h"
#include "physics/interfaces/IBenchApparatus.h"
#include "physics/logging/Printer.h"
#include "physics/manager/RManager.h"
#include "physics/model/Locale.h"
#include "physics/view/equipment/BenchScene.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace mech {

using platform::display::Event;
using platform::display::Point;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

namespace {

constexpr double kCorner = 10;
constexpr double kFrameWidth = 3;
// Grid lines are 2 wide: a 1-unit line falls between the pixels of a window
// half the stage's size and vanishes.
constexpr double kLineWidth = 2;
constexpr double kButtonGap = 10;
// The board under the table: its margin around the grid and the button, its colour.
constexpr double kBoardMargin = 18;
constexpr std::uint32_t kBoard = 0x3A4B5E;
constexpr double kHandleInset = 10;
constexpr double kMarkerInset = 5;
constexpr std::uint32_t kXTint = 0x00FF00, kYTint = 0x0000FF;
constexpr double kTintAlpha = 0.1;
// Where the graph moves when its default place is too near the stage's edge.
constexpr double kLeftRoom = 100, kBesideGap = 20, kBelowGap = 30;
// The fit bar stands this far above the plot and left of its origin.
constexpr double kBarAbove = 50, kBarLeft = 20;
// A touch on the graph that ends this near where it began toggles the fit bar.
constexpr double kGraphTap = 1;

std::string text(const char* key) { return physics::Locale::getInstance().getProperty(key); }

std::shared_ptr<platform::display::Image> picture(const char* name) {
  return physics::RManager::getInstance().getImage("Form", name);
}

bool isBlank(char c) { return c == ' '; }

// Keeps NaN and infinities from a record out of the layout.
double finiteOr(const platform::core::Value& v, double fallback) {
  const double d = v.toNumber();
  return std::isfinite(d) ? d : fallback;
}

}  // namespace

std::shared_ptr<Form> Form::create() {
  auto form = std::shared_ptr<Form>(new Form());
  form->build();
  return form;
}

Form::Form() { setCannotSystemDrag(true); }

// Makes the parts once and wires them together. The graph is made here but joins the display list
// only when it is first shown.
void Form::build() {
  const int cateid = std::atoi(physics::VersionData::getInstance().cateid().c_str());

  table_ = DragSprite::create();
  table_->setName(physics::IBenchApparatus::kCarrierName);
  graph_ = DragSprite::create();
  graph_->setVisible(false);
  graph_->setY(-kGraphAbove);
  graph_->addEventListener(DragSprite::ENDED, [this](Event&) { keepGraphOnScreen(); });
  addChild(table_);

  // The board the table lies on: no control, so a double tap on it reaches
  // the bench, while the cells keep their own taps.
  board_ = platform::display::Canvas::create();
  // Children go in from back to front: board, fills, lines, frame, cells, and then the menu, the
  // handle, the picker and the markers above them.
  table_->addChild(board_);
  fills_ = platform::display::Canvas::create();
  lines_ = platform::display::Canvas::create();
  frame_ = platform::display::Canvas::create();
  lines_->setTouchable(false);
  frame_->setTouchable(false);
  cellLayer_ = platform::display::Sprite::create();
  table_->addChild(fills_);
  table_->addChild(lines_);
  table_->addChild(frame_);
  table_->addChild(cellLayer_);

  menu_ = FormAddDelBtn::create(picture("bg0000"), picture("fen0000"));
  menu_->setVisible(false);
  table_->addChild(menu_);
  menu_->addEventListener(FormAddDelBtn::TITLE, [this](Event&) { menuCommand(FormAddDelBtn::TITLE); });
  menu_->addEventListener(FormAddDelBtn::ADD, [this](Event&) { menuCommand(FormAddDelBtn::ADD); });
  menu_->addEventListener(FormAddDelBtn::DELETE, [this](Event&) { menuCommand(FormAddDelBtn::DELETE); });

  auto frames = physics::RManager::getInstance().getTextures("Form", "hengshu");
  handle_ = platform::display::MovieClip::create(frames);
  // The code below uses handle_ without a test, so a plain 40 by 40 texture serves when the frames
  // give no clip.
  if (!handle_) handle_ = platform::display::MovieClip::create({platform::display::Texture::fromColor(40, 40, 0)});
  handle_->setCurrentFrame(0);
  handle_->setPivotX(handle_->width() / 2);
  handle_->setPivotY(handle_->height() / 2);
  handle_->setVisible(false);
  table_->addChild(handle_);
  holdTable(*handle_);
  handle_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    // Read in the table's units, because resizeTo compares the point with cell positions.
    if (auto t = te->getTouch(*handle_, TouchPhase::Moved)) resizeTo(t->getLocation(*table_));
    if (te->getTouch(*handle_, TouchPhase::Ended)) handle_->setVisible(false);
  });

  button_ = ControlsViewUtil::simpleButton(text("form_show"), 30, nullptr,
                                           [](platform::ui::TextFormat& f) { f.setLetterSpacing(10); });
  button_->setLabelOffset(0, 5);
  table_->addChild(button_);
  button_->addEventListener(Event::TRIGGERED, [this](Event&) { creatTu(); });

  picker_ = FormTitles::create(picture("bbg"), cateid);
  picker_->setVisible(false);
  table_->addChild(picker_);
  holdTable(*picker_);
  picker_->addEventListener(FormTitles::BUTTON_TRIGGERED, [this](Event& e) {
    const auto& data = e.data().value();
    pickHeader(data["label"].toString(), data["unit"].toString(), data["etext"].toString());
  });

  tints_ = platform::display::Canvas::create();
  tints_->setTouchable(false);
  tints_->setVisible(false);
  table_->addChild(tints_);
  xSel_ = XYSelector::create(picture("X0000"));
  ySel_ = XYSelector::create(picture("X0000"));
  ySel_->setX(kYMarkerStart);
  for (auto* marker : {xSel_.get(), ySel_.get()}) {
    marker->setVisible(false);
    table_->addChild(marker->shared_from_this());
    holdTable(*marker);
    marker->addEventListener(XYSelector::MOVING, [this, marker](Event&) { changeXYColumn(*marker); });
    marker->addEventListener(XYSelector::ENDED, [this, marker](Event&) { snapMarker(*marker); });
  }
  xSel_->showUnit("X");
  ySel_->showUnit("Y");

  plane_ = FormPlane::create();
  graph_->addChild(plane_);
  fitBar_ = FPlaneBtns::create(picture("long"));
  fitBar_->setVisible(false);
  fitBar_->setX(-kBarLeft);
  fitBar_->setY(-plane_->getHeight() - kBarAbove - fitBar_->height());
  graph_->addChild(fitBar_);
  fitBar_->addEventListener(FPlaneBtns::SHOW_LINE, [this](Event& e) {
    plane_->showLine(e.data().value()["index"].toInt());
    showFitBar(false);
  });
  plane_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    // Measured in the table, which stays put while the graph is dragged. In the graph's own units
    // a drag would end where it began and pass for a tap.
    if (auto t = te->getTouch(*plane_, TouchPhase::Began)) graphTouchStart_ = t->getLocation(*table_);
    if (auto t = te->getTouch(*plane_, TouchPhase::Ended)) {
      const Point p = t->getLocation(*table_);
      if (std::hypot(p.x - graphTouchStart_.x, p.y - graphTouchStart_.y) < kGraphTap)
        showFitBar(!fitBar_->visible());
    }
  });

  // This comes last because laying out the cells uses the button, the markers and the plane.
  buildCells(kDefaultRows, kDefaultColumns);
  sortLabels();
}

// While a finger is on the part the table ignores touches, so pulling the handle or a marker does
// not drag the whole table along.
void Form::holdTable(platform::display::DisplayObject& part) {
  part.addEventListener(TouchEvent::TOUCH, [this, &part](Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    if (te->getTouch(part, TouchPhase::Began)) table_->canDrag = false;
    if (te->getTouch(part, TouchPhase::Ended)) table_->canDrag = true;
  });
}

std::shared_ptr<FormLabel> Form::newCell(double width, double height, const std::string& text) {
  auto cell = FormLabel::create();
  cell->changeWidth(width);
  cell->ChangeHeight(height);
  cell->setText(text);
  // A plain pointer, since the listener is stored in the cell itself and a shared one would keep
  // the cell alive for ever.
  FormLabel* raw = cell.get();
  cell->addEventListener(TouchEvent::TOUCH, [this, raw](Event& e) {
    if (auto* te = dynamic_cast<TouchEvent*>(&e)) onCellTouch(*raw, *te);
  });
  // Typed values reach the graph when the cell loses the focus, not at each key.
  cell->addEventListener(FormLabel::FOCUS_OUT, [this](Event&) { updatePoint(); });
  return cell;
}

// Replaces the cells with empty ones of default size, without placing them; sortLabels has to
// follow. The selection is dropped because it points at a cell that goes away.
void Form::buildCells(int rows, int columns) {
  for (auto& c : cells_) c->removeFromParent();
  cells_.clear();
  _selectedFormLabel = nullptr;
  _row = rows;
  _column = columns;
  for (int i = 0; i < rows * columns; ++i) cells_.push_back(newCell(FormLabel::kDefaultWidth, FormLabel::kDefaultHeight));
}

void Form::sortLabels() {
  placeCells();
  updateMarkers();
}

// Places each cell from its left and upper neighbours, which the loop has already handled thanks
// to the row-by-row order. It needs at least one cell, and _row and _column must already match the
// vector. The selection marks are hidden, as they would stand at old positions.
void Form::placeCells() {
  clearSelection();
  fills_->graphics().clear();
  auto& lines = lines_->graphics();
  lines.clear();
  auto& fills = fills_->graphics();
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    FormLabel& cell = *cells_[i];
    // With 5 columns, index 13 is row 2, column 3.
    const int r = int(i) / _column, c = int(i) % _column;
    cell.row = r;
    cell.column = c;
    cell.id = int(i);
    // Cells from a fresh build, an insertion or a record are attached here; those already in place
    // keep their parent.
    if (!cell.parent()) cellLayer_->addChild(cells_[i]);
    if (c == 0) {
      cell.setX(0);
      // Written at each pass, so the rows are numbered anew after an insertion or a deletion. The
      // number column's width is likewise reset, whatever a record held.
      cell.setText(r == 0 ? text("form_xuhao") : std::to_string(r));
      cell.setCanInput(false);
      cell.changeWidth(kNumberWidth);
    } else {
      const FormLabel& before = *cells_[i - 1];
      cell.setX(before.x() + before.cellWidth());
    }
    if (r == 0) {
      cell.setY(0);
    } else {
      const FormLabel& above = *cells_[i - std::size_t(_column)];
      cell.setY(above.y() + above.cellHeight());
    }
    if (r > 0 && c > 0) {
      cell.setCanInput(true);
      // These are the characters numericValue can read; a minus sign is not among them.
      cell.txt->setRestrict("0-9 .");
      cell.textAlign("right");
    } else if (r == 0 && c > 0) {
      cell.setCanInput(true);
      cell.txt->setRestrict("");
      cell.textAlign("center");
    }
    const double right = cell.x() + cell.cellWidth(), bottom = cell.y() + cell.cellHeight();
    // At the last cell of a row its right edge is the row's full width, so the background and the
    // line above the row are drawn once here.
    if (c == _column - 1) {
      const bool last = r == _row - 1;
      const std::uint32_t tone = r % 2 == 0 ? kEvenRow : kOddRow;
      const double top = r == 0 ? kCorner : 0, low = last ? kCorner : 0;
      // Each shape in a fill of its own: overlapping shapes of one fill
      // cancel where they overlap (even-odd), which left dark bands across
      // the header row and the last row.
      auto fill = [&](double y, double h, double corner) {
        fills.beginFill(tone);
        if (corner > 0)
          fills.drawRoundRect(0, y, right, h, corner);
        else
          fills.drawRect(0, y, right, h);
        fills.endFill();
      };
      if (top > 0 || low > 0) {
        // Curved corners: the header row's top ones, the last row's bottom ones.
        fill(cell.y(), cell.cellHeight(), 2 * std::max(top, low));
        // The rounded shape rounds all four corners, so the half that should be square is covered
        // again. In a header 50 high, the rectangle over the lower 25 leaves just the top corners
        // round.
        if (top == 0) fill(cell.y(), cell.cellHeight() / 2, 0);
        if (low == 0) fill(cell.y() + cell.cellHeight() / 2, cell.cellHeight() / 2, 0);
      } else {
        fill(cell.y(), cell.cellHeight(), 0);
      }
      if (r > 0) {
        lines.lineStyle(kLineWidth, kLine);
        lines.moveTo(0, cell.y());
        lines.lineTo(right, cell.y());
      }
    }
    // The table's full height is known only in the last row, so the column lines are drawn from
    // there up to the top. The left border gets none.
    if (r == _row - 1 && c > 0) {
      lines.lineStyle(kLineWidth, kLine);
      lines.moveTo(cell.x(), bottom);
      lines.lineTo(cell.x(), 0);
    }
  }
  const FormLabel& last = *cells_.back();
  const double width = last.x() + last.cellWidth(), height = last.y() + last.cellHeight();
  // The button's size must be settled before it is read for centring and for the board's height.
  button_->validate();
  button_->setX((width - button_->width()) / 2);
  button_->setY(height + kButtonGap);
  auto& board = board_->graphics();
  board.clear();
  board.beginFill(kBoard);
  // The board starts one margin above the table, so its height takes two: with the button's lower
  // edge at 300 it runs from -18 for 336 units and ends at 318.
  board.drawRoundRect(-kBoardMargin, -kBoardMargin, width + 2 * kBoardMargin,
                      button_->y() + button_->height() + 2 * kBoardMargin, 2 * kCorner);
  board.endFill();
}

// Hides the marks of a selection but keeps _selectedFormLabel, which the menu, the handle and the
// picker still need.
void Form::clearSelection() {
  frame_->graphics().clear();
  menu_->setVisible(false);
  handle_->setVisible(false);
  picker_->setVisible(false);
}

void Form::onCellTouch(FormLabel& cell, TouchEvent& event) {
  // While the graph is shown the cells can be neither selected nor edited.
  if (graphShown()) return;
  if (auto t = event.getTouch(cell, TouchPhase::Began)) {
    selectCell(cell);
    touchStart_ = {t->globalX(), t->globalY()};
  }
  if (auto t = event.getTouch(cell, TouchPhase::Ended)) {
    // Only a touch that hardly moved opens the cell for typing. Global coordinates are compared
    // because the cell travels with a dragged table and would see no movement in its own.
    if (std::hypot(t->globalX() - touchStart_.x, t->globalY() - touchStart_.y) < kTapSlop) cell.setFocus();
  }
}

// Frames the cell and, for a header cell, its whole column, or for a number cell, its whole row.
// These two also set menuType_ (1 for a column, 0 for a row) and show the menu and the handle; the
// corner cell and the data cells get the frame alone.
void Form::selectCell(FormLabel& cell) {
  if (graphShown()) return;
  _selectedFormLabel = &cell;
  clearSelection();
  auto& g = frame_->graphics();
  g.lineStyle(kFrameWidth, kFrame);
  const FormLabel& last = *cells_.back();
  const double tableWidth = last.x() + last.cellWidth(), tableHeight = last.y() + last.cellHeight();
  bool withMenu = false;
  if (cell.row == 0 && cell.column >= 1) {
    g.drawRect(cell.x(), 0, cell.cellWidth(), tableHeight);
    menuType_ = 1;
    withMenu = true;
    handle_->setCurrentFrame(1);
    handle_->setX(cell.x() + cell.cellWidth() - kHandleInset);
    handle_->setY(cell.y() + cell.cellHeight() / 2);
    picker_->setX(cell.x() + cell.cellWidth() / 2);
    picker_->setY(cell.y() + cell.cellHeight());
  } else if (cell.column == 0 && cell.row >= 1) {
    g.drawRect(0, cell.y(), tableWidth, cell.cellHeight());
    menuType_ = 0;
    withMenu = true;
    handle_->setCurrentFrame(0);
    handle_->setX(cell.cellWidth() / 2);
    handle_->setY(cell.y() + cell.cellHeight() - kHandleInset);
  }
  g.drawRect(cell.x(), cell.y(), cell.cellWidth(), cell.cellHeight());
  if (withMenu) {
    menu_->setType(menuType_);
    menu_->setX(cell.x() + cell.cellWidth() / 2);
    menu_->setY(cell.y());
    menu_->setVisible(true);
    handle_->setVisible(true);
  }
}

void Form::menuCommand(const std::string& command) {
  // Deleting clears the selection, so a command that comes after it has nothing to work on.
  if (!_selectedFormLabel) return;
  // The selection stays set while the picker is open, since pickHeader writes into that cell.
  if (command == FormAddDelBtn::TITLE) {
    handle_->setVisible(false);
    menu_->setVisible(false);
    picker_->setVisible(true);
    return;
  }
  handle_->setVisible(false);
  if (command == FormAddDelBtn::ADD) {
    if (menuType_ == 0)
      insertRow();
    else
      insertColumn();
  } else if (command == FormAddDelBtn::DELETE) {
    if (menuType_ == 0)
      deleteRow();
    else
      deleteColumn();
  }
}

// Puts an empty row in front of the selected one. With 4 columns and row 2 selected, the new cells
// go in at index 8 and the old row 2 becomes row 3.
void Form::insertRow() {
  const int row = _selectedFormLabel->row;
  std::vector<std::shared_ptr<FormLabel>> added;
  // Widths are copied from the header, because cells are placed one after another in each row and
  // other widths would break the columns.
  for (int c = 0; c < _column; ++c) added.push_back(newCell(cell(0, c).cellWidth(), FormLabel::kDefaultHeight));
  cells_.insert(cells_.begin() + row * _column, added.begin(), added.end());
  ++_row;
  sortLabels();
}

void Form::deleteRow() {
  // At the smallest size the command just closes the menu.
  if (_row <= kMinCount) {
    menu_->setVisible(false);
    return;
  }
  const int row = _selectedFormLabel->row;
  auto first = cells_.begin() + row * _column;
  for (auto it = first; it != first + _column; ++it) (*it)->removeFromParent(true);
  cells_.erase(first, first + _column);
  // The selected cell was among those removed, so the pointer must not outlive it.
  _selectedFormLabel = nullptr;
  --_row;
  sortLabels();
}

// Puts an empty column in front of the selected one. A column is spread over the vector, so the
// vector is rebuilt: with column 1 chosen, each row a b c becomes a, new, b, c. The old _column is
// needed for indexing until the copy is done.
void Form::insertColumn() {
  const int column = _selectedFormLabel->column;
  std::vector<std::shared_ptr<FormLabel>> next;
  for (int r = 0; r < _row; ++r)
    for (int c = 0; c < _column; ++c) {
      // The new cell takes its row's height from the number cell, so that the row stays even.
      if (c == column) next.push_back(newCell(FormLabel::kDefaultWidth, cell(r, 0).cellHeight()));
      next.push_back(cells_[std::size_t(r * _column + c)]);
    }
  cells_ = std::move(next);
  ++_column;
  sortLabels();
}

// Rebuilds the vector without the selected column, indexing with the old _column until the loop is
// over.
void Form::deleteColumn() {
  if (_column <= kMinCount) {
    menu_->setVisible(false);
    return;
  }
  const int column = _selectedFormLabel->column;
  std::vector<std::shared_ptr<FormLabel>> next;
  for (int r = 0; r < _row; ++r)
    for (int c = 0; c < _column; ++c) {
      auto& cellPtr = cells_[std::size_t(r * _column + c)];
      if (c == column)
        cellPtr->removeFromParent(true);
      else
        next.push_back(cellPtr);
    }
  cells_ = std::move(next);
  _selectedFormLabel = nullptr;
  --_column;
  sortLabels();
}

// Gives the selected column or row the size that brings its far edge to the finger, within the
// cell limits. The whole column or row changes, not just the selected cell, since neighbours are
// placed from one another.
void Form::resizeTo(const Point& local) {
  FormLabel* sel = _selectedFormLabel;
  if (!sel) return;
  if (menuType_ == 1) {
    const double x = std::clamp(local.x, sel->x() + FormLabel::MinW, sel->x() + FormLabel::MaxW);
    for (int r = 0; r < _row; ++r) cell(r, sel->column).changeWidth(x - sel->x());
    sortLabels();
    // Set after sortLabels, and from the clamped value, so the handle stops with the edge when the
    // finger goes beyond a limit.
    handle_->setX(x - kHandleInset);
  } else {
    const double y = std::clamp(local.y, sel->y() + FormLabel::MinH, sel->y() + FormLabel::MaxH);
    for (int c = 0; c < _column; ++c) cell(sel->row, c).ChangeHeight(y - sel->y());
    sortLabels();
    handle_->setY(y - kHandleInset);
  }
  // sortLabels hides the handle through clearSelection, so it is shown again while the drag goes
  // on.
  handle_->setVisible(true);
}

void Form::pickHeader(const std::string& label, const std::string& unit, const std::string& etext) {
  picker_->setVisible(false);
  if (!_selectedFormLabel) return;
  // The parts are joined without spaces: label "time", etext "t" and unit "s" give "timet(s)". An
  // empty label clears the heading.
  _selectedFormLabel->setText(label.empty() ? std::string() : label + etext + "(" + unit + ")");
  _selectedFormLabel->unit = unit;
  _selectedFormLabel->etext = etext;
  refreshTitles();
  updatePoint();
}

// ---- columns and graph ----

int Form::existingColumn(int column, int other) const {
  // Finds the data column nearest to the wanted one, leaving out `other` and the number column 0.
  // The strict comparison gives a tie to the lower column: with five columns, wanting 3 while 3 is
  // taken gives 2, not 4. Column 1 is the answer when no candidate is left.
  const int last = _column - 1;
  int best = -1;
  for (int c = 1; c <= last; ++c) {
    if (c == other) continue;
    if (best < 0 || std::abs(c - column) < std::abs(best - column)) best = c;
  }
  return best < 0 ? 1 : best;
}

// Brings the markers in line with a changed table: first their range, then the column under each,
// then repairs, and last the centring and the tints. The cells must have been placed before, as
// positions are read from the header row.
void Form::updateMarkers() {
  const FormLabel& first = cell(0, 1);
  const FormLabel& last = cell(0, _column - 1);
  const double lo = first.x() + kMarkerInset, hi = last.x() + last.cellWidth() - kMarkerInset;
  for (auto* m : {xSel_.get(), ySel_.get()}) {
    m->setMinx(lo);
    m->setMaxx(hi);
    m->setY(0);
  }
  changeXYColumn(*xSel_);
  changeXYColumn(*ySel_);
  // Both markers hold existing, different data columns whatever went before.
  if (xSel_->column() < 1 || xSel_->column() >= _column) xSel_->setColumn(existingColumn(xSel_->column(), -1));
  // Y is repaired after X, so it can avoid the column X has settled on.
  if (ySel_->column() < 1 || ySel_->column() >= _column || ySel_->column() == xSel_->column())
    ySel_->setColumn(existingColumn(ySel_->column(), xSel_->column()));
  centreMarker(*xSel_);
  centreMarker(*ySel_);
  drawTints();
}

// Gives the marker the data column under it. If the other marker holds that column, the two swap:
// with X on 1 and Y on 2, moving X over 2 sends Y to 1.
void Form::changeXYColumn(XYSelector& marker) {
  XYSelector& other = &marker == xSel_.get() ? *ySel_ : *xSel_;
  int found = -1;
  for (int c = 1; c < _column; ++c) {
    const FormLabel& h = cell(0, c);
    // Both edges count as inside, so on a shared edge the left column wins because the search
    // stops there.
    if (marker.x() >= h.x() && marker.x() <= h.x() + h.cellWidth()) {
      found = c;
      break;
    }
  }
  // Moves within one column end here, without a new plot for each of them.
  if (found < 0 || found == marker.column()) return;
  const int old = marker.column();
  if (found == other.column()) {
    // The old column may be gone (a marker on a deleted last column):
    // the other marker then takes the nearest one that exists.
    other.setColumn(old >= 1 && old < _column ? old : existingColumn(old, found));
    centreMarker(other);
  }
  marker.setColumn(found);
  xSel_->showUnit("X");
  ySel_->showUnit("Y");
  refreshTitles();
  updatePoint();
  drawTints();
}

// While it is dragged the marker may stand anywhere over its column; on release it goes back to
// the middle.
void Form::snapMarker(XYSelector& marker) { centreMarker(marker); }

void Form::centreMarker(XYSelector& marker) {
  if (marker.column() < 1 || marker.column() >= _column) return;
  const FormLabel& h = cell(0, marker.column());
  marker.setX(h.x() + h.cellWidth() / 2);
}

void Form::drawTints() {
  auto& g = tints_->graphics();
  g.clear();
  const FormLabel& last = *cells_.back();
  const double height = last.y() + last.cellHeight();
  const std::pair<XYSelector*, std::uint32_t> tints[] = {{xSel_.get(), kXTint}, {ySel_.get(), kYTint}};
  for (auto [marker, colour] : tints) {
    if (marker->column() < 1 || marker->column() >= _column) continue;
    const FormLabel& h = cell(0, marker->column());
    g.beginFill(colour, kTintAlpha);
    g.drawRect(h.x(), 0, h.cellWidth(), height);
    g.endFill();
  }
}

void Form::refreshTitles() {
  if (cells_.empty()) return;
  // Clamped because this also runs in the middle of updateMarkers, when a marker may still name a
  // deleted column.
  const FormLabel& x = cell(0, std::clamp(xSel_->column(), 1, _column - 1));
  const FormLabel& y = cell(0, std::clamp(ySel_->column(), 1, _column - 1));
  plane_->setUnit(x.unit, y.unit, x.text(), y.text());
}

// Reads a cell as an unsigned decimal number with blanks allowed at its ends. Blank text gives 0
// and " 3.5 " gives 3.5, while ".", "1.2.3" and "1 2" give NaN.
double Form::numericValue(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  if (b == e) return 0;
  int digits = 0, stops = 0;
  for (std::size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c)))
      ++digits;
    else if (c == '.')
      ++stops;
    else
      return std::numeric_limits<double>::quiet_NaN();
  }
  if (digits == 0 || stops > 1) return std::numeric_limits<double>::quiet_NaN();
  return std::strtod(text.substr(b, e - b).c_str(), nullptr);
}

// Collects a point from each data row in the markers' two columns and hands the list to the plane,
// noting whether one of them lies at the origin.
void Form::updatePoint() {
  if (cells_.empty()) return;
  const int xc = xSel_->column(), yc = ySel_->column();
  if (xc < 1 || xc >= _column || yc < 1 || yc >= _column) return;
  FormPlane::Points points;
  bool origin = false;
  for (int r = 1; r < _row; ++r) {
    const std::string& xt = cell(r, xc).text();
    const std::string& yt = cell(r, yc).text();
    // A row counts as unused only when both cells are empty; if one is filled, the other reads as
    // 0, so "5" beside an empty cell gives (5, 0).
    if (xt.empty() && yt.empty()) continue;
    const Point p{numericValue(xt), numericValue(yt)};
    if (p.x == 0 && p.y == 0) origin = true;
    points.push_back(p);
  }
  // With no filled row the plane keeps the points it had.
  if (points.empty()) return;
  points_ = points;
  had0_0_ = origin;
  plane_->setDate(points_, FormPlane::None, had0_0_);
}

void Form::keepGraphOnScreen() {
  auto* st = stage();
  // The shift is worked out for a visible graph that is a direct child of this form, since its x
  // and y are set in the form's units.
  if (!st || !graph_->visible() || graph_->parent() != this) return;
  const auto b = graph_->getBounds(st);
  // One axis: the shift that brings [lo, hi] into [min, max]; the near edge
  // wins when it is larger than the room.
  auto shift = [](double lo, double hi, double min, double max) {
    // In a room from 0 to 1000, the span 950 to 1100 moves by -100 and -30 to 200 moves by 30. A
    // span from 40 to 1240 is too long, so its near edge goes to 0 with -40.
    if (lo < min || hi - lo > max - min) return min - lo;
    return hi > max ? max - hi : 0.0;
  };
  // Where a hand reaches: below the header, left of the open toolbox.
  const auto room = physics::BenchScene::reach();
  const double dx = shift(b.x, b.x + b.width, room.x, room.x + room.width);
  const double dy = shift(b.y, b.y + b.height, room.y, room.y + room.height);
  if (dx == 0 && dy == 0) return;
  // The shift is in stage units. Both ends are converted to the form's units and their difference
  // is applied, so a scaled form still moves the graph by the right amount.
  const Point from = globalToLocal(st->localToGlobal({b.x, b.y}));
  const Point to = globalToLocal(st->localToGlobal({b.x + dx, b.y + dy}));
  graph_->setX(graph_->x() + to.x - from.x);
  graph_->setY(graph_->y() + to.y - from.y);
}

// Switches between showing and hiding the graph, together with the markers, the tints and the
// button's label.
void Form::creatTu() {
  const bool show = !graph_->visible();
  // The default place is chosen only at the first showing; later ones keep the place the user gave
  // the graph.
  if (show && !graphAttached_) {
    addChild(graph_);
    graphAttached_ = true;
    if (stage()) {
      const Point origin = localToGlobal({graph_->x(), graph_->y()});
      const Point stageOrigin = stage()->globalToLocal(origin);
      if (stageOrigin.x < kLeftRoom) graph_->setX(table_->width() + kBesideGap);
      // The fit bar is the graph's top; under the header bar it could not be reached.
      if (stageOrigin.y + fitBar_->y() < physics::AppStr::HEADER_VIEW_HEIGHT())
        graph_->setY(table_->height() + plane_->getHeight() + kBelowGap);
    }
  }
  graph_->setVisible(show);
  // This has to follow setVisible, because a hidden graph is not moved.
  if (show) keepGraphOnScreen();
  xSel_->setVisible(show);
  ySel_->setVisible(show);
  tints_->setVisible(show);
  if (!show) showFitBar(false);
  // Cells cannot be edited while the graph is shown, so the selection marks go too.
  if (show) clearSelection();
  button_->setLabel(text(show ? "form_hide" : "form_show"));
}

void Form::showFitBar(bool on) { fitBar_->setVisible(on); }

// ---- frames, stage, record ----

void Form::onFrame(Event&) { refreshTitles(); }

void Form::added(Event& event) {
  PhysicsBase::added(event);
  // The stage is listened to because touches outside the form do not reach it. The remembered
  // stage keeps a repeated added event from registering twice.
  if (auto* s = stage(); s && s != listenedStage_) {
    listenedStage_ = s;
    stageListener_ = s->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
      if (auto* te = dynamic_cast<TouchEvent*>(&e)) onStageTouch(*te);
    });
  }
}

void Form::removed(Event& event) {
  // The listener captures this form, so it must not stay on the stage after the form has left.
  if (listenedStage_) listenedStage_->removeEventListener(TouchEvent::TOUCH, stageListener_);
  listenedStage_ = nullptr;
  PhysicsBase::removed(event);
}

void Form::onStageTouch(TouchEvent& event) {
  for (const auto& t : event.touches()) {
    if (t->phase() != TouchPhase::Began) continue;
    // A new touch anywhere outside the form closes the menu, the handle and the picker; touches
    // inside are left to the parts themselves.
    if (t->isTouching(*this)) continue;
    clearSelection();
  }
}

// Adds the table to the base record: the cells row by row, the counts needed to read them back,
// the marker columns, the fit, and the places of the table and the graph.
Form::Value Form::getData() {
  Value r = PhysicsBase::getData();
  Value list = Value::array();
  for (const auto& c : cells_) {
    Value one = Value::object();
    one["width"] = c->cellWidth();
    one["height"] = c->cellHeight();
    one["text"] = c->text();
    if (!c->unit.empty()) one["unit"] = c->unit;
    if (!c->etext.empty()) one["etext"] = c->etext;
    list.push(std::move(one));
  }
  r["dataarr"] = std::move(list);
  r["row"] = _row;
  r["col"] = _column;
  r["xcol"] = xSel_->column();
  r["ycol"] = ySel_->column();
  r["showTu"] = graphShown();
  r["fit"] = plane_->type();
  r["tableX"] = table_->x();
  r["tableY"] = table_->y();
  r["graphX"] = graph_->x();
  r["graphY"] = graph_->y();
  return r;
}

// Rebuilds the table from a record. The counts and the cell list are checked before a cell is
// touched, so a refused record leaves the present table as it was; the base class reads its own
// part in either case.
void Form::setData(const Value& record) {
  if (record.isObject() && record.has("dataarr")) {
    const Value& list = record["dataarr"];
    const double rows = record["row"].toNumber(), cols = record["col"].toNumber();
    // A count that is NaN fails these comparisons, and one with a fraction fails the floor test.
    const bool sizes = rows >= kMinCount && rows <= kMaxRows && cols >= kMinCount && cols <= kMaxColumns &&
                       rows == std::floor(rows) && cols == std::floor(cols);
    // The list must fill the grid exactly: 5 rows of 4 columns need 20 entries.
    bool ok = sizes && list.isArray() && double(list.size()) == rows * cols;
    for (std::size_t i = 0; ok && i < list.size(); ++i) ok = list[i].isObject();
    if (!ok) {
      physics::Printer::print("Form", "table record refused", record["row"].toString(), record["col"].toString(),
                              std::to_string(list.size()));
    } else {
      for (auto& c : cells_) c->removeFromParent(true);
      cells_.clear();
      _selectedFormLabel = nullptr;
      _row = int(rows);
      _column = int(cols);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const Value& e = list[i];
        // Sizes that are not finite fall back to the default, and the others are brought within
        // the limits that resizing keeps.
        auto c = newCell(std::clamp(finiteOr(e["width"], FormLabel::kDefaultWidth), FormLabel::MinW, FormLabel::MaxW),
                         std::clamp(finiteOr(e["height"], FormLabel::kDefaultHeight), FormLabel::MinH,
                                    FormLabel::MaxH),
                         e["text"].isString() ? e["text"].asString() : std::string());
        if (e["unit"].isString()) c->unit = e["unit"].asString();
        if (e["etext"].isString()) c->etext = e["etext"].asString();
        cells_.push_back(c);
      }
      const auto column = [&](const char* key, int fallback) {
        const double v = record[key].toNumber();
        // Only data columns that exist are taken, so 0 and the column count itself give the
        // fallback; 2.7 is cut to 2.
        return std::isfinite(v) && v >= 1 && v < cols ? int(v) : fallback;
      };
      // The markers go onto their columns before they choose the column under them.
      placeCells();
      xSel_->setColumn(column("xcol", 1));
      ySel_->setColumn(column("ycol", 2));
      centreMarker(*xSel_);
      centreMarker(*ySel_);
      // This also separates the markers when the record puts both on one column.
      updateMarkers();
      table_->setX(finiteOr(record["tableX"], 0));
      table_->setY(finiteOr(record["tableY"], 0));
      graph_->setX(finiteOr(record["graphX"], 0));
      graph_->setY(finiteOr(record["graphY"], -kGraphAbove));
      updatePoint();
      const int fit = record["fit"].toInt();
      if (record["showTu"].toBool()) {
        // Marked as attached beforehand, so creatTu keeps the recorded place instead of choosing
        // the default one.
        graphAttached_ = true;
        addChild(graph_);
        if (!graphShown()) creatTu();
      }
      // The record holds the fit type and showLine takes the bar index, one less: a saved 2
      // becomes index 1. It comes after updatePoint, which hands the points over with no fit.
      if (fit >= FormPlane::Line && fit <= FormPlane::Polyline) plane_->showLine(fit - 1);
      refreshTitles();
    }
  }
  PhysicsBase::setData(record);
}

}  // namespace mech
