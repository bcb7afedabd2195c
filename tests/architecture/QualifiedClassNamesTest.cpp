// Saved class names. A qualified class name ("cn.com.mirelo.mech.view.vernier::VernierCaliper")
// is the name a class was first saved under: saved experiments, the undo
// history, the catalogue and the class registry carry it, so it never
// changes, whichever folder the class's source lives in. These tests hold
// every such name to saved-class-names.txt beside this file:
// - every name the class registry holds (physics::registerCreatableClasses()
//   and the registrations the program makes by itself, every role) is
//   registered once, and a class made by it reports that same name;
// - every registered apparatus, made by name off the stage and wrapped in a
//   shell, is written by the bench's snapshot writer under that name (the
//   few that need the stage to be written are listed with the reason);
// - the list holds exactly the names that the registry, the catalogue, the
//   saved experiments under tests/fixtures/, the record classes and those
//   written records use, and every name the catalogue or a fixture uses is
//   registered (a fixture's record class: one the record classes write);
// - each kClassName literal of src/ is declared in one header only.
// Renaming a saved string fails here; moving a file does not.
//
// A class truly added: register it as usual, then add each name the failure
// lists to saved-class-names.txt, one name a line, in byte order
// (`LC_ALL=C sort`). A name that leaves the list is a name old files can no
// longer open: keep the class registered under it instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClassTable.h"
#include "experimentalApparatus/EABase.h"
#include "interfaces/ICustomPopup.h"
#include "interfaces/IEABase.h"
#include "interfaces/IExtraData.h"
#include "mech/apparatus/rubberBand/RubberBand.h"
#include "mech/base/MechBaseClasses.h"
#include "mech/base/MechanicsBase.h"
#include "mech/model/MechWorldObj.h"
#include "mech/model/ThrusterVO.h"
#include "mech/popup/IMehanicsPop.h"
#include "physics/base/BaseSprite.h"
#include "physics/command/equipment/ElecEquipmentToolTabBarChange.h"
#include "physics/data/ExperimentData.h"
#include "physics/data/UserData.h"
#include "physics/interfaces/IPropertySet.h"
#include "physics/logging/ILog.h"
#include "physics/logging/Printer.h"
#include "physics/model/catalogue/EquipmentCatalogue.h"
#include "physics/utils/ClassRegister.h"
#include "physics/utils/SkinConfig.h"
#include "physics/view/equipment/BodyView.h"
#include "physics/view/equipment/EquipmentShell.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Context.h"
#include "platform/display/Sprite.h"
#include "platform/mvc/Command.h"
#include "skin/BaseMechanicsUiSkin.h"

namespace {

namespace fs = std::filesystem;
using physics::ClassRegister;
using physics::ClassRole;
using platform::core::Value;
using Names = std::set<std::string>;

fs::path sourceDir() {
  const char* dir = std::getenv("LABBENCH_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Log lines, kept to find the registry's refusals.
class KeptLog : public physics::ILog {
 public:
  std::vector<std::string> lines;
  void print(const std::vector<std::string>& parts) override {
    lines.push_back(physics::Printer::join(parts));
  }
  void errorPrint(const std::vector<std::string>& parts) override { print(parts); }
  void clear() override { lines.clear(); }
};

// Every registration the program makes: the class table, and the skin
// classes and the toolbox tab command, which register themselves on first use.
void registerEverything() {
  physics::registerCreatableClasses();
  physics::SkinConfig::registerSkinClasses();
  physics::ElecEquipmentToolTabBarChange::registerClass();
}

// The names a record carries, at any depth: every `classType`, and the
// class alias of every typed object (registered with the AMF3 codec or not),
// which also go to `aliases` when given.
void collectNames(const Value& value, Names& out, Names* aliases = nullptr) {
  if (value.isObject()) {
    const auto& object = value.asObject();
    for (const std::string* alias : {&object.alias, &object.unregisteredAlias}) {
      if (alias->empty()) continue;
      out.insert(*alias);
      if (aliases) aliases->insert(*alias);
    }
    for (const auto& [key, member] : object.members) {
      if (key == "classType" && member.isString()) out.insert(member.asString());
      collectNames(member, out, aliases);
    }
  } else if (value.isArray()) {
    for (const auto& item : value.asArray().dense) collectNames(item, out, aliases);
    for (const auto& [key, item] : value.asArray().associative) collectNames(item, out, aliases);
  }
}

// The `classType` of each snapshot record (top level only) in a saved experiment.
void collectRecordClasses(const Value& snapshot, Names& out) {
  if (!snapshot.isArray()) return;
  for (const auto& record : snapshot.asArray().dense)
    if (record.isObject() && record["classType"].isString()) out.insert(record["classType"].asString());
}

// Every definitionName of a catalogue.
void collectDefinitions(const pugi::xml_node& node, Names& out) {
  if (auto a = node.attribute("definitionName"); a && *a.value()) out.insert(a.value());
  for (auto child : node.children()) collectDefinitions(child, out);
}

Names catalogueNames() {
  Names names;
  collectDefinitions(*physics::EquipmentCatalogue::builtIn(), names);
  // A toolBox.xml in the application folder's sources replaces the built-in catalogue.
  const fs::path toolBox = sourceDir() / "app" / physics::EquipmentCatalogue::kFileName;
  if (fs::exists(toolBox)) {
    const std::string bytes = readFile(toolBox);
    auto doc =
        physics::EquipmentCatalogue::fromToolBoxBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(doc) << toolBox << " does not read";
    if (doc) collectDefinitions(*doc, names);
  }
  return names;
}

// The names in every saved experiment under tests/fixtures/, decoded by the
// program's AMF3 reader and experiment record.
struct FixtureNames {
  Names all;       // every name, at any depth
  Names aliases;   // the class names of typed objects, at any depth
  Names snapshot;  // the classes of the bench's records: the snapshot, the undo history and its base
  int files = 0;
};

FixtureNames fixtureNames() {
  FixtureNames found;
  const fs::path root = sourceDir() / "tests" / "fixtures";
  const platform::core::Amf3ClassRegistry none;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".noteVO") continue;
    // Hostile files name classes that do not exist on purpose: the reader
    // must leave those records out, so they are no saved names.
    const fs::path rel = entry.path().lexically_relative(root);
    if (std::find(rel.begin(), rel.end(), fs::path("hostile")) != rel.end()) continue;
    SCOPED_TRACE(entry.path().string());
    const std::string bytes = readFile(entry.path());
    platform::core::Amf3Reader reader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                      none);
    Value file;
    if (!reader.readValue(file)) {
      ADD_FAILURE() << "does not decode: " << reader.error();
      continue;
    }
    ++found.files;
    collectNames(file, found.all, &found.aliases);
    // Read again as a typed record to reach its snapshot and history.
    platform::core::Amf3ClassRegistry typed;
    typed.registerClassAlias(physics::ExperimentData::kClassName);
    platform::core::Amf3Reader again(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                     typed);
    Value record;
    auto data = again.readValue(record) ? physics::ExperimentData::fromValue(record) : std::nullopt;
    if (!data) {
      ADD_FAILURE() << "not a saved experiment";
      continue;
    }
    collectRecordClasses(data->equipmentShellDataArray, found.snapshot);
    for (const auto& s : data->undoArray) collectRecordClasses(s, found.snapshot);
    for (const auto& s : data->restoreArray) collectRecordClasses(s, found.snapshot);
    collectRecordClasses(data->undoArrayShift, found.snapshot);
  }
  return found;
}

// The records the record classes write themselves (files, the user store,
// thrusters inside an apparatus record).
Names recordClassNames() {
  Names names;
  collectNames(physics::ExperimentData().toValue(), names);
  collectNames(physics::UserData().toValue(), names);
  collectNames(mech::ThrusterVO().toValue(), names);
  return names;
}

Names listedNames(std::vector<std::string>* inOrder = nullptr) {
  std::ifstream in(sourceDir() / "tests" / "architecture" / "saved-class-names.txt");
  Names names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    names.insert(line);
    if (inOrder) inOrder->push_back(line);
  }
  return names;
}

std::string missing(const Names& names, const Names& in) {
  std::string out;
  for (const auto& n : names)
    if (!in.count(n)) out += "\n  " + n;
  return out;
}

class QualifiedClassNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sourceDir().empty()) << "LABBENCH_SOURCE_DIR";
    platform::core::Context::current().reset();
    log_ = std::make_shared<KeptLog>();
    physics::Printer::setLogger(log_);
  }
  void TearDown() override {
    physics::Printer::setLogger(nullptr);
    platform::core::Context::current().reset();
  }
  std::shared_ptr<KeptLog> log_;
};

// What a new instance of the class registered as `name` in `role` says of
// itself: `made` false when none can be made; `reported` the qualified name
// it reports, empty for a class that reports none (most panels and rows).
struct Made {
  bool made = false;
  std::string reported;
};

Made make(ClassRole role, const std::string& name) {
  auto& reg = ClassRegister::getInstance();
  auto named = [](auto object) {
    Made m{static_cast<bool>(object), ""};
    if (auto* n = dynamic_cast<const interfaces::IEABase*>(object.get()))
      m.reported = n->qualifiedClassName();
    else if (auto* n = dynamic_cast<const physics::BaseSprite*>(object.get()))
      m.reported = n->qualifiedClassName();
    else if (auto* n = dynamic_cast<const skin::BaseMechanicsUiSkin*>(object.get()))
      m.reported = n->qualifiedClassName();
    return m;
  };
  switch (role) {
    case ClassRole::Apparatus:
      return named(reg.create<experimentalApparatus::EABase>(role, name));
    case ClassRole::PropertyPanel:
      return named(reg.create<physics::IPropertySet>(role, name));
    case ClassRole::PopupRow:
      return named(reg.create<mech::IMehanicsPop>(role, name));
    case ClassRole::Menu:
      return named(reg.create<interfaces::ICustomPopup>(role, name));
    case ClassRole::Skin:
      return named(reg.create<skin::BaseMechanicsUiSkin>(role, name));
    case ClassRole::SceneDataProvider: {
      // Reports its name in the record it writes.
      auto provider = reg.create<interfaces::IExtraData>(role, name);
      return {static_cast<bool>(provider), provider ? provider->getData()["classType"].toString() : ""};
    }
    case ClassRole::Command:
      return {static_cast<bool>(reg.create<platform::mvc::Command>(role, name)), ""};
    case ClassRole::Core:
      return {static_cast<bool>(reg.create<void>(role, name)), ""};
  }
  return {};
}

TEST_F(QualifiedClassNamesTest, EveryRegisteredNameIsTakenOnceAndMakesItsOwnClass) {
  registerEverything();
  // The registry refuses a name taken in another role, and says so.
  for (const auto& line : log_->lines)
    EXPECT_TRUE(line.find("name already taken") == std::string::npos) << line;
  const auto all = ClassRegister::getInstance().all();
  ASSERT_GT(all.size(), 100u);
  std::size_t reporting = 0;
  for (const auto& [name, role] : all) {
    SCOPED_TRACE(std::string(physics::roleName(role)) + " " + name);
    const Made m = make(role, name);
    EXPECT_TRUE(m.made);
    // Apparatus, menus, skins and scene records always know their name.
    const bool mustReport = role == ClassRole::Apparatus || role == ClassRole::Menu ||
                            role == ClassRole::Skin || role == ClassRole::SceneDataProvider;
    if (m.reported.empty() && !mustReport) continue;
    EXPECT_EQ(m.reported, name);
    ++reporting;
  }
  EXPECT_GT(reporting, 100u);
}

// Apparatus whose record cannot be written off the stage, and why; their
// own tests write them on a bench.
const std::map<std::string, std::string>& writtenOnTheStageOnly() {
  static const std::map<std::string, std::string> table = {
      {mech::RubberBand::kClassName, "its end hooks are made when it reaches the stage"},
  };
  return table;
}

// Every registered apparatus, made by name, wrapped in a shell as the bench
// wraps it and written by the bench's snapshot writer. Off the stage an
// apparatus writes the records of the parts it makes at once; parts made on
// the stage are left to the apparatus's own tests.
struct Written {
  std::map<std::string, std::string> classType;  // registered name -> the record's classType
  Names all;                                     // every name the records carry
};

Written writeEveryApparatus() {
  Written out;
  auto& reg = ClassRegister::getInstance();
  for (const auto& name : reg.names(ClassRole::Apparatus)) {
    if (writtenOnTheStageOnly().count(name)) continue;
    auto item = reg.create<experimentalApparatus::EABase>(ClassRole::Apparatus, name);
    if (!item) continue;  // EveryRegisteredNameIsTakenOnceAndMakesItsOwnClass reports it
    auto shell = physics::EquipmentShell::create();
    shell->setComponent(item);
    auto bench = platform::display::Sprite::create();
    bench->addChild(shell);
    const Value records = physics::BodyView::snapshotOf(*bench);
    collectNames(records, out.all);
    out.classType[name] =
        records.size() > 0 && shell->getAllowSaveData() ? records[0]["classType"].toString() : "";
  }
  // The records a scene adds after its apparatus (the world's).
  for (const auto& name : reg.names(ClassRole::SceneDataProvider))
    if (auto provider = reg.create<interfaces::IExtraData>(ClassRole::SceneDataProvider, name))
      collectNames(provider->getData(), out.all);
  return out;
}

TEST_F(QualifiedClassNamesTest, AnApparatusRecordIsWrittenUnderItsRegisteredName) {
  registerEverything();
  auto& reg = ClassRegister::getInstance();
  for (const auto& [name, why] : writtenOnTheStageOnly())
    EXPECT_TRUE(reg.has(ClassRole::Apparatus, name))
        << name << " is left out here as " << why << ", yet is not registered";
  const Written written = writeEveryApparatus();
  EXPECT_EQ(written.classType.size() + writtenOnTheStageOnly().size(),
            reg.names(ClassRole::Apparatus).size());
  for (const auto& [name, classType] : written.classType) EXPECT_EQ(classType, name);
  EXPECT_TRUE(written.all.count(mech::MechWorldObj::kClassName));
}

// Each kClassName literal of src/, with the headers that declare it.
std::map<std::string, std::vector<std::string>> classNameLiterals() {
  std::map<std::string, std::vector<std::string>> found;
  const fs::path src = sourceDir() / "src";
  const std::regex decl(R"(kClassName\s*=\s*\"([^\"]+)\")");
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (e.path().extension() != ".h") continue;
    const std::string s = readFile(e.path());
    for (std::sregex_iterator it(s.begin(), s.end(), decl), end; it != end; ++it)
      found[(*it)[1]].push_back(fs::relative(e.path(), src).generic_string());
  }
  return found;
}

TEST_F(QualifiedClassNamesTest, EachClassNameLiteralIsDeclaredOnce) {
  const auto literals = classNameLiterals();
  ASSERT_GT(literals.size(), 100u);
  for (const auto& [name, headers] : literals) {
    std::string where;
    for (const auto& h : headers) where += " " + h;
    EXPECT_EQ(headers.size(), 1u) << name << " is declared in" << where;
  }
  EXPECT_TRUE(literals.count(mech::MechanicsBase::kClassName));
}

TEST_F(QualifiedClassNamesTest, TheListHoldsEverySavedNameAndEveryUsedNameIsRegistered) {
  registerEverything();
  auto& reg = ClassRegister::getInstance();
  Names registered;
  for (const auto& [name, role] : reg.all()) registered.insert(name);
  const Names catalogue = catalogueNames();
  const FixtureNames fixtures = fixtureNames();
  const Names records = recordClassNames();
  const Written written = writeEveryApparatus();
  ASSERT_GT(catalogue.size(), 40u);
  ASSERT_GE(fixtures.files, 2);

  std::vector<std::string> inOrder;
  const Names listed = listedNames(&inOrder);
  ASSERT_FALSE(listed.empty()) << "saved-class-names.txt is missing";
  EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end())) << "saved-class-names.txt is not in byte order";
  EXPECT_EQ(inOrder.size(), listed.size()) << "saved-class-names.txt names a class twice";

  // Every name in use is in the list: a renamed saved string fails here.
  EXPECT_EQ(missing(registered, listed), "") << "registered, not in saved-class-names.txt:";
  EXPECT_EQ(missing(catalogue, listed), "") << "in the catalogue, not in saved-class-names.txt:";
  EXPECT_EQ(missing(fixtures.all, listed), "") << "in a saved experiment, not in saved-class-names.txt:";
  EXPECT_EQ(missing(records, listed), "") << "written by a record class, not in saved-class-names.txt:";
  EXPECT_EQ(missing(written.all, listed), "") << "in an apparatus record, not in saved-class-names.txt:";
  // And the list holds no name that nothing uses: the name a class left is
  // one old files can no longer open.
  Names used = registered;
  for (const Names* more : {&catalogue, &fixtures.all, &records, &written.all})
    used.insert(more->begin(), more->end());
  EXPECT_EQ(missing(listed, used), "") << "in saved-class-names.txt, used by nothing:";

  // What the catalogue and the saved experiments name can be made again.
  Names apparatusOrScene;
  for (const auto& [name, role] : reg.all())
    if (role == ClassRole::Apparatus || role == ClassRole::SceneDataProvider) apparatusOrScene.insert(name);
  const auto apparatusNames = reg.names(ClassRole::Apparatus);
  const Names apparatus(apparatusNames.begin(), apparatusNames.end());
  EXPECT_EQ(missing(catalogue, apparatus), "") << "in the catalogue, not a registered apparatus:";
  EXPECT_EQ(missing(fixtures.snapshot, apparatusOrScene), "")
      << "a record of a saved experiment nothing makes:";
  Names writtenAliases = records;
  writtenAliases.insert(written.all.begin(), written.all.end());
  EXPECT_EQ(missing(fixtures.aliases, writtenAliases), "")
      << "a class of a saved experiment no record class writes:";
  EXPECT_TRUE(fixtures.snapshot.count("cn.com.mirelo.mech.view::Box"));
}

TEST_F(QualifiedClassNamesTest, ApparatusBasesAreMadeByName) {
  mech::MechBaseClasses::registerAll();
  mech::MechBaseClasses::registerAll();
  auto& reg = ClassRegister::getInstance();
  auto item =
      reg.create<experimentalApparatus::EABase>(ClassRole::Apparatus, mech::MechanicsBase::kClassName);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->qualifiedClassName(), mech::MechanicsBase::kClassName);
  EXPECT_TRUE(std::dynamic_pointer_cast<mech::MechanicsBase>(item));
  EXPECT_FALSE(reg.create<experimentalApparatus::EABase>(ClassRole::Skin, mech::MechanicsBase::kClassName));
}

}  // namespace
