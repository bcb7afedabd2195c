#pragma once
// The bench with the tools, the joint views and one apparatus atlas loaded
// from the built application folder, so pictures have their sizes and the
// buttons take touches as on the bench.

#include <gtest/gtest.h>

#include <string>

#include "mech/support/ApparatusAtlas.h"
#include "mech/joint/JointViewClasses.h"
#include "mech/tools/ToolFixture.h"

namespace mechtest {

class VibrationFixture : public ToolFixture {
 protected:
  void loadAtlas(const std::string& atlas) {
    ToolFixture::SetUp();
    mech::JointViewClasses::registerAll();
    ASSERT_TRUE(loadApparatusAtlas(atlas));
  }
};

}  // namespace mechtest
