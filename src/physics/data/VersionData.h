#pragma once
// VersionData: the build's subject category, read once from
// conf/version.xml of the application folder ("1" electricity, "2" optics,
// "3" acoustics, "4" heat, "5" mechanics, "6" electricity and magnetism,
// "7" biology). The shipped conf/version.xml says "5"; the setting `cateid`
// of a run, when given, stands over the file.

#include <string>

namespace physics {

class VersionData {
 public:
  static VersionData& getInstance();
  const std::string& cateid() const { return cateid_; }
  // The categories with circuits, whose bench shows the circuit blackboard: "1" and "6".
  bool hasCircuits() const;

  // Reads the category from a version file (tests; getInstance reads the
  // application folder's). A missing or broken file leaves "5".
  void readFrom(const std::string& path);

 private:
  std::string cateid_ = "5";
};

}  // namespace physics
