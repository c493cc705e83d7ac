#include "platform/physics/bullet/shapes.h"

#include <algorithm>

// btBoxShape::getPlane trips a false maybe-uninitialized warning in g++ once
// it is compiled here for the subclass below.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#pragma GCC diagnostic pop
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet/bullet_math.h"

namespace lump::bullet {

namespace {

// Bullet keeps a box's margin inside its half extents; small boxes get a
// smaller margin so that the corners stay where they belong.
class ResizableBox final : public btBoxShape {
 public:
  explicit ResizableBox(const btVector3& halfExtents) : btBoxShape(halfExtents) {
    Resize(halfExtents);
  }
  void Resize(const btVector3& halfExtents) {
    m_collisionMargin = CONVEX_DISTANCE_MARGIN;
    setSafeMargin(halfExtents);
    m_implicitShapeDimensions = halfExtents - btVector3(getMargin(), getMargin(), getMargin());
  }
};

// A capsule's whole radius is its margin; the axis is fixed per shape.
class ResizableCapsule final : public btCapsuleShape {
 public:
  ResizableCapsule(int axis, btScalar radius, btScalar halfHeight) {
    m_upAxis = axis;
    Resize(radius, halfHeight);
  }
  void Resize(btScalar radius, btScalar halfHeight) {
    btVector3 dimensions(radius, radius, radius);
    dimensions[m_upAxis] = halfHeight;
    m_implicitShapeDimensions = dimensions;
    m_collisionMargin = radius;
  }
};

}  // namespace

size_t ShapeSlotSize() {
  return std::max({sizeof(ResizableBox), sizeof(btSphereShape), sizeof(ResizableCapsule)});
}

SlabPtr<btConvexInternalShape> MakeShape(Slab& slab, const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      return MakeIn<ResizableBox>(slab, ToBt(s.halfExtents));
    case ColliderShape::Kind::Sphere:
      return MakeIn<btSphereShape>(slab, s.radius);
    case ColliderShape::Kind::Capsule:
      return MakeIn<ResizableCapsule>(slab, s.axis, s.radius, s.halfHeight);
  }
  return nullptr;
}

bool Resize(btConvexInternalShape& shape, const ColliderShape& from, const ColliderShape& to) {
  if (from.kind != to.kind) return false;
  switch (to.kind) {
    case ColliderShape::Kind::Box:
      static_cast<ResizableBox&>(shape).Resize(ToBt(to.halfExtents));
      return true;
    case ColliderShape::Kind::Sphere:
      static_cast<btSphereShape&>(shape).setUnscaledRadius(to.radius);
      return true;
    case ColliderShape::Kind::Capsule:
      if (from.axis != to.axis) return false;
      static_cast<ResizableCapsule&>(shape).Resize(to.radius, to.halfHeight);
      return true;
  }
  return false;
}

}  // namespace lump::bullet
