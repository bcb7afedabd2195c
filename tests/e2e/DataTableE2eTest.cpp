// The data table as a student uses it, in both languages: add it from the
// toolbox's notification, tap cells and type a column of t and one of x,
// slide the X and Y markers onto those columns, show the graph, tap it for
// the fit bar, choose the straight line and read the formula from the
// tree; then an undo back to the snapshot taken at the add gives an empty
// table with all its cells. A screenshot of each language goes to the
// test's folder (data_table_zh_CN.png, data_table_en_US.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/LabbenchProcess.h"

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

namespace {

constexpr const char* kForm = "cn.com.mirelo.mech.view.form::Form";

void walk(const Json& node, std::vector<Json>& out) {
  if (!node.is_object()) return;
  out.push_back(node);
  if (node.contains("children"))
    for (const auto& c : node["children"]) walk(c, out);
}
std::vector<Json> nodes(LabbenchProcess& lab) {
  std::vector<Json> all;
  walk(lab.command({{"cmd", "tree"}})["tree"], all);
  return all;
}
std::vector<Json> ofClass(const std::vector<Json>& all, const std::string& cls) {
  std::vector<Json> out;
  for (auto& n : all)
    if (n.value("class", "") == cls) out.push_back(n);
  return out;
}
const Json* withText(const std::vector<Json>& all, const std::string& text) {
  for (auto& n : all)
    if (n.value("text", Json()).is_string() && n["text"].get<std::string>() == text && n.value("visible", true))
      return &n;
  return nullptr;
}
std::pair<double, double> centre(const Json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>() + b[2].get<double>() / 2, b[1].get<double>() + b[3].get<double>() / 2};
}
const Json* formRecord(const Json& scene) {
  for (auto& r : scene)
    if (r.value("classType", "") == kForm) return &r;
  return nullptr;
}

struct Language {
  const char* lang;
  const char* show;  // the show-graph button
  const char* line;  // the fit bar's straight line
};

}  // namespace

class DataTableE2eTest : public ::testing::TestWithParam<Language> {};

TEST_P(DataTableE2eTest, TypedColumnsArePlottedAndFittedAndAnUndoGivesTheCellsBack) {
  const Language lang = GetParam();
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--set", std::string("lang=") + lang.lang}, &error)) << error;
  auto frames = [&](int n) { lab.command({{"cmd", "frames"}, {"n", n}}); };
  auto tap = [&](std::pair<double, double> p) {
    lab.command({{"cmd", "tap"}, {"x", p.first}, {"y", p.second}});
    frames(2);
  };
  frames(30);

  Json add = lab.command({{"cmd", "notify"},
                          {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                          {"body",
                           {{"definitionName", kForm},
                            {"footholdGlobalPoint", {{"x", 800}, {"y", 1000}}},
                            {"dragDistance", 40},
                            {"isCreateNew", true}}}});
  ASSERT_TRUE(add["ok"].get<bool>()) << add.dump();
  frames(2);
  const Json atAdd = lab.command({{"cmd", "scene"}})["scene"];
  const Json* added = formRecord(atAdd);
  ASSERT_TRUE(added) << atAdd.dump();
  ASSERT_EQ((*added)["dataarr"].size(), 20u) << "the snapshot at the add holds every cell";

  // t in column 2, x = 1 + 2t in column 3.
  auto cells = ofClass(nodes(lab), "FormLabel");
  ASSERT_EQ(cells.size(), 20u);
  const char* t[] = {"1", "2", "3", "4"};
  const char* x[] = {"3", "5", "7", "9"};
  for (int r = 1; r <= 4; ++r) {
    tap(centre(cells[std::size_t(r * 4 + 2)]));
    lab.command({{"cmd", "text"}, {"text", t[r - 1]}});
    tap(centre(cells[std::size_t(r * 4 + 3)]));
    lab.command({{"cmd", "text"}, {"text", x[r - 1]}});
  }
  frames(2);

  auto all = nodes(lab);
  const Json* show = withText(all, lang.show);
  ASSERT_TRUE(show) << "the show-graph button";
  tap(centre(*show));
  all = nodes(lab);
  auto markers = ofClass(all, "XYSelector");
  ASSERT_EQ(markers.size(), 2u);
  cells = ofClass(all, "FormLabel");
  // Y onto column 3, then X onto column 2.
  for (auto [marker, column] : {std::pair{1, 3}, std::pair{0, 2}}) {
    markers = ofClass(nodes(lab), "XYSelector");
    auto [mx, my] = centre(markers[std::size_t(marker)]);
    const double to = centre(cells[std::size_t(column)]).first;
    lab.command({{"cmd", "drag"}, {"points", {{mx, my}, {(mx + to) / 2, my}, {to, my}}}});
    frames(2);
  }

  all = nodes(lab);
  auto planes = ofClass(all, "FormPlane");
  ASSERT_EQ(planes.size(), 1u);
  const auto& pb = planes[0]["bounds"];
  // The graph opened where a hand reaches it: left of the open toolbox.
  const auto box = ofClass(all, "EquipmentToolView");
  ASSERT_FALSE(box.empty());
  EXPECT_LE(pb[0].get<double>() + pb[2].get<double>(), box[0]["bounds"][0].get<double>() + 1)
      << "the graph's right edge against the toolbox's left";
  // The plot's middle: the panel's origin is 30 in from its board's left and 45 up from its bottom.
  tap({pb[0].get<double>() + 30 + 170, pb[1].get<double>() + pb[3].get<double>() - 45 - 170});
  all = nodes(lab);
  const Json* line = withText(all, lang.line);
  ASSERT_TRUE(line) << "the fit bar";
  tap(centre(*line));

  EXPECT_TRUE(withText(nodes(lab), "y=1.000+2.000*x")) << "the fitted formula in the tree";

  // Dragged towards the toolbox, the graph stops where a hand still reaches it.
  {
    const double gx = pb[0].get<double>() + 30 + 170, gy = pb[1].get<double>() + pb[3].get<double>() - 45 - 170;
    lab.command({{"cmd", "drag"}, {"points", {{gx, gy}, {gx + 400, gy}, {gx + 900, gy}}}});
    frames(2);
    const auto after = ofClass(nodes(lab), "FormPlane");
    ASSERT_EQ(after.size(), 1u);
    const auto& ab = after[0]["bounds"];
    EXPECT_GT(ab[0].get<double>(), pb[0].get<double>()) << "it moved";
    EXPECT_LE(ab[0].get<double>() + ab[2].get<double>(), box[0]["bounds"][0].get<double>() + 1)
        << "after the drag, the graph's right edge against the toolbox's left";
  }
  const auto shot = std::filesystem::current_path() / (std::string("data_table_") + lang.lang + ".png");
  EXPECT_TRUE(lab.command({{"cmd", "screenshot"}, {"path", shot.string()}})["ok"].get<bool>());

  const Json scene = lab.command({{"cmd", "scene"}})["scene"];
  const Json* now = formRecord(scene);
  ASSERT_TRUE(now);
  EXPECT_EQ((*now)["xcol"], 2);
  EXPECT_EQ((*now)["ycol"], 3);
  EXPECT_EQ((*now)["fit"], 1);
  EXPECT_EQ((*now)["dataarr"][6]["text"], "1");
  EXPECT_EQ((*now)["dataarr"][19]["text"], "9");

  // Undo back to the add.
  Json undo = lab.command({{"cmd", "notify"}, {"name", "REDO_UNDO_DATE_UPDATE"}, {"body", atAdd}, {"type", "UNDO"}});
  ASSERT_TRUE(undo["ok"].get<bool>()) << undo.dump();
  frames(2);
  const Json undone = lab.command({{"cmd", "scene"}})["scene"];
  const Json* back = formRecord(undone);
  ASSERT_TRUE(back);
  ASSERT_EQ((*back)["dataarr"].size(), 20u);
  EXPECT_EQ((*back)["dataarr"][6]["text"], "");
  EXPECT_EQ(lab.stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DataTableE2eTest,
                         ::testing::Values(Language{"zh_CN", "显示图像", "直线"}, Language{"en_US", "Show graph", "Line"}),
                         [](const auto& info) { return std::string(info.param.lang); });
