// Pictures of the application folder whose headers claim sizes no texture
// takes: the program starts without them, and its log says which and why.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real program on an altered copy of its application folder, so the source folder stays
// untouched. Two pictures get false sizes in their headers, the program runs for 30 frames without
// a screen or sound, and its exit status and captured log are checked. The binary and the folder
// come from environment variables, with compiled-in defaults.
std::string env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v ? v : fallback;
}

// The picture with its header's size replaced by `side` × `side`.
void claim(const fs::path& picture, std::uint32_t side) {
  std::ifstream in(picture, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  ASSERT_GT(bytes.size(), 24u);
  // Bytes 16 to 23 of a PNG are its width and height, each four bytes with the highest first; i %
  // 4 restarts the shift for the height, so 30000 is written twice as 00 00 75 30.
  for (int i = 0; i < 8; ++i) bytes[16 + i] = char(side >> (24 - 8 * (i % 4)));
  std::ofstream(picture, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(HostilePictureE2eTest, APictureClaimingTooLargeASizeIsLeftOutAndTheLogSaysSo) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("lb_hostile_picture_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path app = dir / "app", storage = dir / "storage", log = dir / "log.txt";
  // This also makes `dir`, which must exist before the copy below can create `app` inside it.
  fs::create_directories(storage);
  fs::copy(env("LABBENCH_APP_DIR", LB_DEFAULT_APP_DIR), app, fs::copy_options::recursive);
  claim(app / "assets" / "equ_assets" / "BigBall.png", 30000);
  claim(app / "assets" / "equ_assets" / "Car.png", 65535);

  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                          env("LABBENCH_BINARY", LB_DEFAULT_BINARY) + "' --app-dir '" + app.string() +
                          "' --storage '" + storage.string() + "' --frames 30 --frame-ms 16.667 >'" +
                          log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so this check has to come first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  for (const char* said : {"BigBall.png: PNG of 30000 x 30000: a side is past the texture limit",
                           "Car.png: PNG of 65535 x 65535: a side is past the texture limit"})
    EXPECT_NE(text.find(said), std::string::npos) << said << "\n" << text.substr(0, 4000);
  fs::remove_all(dir);
}

}  // namespace
