#pragma once
// Questions the end-to-end tests ask of the running lab through the
// automation protocol: which texts the display tree shows, the nodes of
// the tree that pass a test, the first body and every body of a class in
// the world; and an apparatus added as the toolbox adds it.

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
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == cls) return b;
  return nlohmann::json();
}

// Every body of the world whose view is of class `cls`.
inline std::vector<nlohmann::json> bodiesOfClass(LabbenchProcess& lab, const std::string& cls) {
  std::vector<nlohmann::json> out;
  const nlohmann::json answer = lab.command({{"cmd", "bodies"}});
  for (auto& b : answer.value("bodies", nlohmann::json::array()))
    if (b.contains("class") && b["class"].is_string() && b["class"].get<std::string>() == cls) out.push_back(b);
  return out;
}

// Every node of the display tree that passes `keep`, depth first.
template <class Keep>
void nodesWhere(const nlohmann::json& node, const Keep& keep, std::vector<nlohmann::json>& out) {
  if (keep(node)) out.push_back(node);
  if (node.contains("children"))
    for (auto& c : node["children"]) nodesWhere(c, keep, out);
}
template <class Keep>
std::vector<nlohmann::json> nodesWhere(LabbenchProcess& lab, const Keep& keep) {
  std::vector<nlohmann::json> out;
  const nlohmann::json answer = lab.command({{"cmd", "tree"}});
  nodesWhere(answer["tree"], keep, out);
  return out;
}

// Adds a new apparatus of class `cls` at (x, y), as a tap on its toolbox tile does.
inline nlohmann::json addApparatus(LabbenchProcess& lab, const std::string& cls, double x, double y) {
  return lab.command({{"cmd", "notify"},
                      {"name", "ADD_EQUIPMENT_TO_EQUIPMENT_SHELL"},
                      {"body",
                       {{"definitionName", cls},
                        {"footholdGlobalPoint", {{"x", x}, {"y", y}}},
                        {"dragDistance", -1},
                        {"isCreateNew", true}}}});
}

}  // namespace labbench::e2e
