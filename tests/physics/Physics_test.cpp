#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace plat;

TEST(Raycast, HitsACapsuleSideAndCapsAndMissesBeside) {
  World world;
  GameObject& pot = world.CreateGameObject("pot");
  CapsuleCollider& capsule = pot.AddComponent<CapsuleCollider>();
  capsule.center = {0, 2, 0};
  capsule.radius = 1;
  capsule.height = 4;  // side from y 1 to 3, caps to y 0 and 4

  struct Case {
    Vector3 origin, direction;
    bool hits;
    Vector3 point;
  };
  const Case cases[] = {
      {{0, 2, -5}, {0, 0, 1}, true, {0, 2, -1}},                // side, straight on
      {{0, 0.5f, -5}, {0, 0, 1}, true, {0, 0.5f, -0.866025f}},  // lower cap
      {{0, 6, 0}, {0, -1, 0}, true, {0, 4, 0}},                 // down onto the top cap
      {{1.5f, 2, -5}, {0, 0, 1}, false, {}},                    // beside
      {{0, 2, -5}, {0, 0, -1}, false, {}},                      // pointing away
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool hits = Physics::Raycast(Ray{c.origin, c.direction}, hit);
    EXPECT_EQ(hits, c.hits) << c.origin.y;
    if (!hits || !c.hits) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.point.z, 1e-4f);
    EXPECT_EQ(hit.collider, &capsule);
  }
}

TEST(Raycast, SkipsDisabledCollidersAndTakesTheNearest) {
  World world;
  GameObject& far = world.CreateGameObject("far");
  far.transform().SetPosition({0, 0, 5});
  SphereCollider& farSphere = far.AddComponent<SphereCollider>();
  GameObject& near = world.CreateGameObject("near");
  near.transform().SetPosition({0, 0, 2});
  near.transform().SetLocalScale({2, 2, 2});  // radius 1 in the world
  BoxCollider& box = near.AddComponent<BoxCollider>();

  RaycastHit hit;
  const Ray ray{{0, 0, -5}, {0, 0, 1}};
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_NEAR(hit.point.z, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 6.0f, 1e-4f);

  box.SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, &farSphere);
  farSphere.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
}
