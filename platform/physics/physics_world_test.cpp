#include "platform/physics/physics_world.h"

#include "platform/physics/physics_test_support.h"

namespace lump {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, DynamicSphereComesToRestOnAStaticBox) {
  GameObject& ground = Object("Ground", {0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({10, 1, 10});
  Listen(ground);
  GameObject& ball = Object("Ball", {0, 2, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  auto& body = ball.AddComponent<Rigidbody>();
  Listen(ball);

  Step(300);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.Velocity().Magnitude(), 0, 1e-3f);
  EXPECT_TRUE(body.IsSleeping());
  EXPECT_EQ(journal, (Lines{"Ground hit Ball", "Ball hit Ground"}));
}

}  // namespace
}  // namespace lump
