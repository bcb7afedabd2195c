/*
 * Gives CataloguePicture the stopwatch's names and answers the class-name queries, adding no state
 * of its own.
 */
#pragma once
// Stopwatch: a stopwatch, a picture-only item of the catalogue.

#include <memory>

#include "mech/body/CataloguePicture.h"

namespace mech {

class Stopwatch : public CataloguePicture {
 public:
  static constexpr const char* kClassName = "cn.com.mirelo.mech.view::Stopwatch";
  // Uses plain new because std::make_shared cannot reach the protected constructor.
  static std::shared_ptr<Stopwatch> create() { return std::shared_ptr<Stopwatch>(new Stopwatch()); }
  std::string qualifiedClassName() const override { return kClassName; }
  std::string className() const override { return "Stopwatch"; }

 protected:
  Stopwatch() : CataloguePicture("stopwatch", "stopwatch") {}
};

}  // namespace mech
