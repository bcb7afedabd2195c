#pragma once
// The weights' and the weight box's pictures for a test bench, so that
// weights take touches and have their drawn sizes as on the bench, and the
// hanging fixture with them loaded.

#include <fstream>
#include <sstream>
#include <string>

#include "mech/support/ApparatusAtlas.h"
#include "mech/support/HangingFixture.h"

namespace mechtest {

// Loads the program's atlas and the first apparatus atlas through
// loadApparatusAtlas, then adds the others to the same resource manager.
inline bool loadWeightAtlases(std::initializer_list<const char*> names) {
  if (names.size() == 0 || !loadApparatusAtlas(*names.begin())) return false;
  auto* manager = dynamic_cast<physics::RManagerImpl*>(platform::core::Context::current().find<physics::IRManager>());
  const std::string dir = std::getenv("LABBENCH_APP_DIR");
  for (auto it = names.begin() + 1; it != names.end(); ++it) {
    const std::string atlas = dir + "/assets/equ_assets/" + *it;
    std::ifstream in(atlas + ".xml", std::ios::binary);
    std::ostringstream xml;
    xml << in.rdbuf();
    if (!manager->addTextureAtlas(*it, physics::Picture::file(atlas + ".png"), xml.str())) {
      ADD_FAILURE() << "no atlas " << *it;
      return false;
    }
  }
  return true;
}

inline bool loadWeightAtlases() {
  return loadWeightAtlases({"FiveWeight", "TenWeight", "TwentyWeight", "FiftyWeight", "OneHundredWeight",
                            "TwoHundredWeight", "WeightBox"});
}

class WeightFixture : public HangingFixture {
 protected:
  void SetUp() override {
    HangingFixture::SetUp();
    ASSERT_TRUE(loadWeightAtlases());
  }
};

}  // namespace mechtest
