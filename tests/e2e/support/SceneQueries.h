#pragma once
// Questions the end-to-end tests ask of the running lab through the
// automation protocol: which texts the display tree shows, and the first
// body of a class in the world.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "LabbenchProcess.h"

namespace labbench::e2e {

// Every non-empty text of the display tree under `node`, depth first.
inline void texts(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.contains("text") && node["text"].is_string() && !node["text"].get<std::string>().empty())
    out.push_back(node["text"]);
  if (node.contains("children"))
    for (auto& c : node["children"]) texts(c, out);
}

// Whether some text of the stage reads exactly `text`.
inline bool shows(LabbenchProcess& lab, const std::string& text) {
  std::vector<std::string> all;
  const nlohmann::json answer = lab.command({{"cmd", "tree"}});
  texts(answer["tree"], all);
  for (auto& t : all)
    if (t == text) return true;
  return false;
}

// The first body of the world whose view is of class `cls`; null when none
// (bodies without a view answer `class: null`).
inline nlohmann::json bodyOf(LabbenchProcess& lab, const std::string& cls) {
  const nlohmann::json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer["bodies"])
    if (b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == cls) return b;
  return nlohmann::json();
}

}  // namespace labbench::e2e
