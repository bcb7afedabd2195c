#pragma once
// Bindinger: the connector of one terminal. Wiring lists in friendPostersArr
// the connectors joined with it: on a terminal, those of the wire ends
// clipped onto it; on a wire end, that of the terminal it sits on and of the
// other wire ends there. The element that owns it is `body`.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace electricity {

class ElecComp;

class Bindinger {
 public:
  Bindinger(ElecComp* body, std::string name) : body(body), name(std::move(name)) {}
  Bindinger(const Bindinger&) = delete;
  Bindinger& operator=(const Bindinger&) = delete;
  // A connector that goes leaves no friend list pointing at it.
  ~Bindinger() {
    for (Bindinger* f : friendPostersArr)
      if (f) std::erase(f->friendPostersArr, this);
  }

  // Joins a and b both ways (each once).
  static void link(Bindinger& a, Bindinger& b) {
    if (std::find(a.friendPostersArr.begin(), a.friendPostersArr.end(), &b) == a.friendPostersArr.end())
      a.friendPostersArr.push_back(&b);
    if (std::find(b.friendPostersArr.begin(), b.friendPostersArr.end(), &a) == b.friendPostersArr.end())
      b.friendPostersArr.push_back(&a);
  }

  ElecComp* body;
  // The name of its terminal ("bposter0", "h1_mc", ...).
  std::string name;
  std::vector<Bindinger*> friendPostersArr;
  // The node voltage (V) the circuit core writes; none on a connector that
  // keeps no voltage.
  std::optional<double> Un;
};

}  // namespace electricity
