// The program driven like a user through the automation protocol.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LabbenchProcess.h"
#include "platform/render/ImageCodec.h"

namespace {

using labbench::e2e::LabbenchProcess;
using Json = nlohmann::json;

// The first node of the tree for which `match` holds, or null.
const Json* findNode(const Json& node, const std::function<bool(const Json&)>& match) {
  // A parent is tested before its children, depth first. The result points into the tree passed
  // in, so that tree must outlive it.
  if (match(node)) return &node;
  // Reading a key of a const Json inserts nothing, so a visited node must already have children,
  // even if empty.
  for (auto& c : node["children"])
    if (auto* hit = findNode(c, match)) return hit;
  return nullptr;
}

// Stage coordinates are halved to reach image pixels: (1500, 500) reads pixel (750, 250). The
// shift drops the low byte, leaving 24 bits to compare with values such as 0xFB8C00.
std::uint32_t pixelAt(const std::string& png, double stageX, double stageY) {
  auto p = platform::render::ImageCodec::decodeFile(png);
  // An unreadable image gives 0, which matches none of the colours expected below.
  if (!p) return 0;
  return p->at(int(stageX / 2), int(stageY / 2)) >> 8;
}

TEST(AutomationE2eTest, TreeTapKeysAndScreenshotsThroughTheProtocol) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--smoke"}, &error)) << error;

  Json tree = lab.command({{"cmd", "tree"}});
  ASSERT_TRUE(tree["ok"].get<bool>()) << tree.dump();
  EXPECT_EQ(tree["tree"]["class"], "Stage");
  EXPECT_EQ(tree["tree"]["bounds"], Json({0, 0, 2048, 1536}));
  const Json* title =
      findNode(tree["tree"], [](const Json& n) { return n["text"] == "Labbench 物理实验室"; });
  ASSERT_TRUE(title);
  EXPECT_EQ((*title)["class"], "TextField");

  // Frames advance only through commands.
  Json f = lab.command({{"cmd", "frames"}, {"n", 3}});
  EXPECT_EQ(f["frame"], 3);
  EXPECT_EQ(lab.command({{"cmd", "frames"}, {"n", 2}})["frame"], 5);

  std::string before = lab.storage() + "/before.png", after = lab.storage() + "/after.png";
  ASSERT_TRUE(lab.command({{"cmd", "screenshot"}, {"path", before}})["ok"].get<bool>());
  Json tap = lab.command({{"cmd", "tap"}, {"x", 1500}, {"y", 500}});  // the turning square
  EXPECT_TRUE(tap["ok"].get<bool>());
  // The count stood at 5 and the screenshot added nothing, so 5 + 2 = 7.
  EXPECT_EQ(tap["frame"], 7);  // a tap runs its own two frames
  ASSERT_TRUE(lab.command({{"cmd", "screenshot"}, {"path", after}})["ok"].get<bool>());
  EXPECT_EQ(pixelAt(before, 1500, 500), 0xFB8C00u);  // orange
  EXPECT_EQ(pixelAt(after, 1500, 500), 0x7E4600u);   // tinted grey by the tap
  EXPECT_EQ(pixelAt(after, 20, 20), 0x2E4057u);      // the title bar

  Json drag = lab.command({{"cmd", "drag"}, {"points", {{100, 1000}, {200, 1000}, {300, 1100}}}});
  // Three points moved the count from 7 to 11, four frames; the second screenshot again added
  // none.
  EXPECT_EQ(drag["frame"], 11);
  EXPECT_EQ(lab.command({{"cmd", "key"}, {"key", "Space"}})["keyCode"], 32);
  EXPECT_EQ(lab.command({{"cmd", "key"}, {"key", "F9"}})["keyCode"], 120);
  EXPECT_TRUE(lab.command({{"cmd", "text"}, {"text", "读数"}})["ok"].get<bool>());
  EXPECT_TRUE(
      lab.command({{"cmd", "touch"}, {"phase", "hover"}, {"x", 10}, {"y", 10}, {"id", 0}})["ok"].get<bool>());

  // Mistakes are answers, never the end of the program.
  Json bad = lab.command({{"cmd", "touch"}, {"phase", "pressed"}, {"x", 1}, {"y", 1}});
  EXPECT_FALSE(bad["ok"].get<bool>());
  EXPECT_FALSE(lab.command({{"cmd", "key"}, {"key", "NoSuchKey"}})["ok"].get<bool>());
  EXPECT_FALSE(lab.command({{"cmd", "tree"}, {"root", "nobody"}})["ok"].get<bool>());
  EXPECT_FALSE(lab.command({{"cmd", "screenshot"}, {"path", "/nonexistent/dir/x.png"}})["ok"].get<bool>());
  // From 11 to 12: the key, text and hover commands and the refused ones ran no frame, and the
  // program still answers.
  EXPECT_EQ(lab.command({{"cmd", "frames"}, {"n", 1}})["frame"], 12);

  EXPECT_EQ(lab.stop(), 0);
}

TEST(AutomationE2eTest, WrongTokenIsRefusedAndTheFileIsPrivate) {
  LabbenchProcess lab;
  std::string error;
  ASSERT_TRUE(lab.start({"--smoke"}, &error)) << error;
  labbench::e2e::AutomationClient intruder;
  ASSERT_TRUE(intruder.connect(lab.port()));
  // The guess has the length of the real token, 64 as checked below, so length alone cannot
  // explain the refusal.
  EXPECT_FALSE(intruder.authenticate(std::string(64, '0')));
  EXPECT_TRUE(intruder.closedByServer());
  auto perms = std::filesystem::status(lab.storage() + "/automation.json").permissions();
  // The mask removes bits outside owner, group and others; equality then demands 0600, so a single
  // read bit for the group fails.
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(lab.token().size(), 64u);
  // Refusing the second client must not disturb the first: the program still stops with 0.
  EXPECT_EQ(lab.stop(), 0);
}

}  // namespace
