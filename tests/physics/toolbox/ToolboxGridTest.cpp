// Toolbox grids and tiles: the order of the tiles, the hit test with its
// gaps, edges and scroll offset, the drag-out gesture (15 units, within 45°
// of straight left), drops left of and on the toolbox, taps with the
// category-5 debounce, and items the class registry cannot make.

#include <cmath>
#include <fstream>

#include "physics/data/VersionData.h"
#include "physics/model/Locale.h"
#include "physics/model/catalogue/BuiltInCatalogue.h"
#include "physics/toolbox/ToolboxFixture.h"
#include "physics/view/equipment_tool/EquipmentToolNavigationBasic.h"
#include "physics/view/equipment_tool/EquipmentToolView.h"

using namespace physics;
using namespace toolbox_test;

namespace {

// The fixture registers this class, so tiles that name it count as available.
constexpr const char* kAvailable = "cn.com.mirelo.mech.base::MechanicsBase";

// Builds `items` free items, with the seven sortIds repeating beyond seven, and one paid item.
std::shared_ptr<pugi::xml_document> catalogue(int items) {
  // sortIds out of order, some with fractions; item 4 names a class the registry lacks.
  const char* sortIds[] = {"2", "0.8", "1", "0.9", "10", "3", "4"};
  std::string xml = "<root><menu name='n' ename='e'>";
  for (int i = 0; i < items; ++i)
    xml += std::string("<free id='") + std::to_string(i) + "' sortId='" + sortIds[i % 7] + "' name='名" +
           std::to_string(i) + "' ename='  E" + std::to_string(i) + "' icon='none' definitionName='" +
           (i == 4 ? "cn.com.mirelo.mech.view::Unregistered" : kAvailable) + "'/>";
  // The paid item must not become a tile: catalogue(7) holds eight elements, and the tests expect
  // seven tiles.
  xml += "<paid id='99' sortId='1' definitionName='other'/></menu></root>";
  auto doc = std::make_shared<pugi::xml_document>();
  EXPECT_TRUE(doc->load_string(xml.c_str()));
  return doc;
}

class ToolboxGridTest : public ToolboxFixture {
 protected:
  void SetUp() override {
    ToolboxFixture::SetUp();
    grid = EquipmentToolNavigationBasic::create(EquipmentToolView::GRID_WIDTH, 500);
    grid->setDragLayer(top);
    grid->setCatalogue(catalogue(7));
    grid->setX(gx);
    grid->setY(gy);
    under->addChild(grid);
    // Lays the grid out at once, so the tests can read tile positions without running a frame.
    grid->validate();
  }
  // The stage point of a grid point.
  double sx(double x) const { return gx + x; }
  // Only the grid's place is added, not its scroll: sy(100) is 332. A test that has scrolled must
  // subtract the scroll position itself.
  double sy(double y) const { return gy + y; }
  std::string sortIdAt(std::size_t i) const {
    return grid->equipmentIconVector()[i]->dataObject()["sortId"].toString();
  }
  const double gx = 1581, gy = 232;
  std::shared_ptr<EquipmentToolNavigationBasic> grid;
};

}  // namespace

TEST_F(ToolboxGridTest, TilesComeSortedBySortIdAsNumbersTwoARow) {
  // An assertion, since the indices used below would run past a shorter vector.
  ASSERT_EQ(grid->equipmentIconVector().size(), 7u);
  ASSERT_EQ(grid->equipmentXMLDataArray().size(), 7u);
  std::vector<std::string> order;
  for (std::size_t i = 0; i < 7; ++i) order.push_back(sortIdAt(i));
  // Compared as text, "10" would stand between "1" and "2"; as a number it comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"0.8", "0.9", "1", "2", "3", "4", "10"}));
  // Index 3 is the second tile of the second row. Tiles repeat every 226 units after a margin of
  // 20, so both coordinates are 20 + 226 = 246.
  auto& third = grid->equipmentIconVector()[3];
  EXPECT_EQ(third->x(), 246);
  EXPECT_EQ(third->y(), 246);
  EXPECT_EQ(third->definitionName(), kAvailable);
  // Four rows with margins of 20: content 4 × 226 + 20 high.
  EXPECT_EQ(grid->maxVerticalScrollPosition(), 4 * 226 + 20 - 500);
  // Rebuilding keeps one tile per item.
  grid->loginView();
  EXPECT_EQ(grid->equipmentIconVector().size(), 7u);
}

TEST_F(ToolboxGridTest, HitTestLeavesGapsAndRightAndBottomEdgesOut) {
  // Points are in content coordinates. Each tile covers 206 units and leaves a gap of 20, with its
  // left and top edges included and the other two excluded: the first column is 20 up to 226, the
  // second 246 up to 452. At 246, 700 an eighth tile would lie, but there are seven.
  struct Case {
    double x, y;
    int tile;  // -1: nothing
  } cases[] = {
      {20, 20, 0},    {19.9, 100, -1}, {225.9, 225.9, 0}, {226, 100, -1}, {100, 226, -1}, {246, 20, 1},
      {451.9, 30, 1}, {452, 30, -1},   {246, 246, 3},     {30, 472, 4},   {-1, 30, -1},   {30, -1, -1},
      {700, 30, -1},  {246, 698, -1},  {30, 700, 6},      {246, 700, -1}, {30, 1000, -1},
  };
  for (const auto& c : cases) {
    auto tile = grid->hitTestEquipmentIcon({c.x, c.y});
    // Stays -1 when the hit test returns null, which is how the cases write "nothing".
    int index = -1;
    for (std::size_t i = 0; i < grid->equipmentIconVector().size(); ++i)
      if (grid->equipmentIconVector()[i] == tile) index = int(i);
    EXPECT_EQ(index, c.tile) << c.x << "," << c.y;
  }
}

TEST_F(ToolboxGridTest, TapAddsAtTheStageCentreAndScrollingEntersTheHitTest) {
  down(sx(100), sy(100));
  up();
  ASSERT_EQ(recorder->bodies.size(), 1u);
  const auto& body = recorder->bodies[0];
  EXPECT_EQ(body["definitionName"].toString(), kAvailable);
  // Half of the stage width of 2048: a tap places the item at the centre and not under the finger.
  EXPECT_EQ(body["footholdGlobalPoint"]["x"].toNumber(), 1024);
  EXPECT_EQ(body["footholdGlobalPoint"]["y"].toNumber(), AppStr::H() / 2.0);
  // A tap is told from a drag-out by the distance of -1 and by the absent dragPivotP.
  EXPECT_EQ(body["dragDistance"].toNumber(), -1);
  EXPECT_TRUE(body["isCreateNew"].toBool());
  EXPECT_FALSE(body.has("dragPivotP"));

  // Scrolled by one row, the finger at the first row's place touches the third tile.
  grid->setVerticalScrollPosition(226);
  // The hit test does not add the scroll; the caller does. 100 + 226 = 326 lies in the second row,
  // which runs from 246 up to 452, so the tile is at index 2.
  EXPECT_EQ(grid->hitTestEquipmentIcon({100, 100 + grid->verticalScrollPosition()}),
            grid->equipmentIconVector()[2]);
}

TEST_F(ToolboxGridTest, AStartInAGapAddsNothingWhateverFollows) {
  down(sx(10), sy(100));  // the left margin
  up();
  down(sx(236), sy(100));  // between the columns
  // 60 units straight left would be enough for a drag-out, and the finger ends over the first
  // tile. Nothing starts, because the tile is settled where the finger goes down.
  move(sx(236) - 60, sy(100));
  up();
  EXPECT_TRUE(recorder->bodies.empty());
}

TEST_F(ToolboxGridTest, DragOutNeedsFifteenUnitsHeadingLeft) {
  // 14 units: neither a drag-out nor a tap.
  down(sx(100), sy(100));
  // One unit short of a drag-out, yet already too far for a tap, so the release does nothing.
  move(sx(100) - 14, sy(100));
  EXPECT_FALSE(grid->dragging());
  up();
  EXPECT_TRUE(recorder->bodies.empty());

  // 15 units straight left: the picture follows the finger, and the drop adds.
  advanceMs(2000);
  down(sx(100), sy(100));
  auto& tile = grid->equipmentIconVector()[0];
  move(sx(100) - 15, sy(100));
  // Exactly 15 units are enough: the limit is inclusive.
  ASSERT_TRUE(grid->dragging());
  // The picture moves to the layer given by setDragLayer, above the toolbox.
  EXPECT_EQ(tile->dragIcon()->parent(), top.get());
  move(1000, 700);
  EXPECT_EQ(tile->dragIcon()->x(), 1000);
  EXPECT_EQ(tile->dragIcon()->y(), 700);
  const double scroll = grid->verticalScrollPosition();
  up();
  EXPECT_EQ(tile->dragIcon()->parent(), nullptr);
  // Once the drag-out has begun, the long vertical travel to 700 must not scroll the grid.
  EXPECT_EQ(grid->verticalScrollPosition(), scroll);
  ASSERT_EQ(recorder->bodies.size(), 1u);
  const auto& body = recorder->bodies[0];
  EXPECT_EQ(body["footholdGlobalPoint"]["x"].toNumber(), 1000);
  EXPECT_EQ(body["footholdGlobalPoint"]["y"].toNumber(), 700);
  EXPECT_GT(body["dragDistance"].toNumber(), 15);
  EXPECT_TRUE(body["isCreateNew"].toBool());
  // The grab point in the picture's own coordinates.
  auto grab = tile->icon()->globalToLocal({sx(100), sy(100)});
  // The pivot is where the finger went down, not where it passed the limit or let go.
  EXPECT_NEAR(body["dragPivotP"]["x"].toNumber(), grab.x, 1e-9);
  EXPECT_NEAR(body["dragPivotP"]["y"].toNumber(), grab.y, 1e-9);
}

TEST_F(ToolboxGridTest, TheLastStepDecidesWithin45DegreesOfLeft) {
  struct Case {
    double degrees;
    bool drags;
  } cases[] = {{180, true}, {140, true}, {-140, true}, {130, false}, {-130, false}, {90, false}, {0, false}};
  // Each step is 20 units long, over the limit of 15, so the angle alone decides. Stage y grows
  // downwards: 140 heads down and left, 40° off straight left, and drags; 130 is 50° off and does
  // not.
  for (const auto& c : cases) {
    const double r = c.degrees * 3.14159265358979323846 / 180;
    down(sx(100), sy(100));
    move(sx(100) + 20 * std::cos(r), sy(100) + 20 * std::sin(r));
    EXPECT_EQ(grid->dragging(), c.drags) << c.degrees;
    // Must also end the drag, or the case of 130 after that of -140 would still read as dragging.
    up();
  }
}

TEST_F(ToolboxGridTest, AVerticalMoveForbidsTheDragOutForTheWholeTouch) {
  down(sx(100), sy(300));
  // 16 units pass the limit in a direction that is not left, and that settles the whole touch.
  move(sx(100), sy(300) + 16);  // straight down: scrolls
  EXPECT_FALSE(grid->dragging());
  move(sx(100) - 60, sy(300) + 16);  // later straight left: still no drag-out
  move(sx(100) - 200, sy(300) + 16);
  EXPECT_FALSE(grid->dragging());
  up();
  EXPECT_TRUE(recorder->bodies.empty());
}

TEST_F(ToolboxGridTest, ADropOnTheToolboxAddsNothing) {
  down(sx(100), sy(100));
  move(sx(100) - 20, sy(100));
  // The drag-out has really begun, so the empty recorder below is due to the place of the drop.
  ASSERT_TRUE(grid->dragging());
  move(AppStr::W - EquipmentToolView::WIDTH, 500);  // exactly the toolbox's edge
  auto& tile = grid->equipmentIconVector()[0];
  up();
  // The picture is taken off the layer even when the drop adds nothing.
  EXPECT_EQ(tile->dragIcon()->parent(), nullptr);
  EXPECT_TRUE(recorder->bodies.empty());
}

TEST_F(ToolboxGridTest, TapsInCategoryFiveAreRefusedForOneSecond) {
  auto tap = [this] {
    down(sx(100), sy(100));
    up();
  };
  tap();
  advanceMs(500);
  tap();
  EXPECT_EQ(recorder->bodies.size(), 1u);
  advanceMs(600);  // 1100 ms after the accepted tap
  // The refused tap at 500 ms does not start the second anew: this one comes only 600 ms after it
  // and is still accepted.
  tap();
  EXPECT_EQ(recorder->bodies.size(), 2u);

  // Another grid keeps its own debounce.
  auto other = EquipmentToolNavigationBasic::create(EquipmentToolView::GRID_WIDTH, 500);
  other->setCatalogue(catalogue(2));
  other->setX(gx - 600);
  other->setY(gy);
  under->addChild(other);
  // No time has passed since the first grid's accepted tap, so a debounce shared between grids
  // would refuse this one.
  down(gx - 600 + 100, sy(100));
  up();
  EXPECT_EQ(recorder->bodies.size(), 3u);
}

TEST_F(ToolboxGridTest, TapsInOtherCategoriesAreNeverRefused) {
  auto path = std::filesystem::path(::testing::TempDir()) / "toolbox_version.xml";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // readFrom opens it.
  std::ofstream(path) << "<root><cateid>1</cateid></root>";
  VersionData::getInstance().readFrom(path.string());
  ASSERT_EQ(VersionData::getInstance().cateid(), "1");
  // Two taps 500 ms apart, a spacing at which category 5 refuses the second.
  for (int i = 0; i < 2; ++i) {
    down(sx(100), sy(100));
    up();
    advanceMs(500);
  }
  EXPECT_EQ(recorder->bodies.size(), 2u);
  // A debounce of one second would still be pending 500 ms after the last tap; an empty queue
  // shows that none was started.
  EXPECT_EQ(timers->size(), 0u);
}

TEST_F(ToolboxGridTest, AnItemTheRegistryCannotMakeIsFadedAndAddsNothing) {
  // sortId "10" (item 4) is the last tile.
  auto& tile = grid->equipmentIconVector()[6];
  ASSERT_FALSE(tile->available());
  EXPECT_LT(tile->icon()->alpha(), 1);
  grid->setVerticalScrollPosition(grid->maxVerticalScrollPosition());
  // The last row starts at 3 × 226 + 20 = 698 in the content. With the grid scrolled by 424, the
  // finger goes to 678 + 100 - 424 = 354, which is 778 in the content and inside the tile.
  const double y = 3 * 226 + 100 - grid->verticalScrollPosition();
  down(sx(100), sy(y));
  up();
  EXPECT_TRUE(recorder->bodies.empty());
  // A drag-out of it drops nothing either.
  down(sx(100), sy(y));
  move(sx(100) - 30, sy(y));
  // Well left of the toolbox, where the drop of an available item would add it.
  move(800, 600);
  up();
  EXPECT_TRUE(recorder->bodies.empty());
}

TEST_F(ToolboxGridTest, TilesShowTheNameOfTheLanguage) {
  auto& tile = grid->equipmentIconVector()[0];  // item 1, sortId 0.8
  EXPECT_EQ(tile->nameLabel()->text(), "名1");
  EXPECT_EQ(tile->nameLabel()->fontSize(), 25);
  EXPECT_EQ(tile->icon()->width(), 0);  // a picture the atlas lacks: an empty image
  Locale::setTYPE(Locale::EN_US);
  // Made from the same record after the switch, so the other name and the smaller font come from
  // the language alone.
  auto english = EquipmentIcon::create(tile->dataObject());
  EXPECT_EQ(english->nameLabel()->text(), "  E1");  // leading blanks shown
  EXPECT_EQ(english->nameLabel()->fontSize(), 20);
}

TEST_F(ToolboxGridTest, EveryTileNameOfTheCatalogueFitsItsTile) {
  pugi::xml_document doc;
  // load_string needs text that ends in a null character, which the std::string copy provides; it
  // lives until the call has returned.
  ASSERT_TRUE(doc.load_string(std::string(BuiltInCatalogue::text()).c_str()));
  for (const char* lang : {Locale::ZH_CN, Locale::EN_US}) {
    Locale::setTYPE(lang);
    // Goes over the paid and assist items as well, not only the free ones that the grid in these
    // tests shows.
    for (auto node : doc.child("root").child("menu").children()) {
      platform::core::Value xml = platform::core::Value::object();
      for (auto a : node.attributes()) xml[a.name()] = std::string(a.value());
      platform::core::Value record = platform::core::Value::object();
      // The attributes go one level down, under "xml", the shape of record that the tile is made
      // from here.
      record["xml"] = xml;
      auto tile = EquipmentIcon::create(record);
      const auto& label = tile->nameLabel();
      // Only names the item in a failure message; what is checked is the box of the label.
      const std::string name = node.attribute(Locale::TYPE() == Locale::EN_US ? "ename" : "name").value();
      EXPECT_GE(label->x(), 0) << lang << " " << name;
      EXPECT_LE(label->x() + label->width(), EquipmentIcon::W_H) << lang << " " << name;
      EXPECT_GE(label->y(), EquipmentIcon::W_H / 2) << lang << " " << name << ": below the picture";
      // Together with the checks above, this keeps the label inside the lower half of the tile.
      EXPECT_LE(label->y() + label->height(), EquipmentIcon::W_H) << lang << " " << name;
    }
  }
}
