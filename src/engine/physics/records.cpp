/*
 * Leads from a Bullet object back to the record in its user pointer, and decides which pairs
 * count. A rigid body's pointer is read as a BodyRecord and any other object's as a
 * ColliderRecord, so whoever sets it must match.
 */
#include "engine/physics/records.h"

namespace dv::engine {

Participant participantOf(const btCollisionObject& o) {
  if (const btRigidBody* rigid = btRigidBody::upcast(&o)) {
    auto* b = static_cast<const BodyRecord*>(rigid->getUserPointer());
    return {b, false, !b->solids.empty()};
  }
  return participantOf(*static_cast<const ColliderRecord*>(o.getUserPointer()));
}

Participant participantOf(const ColliderRecord& c) { return {c.body, c.trigger, true}; }

bool interacts(Participant a, Participant b) {
  if (!a.present || !b.present) return false;
  if (a.body == b.body) return false;  // one body, or no body on either side
  if (a.trigger || b.trigger) return true;
  return (a.body && a.body->dynamic) || (b.body && b.body->dynamic);
}

ColliderRecord* colliderOf(const btCollisionObject& o, int child) {
  if (const btRigidBody* rigid = btRigidBody::upcast(&o)) {
    auto* b = static_cast<BodyRecord*>(rigid->getUserPointer());
    // Compound child i is solids[i]; an index outside that list gives null, which gatherContacts
    // skips.
    bool inRange = child >= 0 && static_cast<std::size_t>(child) < b->solids.size();
    return inRange ? b->solids[static_cast<std::size_t>(child)] : nullptr;
  }
  return static_cast<ColliderRecord*>(o.getUserPointer());
}

}  // namespace dv::engine
