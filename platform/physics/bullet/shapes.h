#pragma once
// Bullet shapes for the engine's collider shapes. They are resized in place
// when a collider's world size changes (a growing lump does so every step),
// so resizing neither allocates nor disturbs the pairs Bullet keeps.

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>

#include "platform/physics/bullet/slab.h"
#include "platform/physics/collider.h"

namespace lump::bullet {

// Slots of this size hold any of the shapes MakeShape makes.
size_t ShapeSlotSize();
SlabPtr<btConvexInternalShape> MakeShape(Slab& slab, const ColliderShape& shape);
// False when `to` needs a new Bullet shape (another kind, or a capsule
// turned to another axis).
bool Resize(btConvexInternalShape& shape, const ColliderShape& from, const ColliderShape& to);

}  // namespace lump::bullet
