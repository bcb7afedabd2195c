#include "physics/data/VersionData.h"

#include <memory>

#include "physics/utils/XMLUtil.h"
#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

VersionData& VersionData::getInstance() {
  auto& ctx = platform::core::Context::current();
  if (auto* v = ctx.find<VersionData>()) return *v;
  auto v = std::make_shared<VersionData>();
  v->readFrom(platform::runtime::AppFolders::instance().app().nativePath() + "/conf/version.xml");
  // A run may name its category (tests of the circuit categories: --set cateid=1).
  const std::string forced = platform::core::Settings::instance().get("cateid");
  if (!forced.empty()) v->cateid_ = forced;
  return ctx.put<VersionData>(v);
}

void VersionData::readFrom(const std::string& path) {
  auto doc = XMLUtil::readXML(path);
  if (!doc) return;
  std::string id = doc->child("root").child("cateid").text().as_string();
  // Only the text of the element counts; white space around it does not.
  auto b = id.find_first_not_of(" \t\r\n");
  auto e = id.find_last_not_of(" \t\r\n");
  if (b != std::string::npos) cateid_ = id.substr(b, e - b + 1);
}

bool VersionData::hasCircuits() const { return cateid_ == "1" || cateid_ == "6"; }

}  // namespace physics
