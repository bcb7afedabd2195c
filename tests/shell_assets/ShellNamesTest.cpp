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
    "catalogue_read_error",
    "air_resistance",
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

// Pictures of "textureAtlas1" the shell asks for by name: callouts, controls
// and skin defaults, popups and alerts, the header, the bottom tool bar, the
// advert, the property panel, the experiment popups and the toolbox.
const std::vector<std::string> kAtlas1Textures = {
    "callout_body",
    "callout_left",
    "callout_right",
    "callout_top",
    "callout_bottom",
    "vertical-scroll-bar-thumb-skin",
    "toggle_thumb",
    "toggle_thumb_select",
    "toggle_on_track",
    "toggle_on_track_select",
    "set_off_1",
    "set_off_2",
    "set_off_up",
    "set_off_down",
    "slider",
    "slider_bg",
    "slider_thumb_up",
    "slider_thumb_down",
    "jia",
    "jian",
    "sebox1",
    "sebox2",
    "btnup",
    "btndown",
    "popup_bg_skin",
    "popup_bg_title_skin",
    "button_up",
    "button_down",
    "back_button_up",
    "back_button_down",
    "alert_bg",
    "failure_face",
    "successful_face",
    "loading",
    "title_bg",
    "title_logo_bg",
    "title_shugang",
    "head_button_up",
    "head_button_down",
    "header_man",
    "header_lady",
    "head_button_mask",
    "mute_toggle_button_on_up",
    "mute_toggle_button_on_down",
    "mute_toggle_button_off_up",
    "mute_toggle_button_off_down",
    "set_button_up",
    "set_button_down",
    "drag_up",
    "drag_down",
    "circle_up",
    "circle_down",
    "bearing_up",
    "bearing_down",
    "undo_up",
    "undo_down",
    "pause_up",
    "pause_down",
    "play_up",
    "play_down",
    "redo_up",
    "redo_down",
    "create_up",
    "create_down",
    "file_list_up",
    "file_list_down",
    "delete_up",
    "delete_down",
    "avclose",
    "tool_set_pop (2)",
    "propertySetLeftArrow",
    "propertySetRightArrow",
    "page_back",
    "page_front",
    "text_input",
    "line",
    "line (2)",
    "delete_experiment_up",
    "delete_experiment_down",
    "equipment_tool_bg",
    "equipment_tool_button_down1",
    "equipment_tool_button_up1",
    "equipment_tool_button_down2",
    "equipment_tool_button_up2",
    "equipment_tool_view_up(right)",
    "equipment_tool_view_down(right)",
    "equipment_tool_view_up(left)",
    "equipment_icon_bg",
};

// Pictures of "commonAtlas" (both language variants).
const std::vector<std::string> kCommonTextures = {"thruster"};

// Sizes the layout relies on: tiles are 206 square, the prompt panel is 350
// square, the title bar is 111 high.
struct FixedSize {
  const char* name;
  int width;   // 0: any
  int height;  // 0: any
};
const std::vector<FixedSize> kFixedSizes = {
    {"equipment_icon_bg", 206, 206}, {"alert_bg", 350, 350}, {"popup_bg_title_skin", 0, 111}};

// Pictures the program loads as files of the application folder.
const std::vector<std::string> kLoosePictures = {
    "assets/shell/Default_Landscape.png", "assets/shell/loadingbg.png",     "assets/shell/loading.png",
    "assets/shell/main_bg.png",           "assets/shell/floor.png",         "assets/materials/glass.png",
    "assets/materials/ice.png",           "assets/materials/rubber.png",    "assets/materials/steel.png",
    "assets/materials/wood.png",          "assets/materials/aluminium.png", "assets/materials/stone.png",
};

struct AtlasFile {
  pugi::xml_document doc;
  bool loaded = false;

  explicit AtlasFile(const char* file) {
    loaded = static_cast<bool>(doc.load_file((appDir() / "assets" / file).c_str()));
  }
  pugi::xml_node find(const std::string& name) const {
    return doc.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", name.c_str());
  }
  // The texture's size as drawn: its trim frame when it was trimmed.
  std::pair<int, int> size(const pugi::xml_node& sub) const {
    if (sub.attribute("frameWidth"))
      return {sub.attribute("frameWidth").as_int(), sub.attribute("frameHeight").as_int()};
    return {sub.attribute("width").as_int(), sub.attribute("height").as_int()};
  }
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
  ASSERT_TRUE(zh.loaded && en.loaded) << "a language file is missing or not well formed";
  for (const FixedText& t : kFixedTexts) {
    EXPECT_EQ(zh.text(t.key), t.chinese) << t.key;
    EXPECT_EQ(en.text(t.key), t.english) << t.key;
  }
}

// A key present in one language only would show as a bare key in the other.
// The English file may add elements named by the eye menu's Chinese labels.
TEST(ShellLanguageFiles, BothLanguagesHaveTheSameKeys) {
  LanguageFile zh("ChineseLanguage.xml"), en("EnglishLanguage.xml");
  // Two missing files would have the same (no) keys.
  ASSERT_TRUE(zh.loaded && en.loaded) << "a language file is missing or not well formed";
  // Labels that stay their own keys (the eye menu's, the material presets'
  // names): the English file translates them, the Chinese file shows them.
  const std::set<std::string> eyeLabels = {"开启图形", "开启陀螺仪", "受力分析", "启动或暂停",
                                           "木头",     "石块",       "玻璃",     "冰"};
  std::set<std::string> zhKeys = keysOf(zh), enKeys = keysOf(en);
  for (const std::string& label : eyeLabels) {
    EXPECT_EQ(zhKeys.count(label), 0u) << "the Chinese file shows the eye label as written: " << label;
    enKeys.erase(label);
  }
  EXPECT_EQ(zhKeys, enKeys);
}

TEST(ShellLanguageFiles, ServerErrorCodesHaveTextsInBothLanguages) {
  LanguageFile zh("ChineseLanguage.xml"), en("EnglishLanguage.xml");
  ASSERT_TRUE(zh.loaded && en.loaded) << "a language file is missing or not well formed";
  int codes = 0;
  for (const std::string& key : keysOf(zh)) {
    if (key.rfind("code_", 0) != 0) continue;
    ++codes;
    EXPECT_FALSE(zh.text(key).empty()) << key;
    EXPECT_FALSE(en.text(key).empty()) << key;
  }
  EXPECT_GT(codes, 0);
}

TEST(ShellAtlases, EveryShellPictureIsInTheFirstAtlas) {
  AtlasFile atlas("texture_atlas1.xml");
  ASSERT_TRUE(atlas.loaded) << "assets/texture_atlas1.xml is missing or not well formed";
  for (const std::string& name : kAtlas1Textures) EXPECT_TRUE(atlas.find(name)) << name;
  for (const FixedSize& f : kFixedSizes) {
    const pugi::xml_node sub = atlas.find(f.name);
    ASSERT_TRUE(sub) << f.name;
    const auto [w, h] = atlas.size(sub);
    if (f.width) {
      EXPECT_EQ(w, f.width) << f.name;
    }
    if (f.height) {
      EXPECT_EQ(h, f.height) << f.name;
    }
  }
}

TEST(ShellAtlases, CommonPicturesExistInBothLanguages) {
  for (const char* file : {"common_atlas.xml", "common_atlas_en.xml"}) {
    AtlasFile atlas(file);
    ASSERT_TRUE(atlas.loaded) << file;
    for (const std::string& name : kCommonTextures) EXPECT_TRUE(atlas.find(name)) << file << ": " << name;
  }
}

// The English common atlas is a variant of the Chinese one: a picture missing
// from it would be missing only in English.
TEST(ShellAtlases, EnglishCommonAtlasHasEveryChineseName) {
  AtlasFile zh("common_atlas.xml"), en("common_atlas_en.xml");
  ASSERT_TRUE(zh.loaded && en.loaded);
  for (const pugi::xml_node& sub : zh.doc.child("TextureAtlas").children("SubTexture"))
    EXPECT_TRUE(en.find(sub.attribute("name").as_string())) << sub.attribute("name").as_string();
}

// The header's logo and the about pane's logo are named by each language.
TEST(ShellAtlases, EachLanguageNamesALogoOfTheFirstAtlas) {
  AtlasFile atlas("texture_atlas1.xml");
  ASSERT_TRUE(atlas.loaded);
  for (const char* name : {"ChineseLanguage.xml", "EnglishLanguage.xml"}) {
    LanguageFile f(name);
    for (const char* key : {"title_logo", "logo"})
      EXPECT_TRUE(atlas.find(f.text(key))) << name << ": " << key << " names \"" << f.text(key) << "\"";
  }
}

TEST(ShellAtlases, LoosePicturesAreBuilt) {
  for (const std::string& rel : kLoosePictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(appDir() / rel)) << rel;
}

}  // namespace
