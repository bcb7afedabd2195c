/*
 * Answers a request with the world as it stands at that moment. install keeps a world source and a
 * namer inside the handler, and describe turns each body into one JSON entry.
 */
#include "physics/automation/BodiesCommand.h"

#include "platform/phys/Body.h"
#include "platform/phys/World.h"

namespace physics {

using nlohmann::json;
using platform::phys::BodyType;

json BodiesCommand::describe(const platform::phys::World& world, const Namer& namer) {
  json list = json::array();
  for (const auto& b : world.bodies()) {
    // Without a namer both names stay empty and come out as null, so bodies can be listed with no
    // views.
    ViewNames names = namer ? namer(*b) : ViewNames{};
    json entry;
    entry["class"] = names.className.empty() ? json(nullptr) : json(names.className);
    entry["id"] = names.id.empty() ? json(nullptr) : json(names.id);
    // "dynamic" is the fallback for whatever is neither static nor kinematic.
    entry["type"] = b->type() == BodyType::Static      ? "static"
                    : b->type() == BodyType::Kinematic ? "kinematic"
                                                       : "dynamic";
    auto p = b->position();
    auto v = b->velocity();
    entry["x"] = p.x;
    entry["y"] = p.y;
    entry["rotation"] = b->rotation();
    entry["vx"] = v.x;
    entry["vy"] = v.y;
    entry["w"] = b->angularVel();
    entry["mass"] = b->mass();
    list.push_back(std::move(entry));
  }
  return list;
}

void BodiesCommand::install(platform::runtime::automation::AutomationServer& server, WorldSource world,
                            Namer namer) {
  server.registerHandler("bodies",
                         [world = std::move(world), namer = std::move(namer)](
                             const json&, platform::runtime::automation::AutomationServer::Reply reply) {
                           // The pointer is fetched per request and not kept, so a world replaced
                           // in between is picked up. A missing source counts as no world.
                           const platform::phys::World* w = world ? world() : nullptr;
                           reply.ok({{"bodies", w ? describe(*w, namer) : json::array()}});
                         });
}

}  // namespace physics
