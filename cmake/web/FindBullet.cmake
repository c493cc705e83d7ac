# The web build's find_package(Bullet): the same result variables as CMake's
# own FindBullet (BULLET_FOUND, BULLET_INCLUDE_DIRS, BULLET_LIBRARIES), but for
# the three libraries scripts/web-deps builds. CMake's module would also demand
# BulletSoftBody, which the game does not use and the web build leaves out.
find_path(BULLET_INCLUDE_DIR btBulletCollisionCommon.h PATH_SUFFIXES bullet)
find_library(BULLET_DYNAMICS_LIBRARY BulletDynamics)
find_library(BULLET_COLLISION_LIBRARY BulletCollision)
find_library(BULLET_MATH_LIBRARY LinearMath)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Bullet DEFAULT_MSG
  BULLET_DYNAMICS_LIBRARY BULLET_COLLISION_LIBRARY BULLET_MATH_LIBRARY BULLET_INCLUDE_DIR)

if(BULLET_FOUND)
  set(BULLET_INCLUDE_DIRS ${BULLET_INCLUDE_DIR})
  # Link order matters for static libraries: dependants first.
  set(BULLET_LIBRARIES ${BULLET_DYNAMICS_LIBRARY} ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY})
endif()
