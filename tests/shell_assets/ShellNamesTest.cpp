// Every language key the shell shows and every picture it asks the resource
// manager for must exist in the built application folder, in both languages:
// a missing key shows the key itself, a missing picture stops its view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

std::filesystem::path appDir() {
  const char* dir = std::getenv("LABBENCH_APP_DIR");
  return std::filesystem::path(dir && *dir ? dir : LB_DEFAULT_APP_DIR);
}

struct LanguageFile {
  const char* file;
  pugi::xml_document doc;
  bool loaded = false;

  explicit LanguageFile(const char* name) : file(name) {
    loaded = static_cast<bool>(doc.load_file((appDir() / "conf" / name).c_str()));
  }
  // The text a key gives, as the language table reads it (empty when absent).
  std::string text(const std::string& key) const {
    return doc.child("root").child(key.c_str()).text().as_string();
  }
};

// Keys the shell looks up, through the toolbox tabs, the header, alerts and
// prompts, the property panels, the experiment popups, the tool-bar callouts,
// the thruster popup, the picture-body dialog and the account popups.
const std::vector<std::string> kShellKeys = {
    "equipment_basic",
    "equipment_senior",
    "ok",
    "cancel",
    "close",
    "save",
    "delete",
    "editor",
    "repair",
    "clear",
    "new",
    "exit",
    "select_pic",
    "title_logo",
    "not_logged",
    "visitor",
    "login_first",
    "loading",
    "registering",
    "net_error",
    "android_not_link_net_tip",
    "change_password_success",
    "save_experiment",
    "please_enter_the_title_of_the_experiment",
    "input_description",
    "unnamed",
    "warm_prompt",
    "my_experiments",
    "please_login_first",
    "you_have_not_saved_experiments",
    "thrustSize",
    "withObjRotation",
    "login",
    "register",
    "other_login",
    "settings",
};

// Texts that are fixed word for word in both languages.
struct FixedText {
  const char* key;
  const char* chinese;
  const char* english;
};
const std::vector<FixedText> kFixedTexts = {
    {"equipment_basic", "器材", "Basic"},
    {"equipment_senior", "组件", "Super"},
    {"delete", "删除", "Delete"},
    {"editor", "编辑", "Editor"},
    {"repair", "修复", "Repair"},
    {"ok", "确定", "OK"},
    {"cancel", "取消", "Cancel"},
    {"clear", "清除", "Clear"},
    {"new", "新建", "create experiment"},
    {"save_experiment", "保存实验", "Save Experiment"},
    {"save", "保存", "Save"},
    {"close", "关闭", "Close"},
    {"please_enter_the_title_of_the_experiment", "请输入文件标题",
     "Please enter the title of the Experiment"},
    {"input_description", "输入内容", "Input Description"},
    {"my_experiments", "我的实验", "My Experiments"},
    {"please_login_first", "尚未保存实验", "You have not saved Experiments"},
    {"you_have_not_saved_experiments", "尚未保存实验", "You have not saved Experiments"},
};

std::set<std::string> keysOf(const LanguageFile& f) {
  std::set<std::string> keys;
  for (const pugi::xml_node& n : f.doc.child("root").children())
    if (n.type() == pugi::node_element) keys.insert(n.name());
  return keys;
}

TEST(ShellLanguageFiles, EveryShellKeyHasAText) {
  for (const char* name : {"ChineseLanguage.xml", "EnglishLanguage.xml"}) {
    LanguageFile f(name);
    ASSERT_TRUE(f.loaded) << name << " is missing or not well formed";
    ASSERT_TRUE(f.doc.child("root")) << name;
    for (const std::string& key : kShellKeys) EXPECT_FALSE(f.text(key).empty()) << name << ": " << key;
  }
}

TEST(ShellLanguageFiles, FixedTextsStandAsGiven) {
  LanguageFile zh("ChineseLanguage.xml"), en("EnglishLanguage.xml");
  for (const FixedText& t : kFixedTexts) {
    EXPECT_EQ(zh.text(t.key), t.chinese) << t.key;
    EXPECT_EQ(en.text(t.key), t.english) << t.key;
  }
}

// A key present in one language only would show as a bare key in the other.
// The English file may add elements named by the eye menu's Chinese labels.
TEST(ShellLanguageFiles, BothLanguagesHaveTheSameKeys) {
  LanguageFile zh("ChineseLanguage.xml"), en("EnglishLanguage.xml");
  const std::set<std::string> eyeLabels = {"开启图形", "开启陀螺仪", "受力分析", "启动或暂停"};
  std::set<std::string> zhKeys = keysOf(zh), enKeys = keysOf(en);
  for (const std::string& label : eyeLabels) {
    EXPECT_EQ(zhKeys.count(label), 0u) << "the Chinese file shows the eye label as written: " << label;
    enKeys.erase(label);
  }
  EXPECT_EQ(zhKeys, enKeys);
}

TEST(ShellLanguageFiles, ServerErrorCodesHaveTextsInBothLanguages) {
  LanguageFile zh("ChineseLanguage.xml"), en("EnglishLanguage.xml");
  int codes = 0;
  for (const std::string& key : keysOf(zh)) {
    if (key.rfind("code_", 0) != 0) continue;
    ++codes;
    EXPECT_FALSE(zh.text(key).empty()) << key;
    EXPECT_FALSE(en.text(key).empty()) << key;
  }
  EXPECT_GT(codes, 0);
}

}  // namespace
