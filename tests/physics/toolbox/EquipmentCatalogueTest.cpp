// The equipment catalogue: the built-in one, the toolBox.xml chain (zlib of
// an AMF3 object whose `data` is the Base64 of the XML) and its failures,
// and the independence of the copies handed out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "physics/ShellFixture.h"
#include "physics/model/PhysicsDataProxy.h"
#include "physics/model/catalogue/EquipmentCatalogue.h"
#include "platform/core/Base64.h"
#include "platform/core/ByteArray.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"

using namespace physics;
using platform::core::ByteArray;
using platform::core::Value;

namespace {

// One item, with two details that a careless reader would lose: the two leading blanks of `ename`
// and the unknown attribute `extra`. Its class name lies outside the package of the built-in
// items, so a test can tell which catalogue was served.
constexpr const char* kSmallCatalogue =
    R"(<root><menu name="测试" ename="Test"><free id="7" sortId="1" name="甲" ename="  A" icon="a" )"
    R"(definitionName="x.y::A" intro="i" eintro="e" extra="kept"/></menu></root>)";

// A toolBox.xml made with the format's own steps, from the outside in.
std::vector<std::uint8_t> toolBoxBytes(const Value& object) {
  // The object is written first and the whole stream compressed afterwards, so a reader has to
  // inflate before it can decode. Any value may be passed, which lets the failure cases break the
  // chain at a chosen later step.
  ByteArray stream;
  EXPECT_TRUE(stream.writeObject(object));
  stream.compress();
  return stream.bytes();
}
// The text is not checked here, so malformed XML can be wrapped as well and gets as far as the XML
// parser.
Value dataObject(const std::string& xmlText) {
  Value o = Value::object();
  o["data"] = platform::core::base64::encode(xmlText);
  return o;
}

class EquipmentCatalogueTest : public ShellFixture {
 protected:
  // A private application folder holding only toolBox.xml with `bytes`.
  void useToolBox(const std::vector<std::uint8_t>& bytes) {
    // The folder carries the name of the running test, so two tests never share a toolBox.xml.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("toolbox_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run may have left under the same name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // folder is handed to the program.
    std::ofstream(dir / EquipmentCatalogue::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Has to happen before the first EXPERIMENT_XML() of the test, because the catalogue is loaded
    // only once.
    platform::runtime::AppFolders::instance().init(dir, ::testing::TempDir());
  }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(EquipmentCatalogueTest, BuiltInCatalogueServesWithoutAFileAndListsEveryGroup) {
  auto doc = PhysicsDataProxy::EXPERIMENT_XML();
  // A file that is absent is no error: the field appears for a file that cannot be read, as the
  // plain text test shows.
  EXPECT_FALSE(EquipmentCatalogue::errorField());
  auto menu = doc->child("root").child("menu");
  ASSERT_TRUE(menu);
  EXPECT_FALSE(std::string(menu.attribute("name").value()).empty());
  EXPECT_FALSE(std::string(menu.attribute("ename").value()).empty());
  std::map<std::string, int> groups;
  std::set<std::string> classes;
  for (auto item : menu.children()) {
    ++groups[item.name()];
    for (const char* a : {"id", "sortId", "name", "ename", "icon", "definitionName", "intro", "eintro"})
      EXPECT_FALSE(std::string(item.attribute(a).value()).empty())
          << item.attribute("definitionName").value() << a;
    const std::string cls = item.attribute("definitionName").value();
    // insert() gives false for a class already in the set, so a duplicate is reported with its
    // name.
    EXPECT_TRUE(classes.insert(cls).second) << "listed twice: " << cls;
    // rfind from position 0 is a prefix test; the package name further inside the string would not
    // count.
    EXPECT_EQ(cls.rfind("cn.com.mirelo.mech.view", 0), 0u) << cls;
  }
  EXPECT_GT(groups["free"], 20);
  EXPECT_GT(groups["paid"], 10);
  EXPECT_GT(groups["assist"], 0);
  // operator[] adds a missing key, so the three lookups above already make the size at least 3.
  // What this catches is a fourth element name in the menu.
  EXPECT_EQ(groups.size(), 3u);
  EXPECT_TRUE(classes.count("cn.com.mirelo.mech.view.sprintTool::SpringTension"));
  EXPECT_TRUE(classes.count("cn.com.mirelo.mech.view.weight::WeightBox"));
}

TEST_F(EquipmentCatalogueTest, ToolBoxFileReplacesTheBuiltInCatalogue) {
  useToolBox(toolBoxBytes(dataObject(kSmallCatalogue)));
  auto doc = PhysicsDataProxy::EXPERIMENT_XML();
  EXPECT_FALSE(EquipmentCatalogue::errorField());
  auto item = doc->child("root").child("menu").child("free");
  EXPECT_STREQ(item.attribute("definitionName").value(), "x.y::A");
  EXPECT_STREQ(item.attribute("ename").value(), "  A");  // leading blanks are part of the value
  EXPECT_STREQ(item.attribute("extra").value(), "kept");
  // No sibling follows, so the file's catalogue is served alone and the built-in items are not
  // appended to it.
  EXPECT_FALSE(item.next_sibling());
}

TEST_F(EquipmentCatalogueTest, EveryBrokenStepOfTheChainReadsAsNothing) {
  Value noData = Value::object();
  noData["other"] = std::string("x");
  Value numberData = Value::object();
  numberData["data"] = 12;
  Value badBase64 = Value::object();
  badBase64["data"] = std::string("@@@not base64@@@");
  const std::string plain = kSmallCatalogue;
  ByteArray zlibOfText;
  // Leaves out writeObject, so these bytes inflate well and fail only at the AMF3 step.
  zlibOfText.writeUTFBytes(plain);
  zlibOfText.compress();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"plain XML text", std::vector<std::uint8_t>(plain.begin(), plain.end())},
      {"zlib of text, not AMF3", zlibOfText.bytes()},
      {"AMF3 string, not an object", toolBoxBytes(Value(plain))},
      {"object without data", toolBoxBytes(noData)},
      {"data not a text", toolBoxBytes(numberData)},
      {"bad Base64", toolBoxBytes(badBase64)},
      {"bad XML", toolBoxBytes(dataObject("<root><menu></root>"))},
      {"empty file", {}},
  };
  // The cases call the decoder directly, without a file or an error field, and run roughly from
  // the outermost layer of the chain to the innermost.
  for (const auto& c : cases) EXPECT_FALSE(EquipmentCatalogue::fromToolBoxBytes(c.bytes)) << c.what;
  // The counterpart with nothing broken: it proves that the helpers build a readable chain, so the
  // refusals above come from the one step each case spoils.
  EXPECT_TRUE(EquipmentCatalogue::fromToolBoxBytes(toolBoxBytes(dataObject(kSmallCatalogue))));
}

TEST_F(EquipmentCatalogueTest, PlainTextFileShowsTheErrorAndFallsBack) {
  const std::string plain = kSmallCatalogue;
  useToolBox(std::vector<std::uint8_t>(plain.begin(), plain.end()));
  auto doc = PhysicsDataProxy::EXPERIMENT_XML();
  // Asked for after the catalogue, since loading is what puts the field up.
  auto field = EquipmentCatalogue::errorField();
  ASSERT_TRUE(field);
  auto box = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(field);
  ASSERT_TRUE(box);
  std::shared_ptr<platform::display::TextField> text;
  // Only direct children are searched, and the last text field found would win.
  for (int i = 0; i < box->numChildren(); ++i)
    if (auto t = std::dynamic_pointer_cast<platform::display::TextField>(box->getChildAt(i))) text = t;
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "数据读取出错!");
  EXPECT_EQ(box->width(), 400);
  EXPECT_EQ(box->height(), 400);
  // The built-in catalogue, not the file's.
  EXPECT_GT(std::distance(doc->child("root").child("menu").children().begin(),
                          doc->child("root").child("menu").children().end()),
            20);
  // Loaded once: a second call neither reads again nor shows a second field.
  PhysicsDataProxy::EXPERIMENT_XML();
  EXPECT_EQ(EquipmentCatalogue::errorField(), field);
}

TEST_F(EquipmentCatalogueTest, CopiesAreIndependent) {
  auto first = PhysicsDataProxy::EXPERIMENT_XML();
  auto second = PhysicsDataProxy::EXPERIMENT_XML();
  // Different pointers alone do not rule out shared nodes; the edits below test that.
  ASSERT_NE(first, second);
  auto menu1 = first->child("root").child("menu");
  const auto count = [](const pugi::xml_document& d) {
    auto m = d.child("root").child("menu");
    return std::distance(m.children().begin(), m.children().end());
  };
  const auto before = count(*second);
  menu1.remove_child(menu1.first_child());
  // After the removal this is the former second item. With shared nodes it would now come first in
  // a fresh copy too, under the name "changed", which the last check would catch.
  menu1.first_child().attribute("name").set_value("changed");
  EXPECT_EQ(count(*first), before - 1);
  EXPECT_EQ(count(*second), before);
  // This copy is taken after the edits, so it also shows that the kept original was not touched.
  EXPECT_EQ(count(*PhysicsDataProxy::EXPERIMENT_XML()), before);
  EXPECT_STRNE(
      PhysicsDataProxy::EXPERIMENT_XML()->child("root").child("menu").first_child().attribute("name").value(),
      "changed");
}
