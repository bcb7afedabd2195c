#pragma once
// UIDUtil: makes the 36-character identifiers that saved records use to refer
// to each other, and keeps the table from identifier to live object through
// which a restored record finds its neighbour. The table lives in the Context
// (one per program) and holds its objects weakly: an entry stays until
// clearUID, and answers null once its object is gone.

#include <memory>
#include <string>

#include "utils/IIdentified.h"

namespace utils {

class UIDUtil {
 public:
  // A new identifier: groups of 8, 4, 4, 4 random hex digits, then the wall
  // clock in ms modulo 2^32 as 8 hex digits and 4 random digits, e.g.
  // "1F0C9A2B-77D1-0E4A-B3C2-65A1F3E2D9C0". Bound to `obj` when given.
  static std::string createUID(const std::shared_ptr<IIdentified>& obj = nullptr);
  // Sets obj->ID to `uid` and maps `uid` to obj, replacing an earlier object
  // under that identifier (earlier identifiers of obj stay mapped). With a
  // null obj the identifier answers null.
  static void bind(const std::string& uid, const std::shared_ptr<IIdentified>& obj);
  // The object bound to `uid`, or null (also when it no longer exists).
  static std::shared_ptr<IIdentified> getObjFromUID(const std::string& uid);
  // Removes the entry; nothing happens when there is none.
  static void clearUID(const std::string& uid);
};

}  // namespace utils
