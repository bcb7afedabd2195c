#pragma once
// Poster: one terminal of an electrical element (a member such as
// `bposter0`), holding its connector; a terminal without one is
// unconnected.

#include <string>

namespace electricity {

class Bindinger;

struct Poster {
  std::string name;
  Bindinger* bindinger = nullptr;
};

}  // namespace electricity
