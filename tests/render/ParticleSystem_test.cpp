// CPU particles, simulated and built into their mesh without any GL.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace plat {
namespace {

// One fixed step for all the tests, so that counts and positions come out the same on each run.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  // The seed and the long life are set first and configure runs after them, so a test can override
  // either. The reference is good until the test destroys the object.
  ParticleSystem& Add(const std::function<void(ParticleSystem&)>& configure, const char* name = "Particles") {
    GameObject& object = world_.CreateGameObject(name);
    return object.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
      p.randomSeed = 7;
      p.lifetimeMin = p.lifetimeMax = 5;  // outlives every test unless a test says otherwise
      configure(p);
    });
  }
  void Run(float seconds) {
    // Rounded, not truncated: 0.5 divided by the float step may land just under 30, and cutting it
    // off would lose a frame.
    for (int i = 0, frames = int(std::lround(seconds / kFrame)); i < frames; ++i) world_.StepFrame(kFrame);
  }

  World world_;
};

// The expected count is burst + rate * seconds, held to the cap: 5 + 30 * 1 = 35, while 10 + 100 *
// 1 = 110 stops at 20. The default life of five seconds keeps deaths out of the sum.
TEST_F(ParticleSystemTest, EmitsAtItsRateWithItsBurstUpToItsCap) {
  struct Case {
    const char* name;
    float rate;
    int burst, max;
    float seconds;
    int expected;
  };
  const Case cases[] = {
      {"rate only, one second", 10, 0, 100, 1, 10}, {"rate only, a second and a half", 10, 0, 100, 1.5f, 15},
      {"burst only, at once", 0, 7, 100, 0, 7},     {"burst only, later", 0, 7, 100, 1, 7},
      {"burst and rate", 30, 5, 100, 1, 35},        {"capped", 100, 10, 20, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& p = Add([&](ParticleSystem& s) {
      s.emissionRate = c.rate;
      s.burst = c.burst;
      s.maxParticles = c.max;
    });
    // Zero seconds runs no frame at all, so the "at once" case shows that the burst has already
    // left when the component has been added.
    Run(c.seconds);
    EXPECT_EQ(p.particleCount(), c.expected);
    world_.Destroy(p.gameObject());
    // Stepped after the removal so that the next case does not run beside this one's system.
    world_.StepFrame(kFrame);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLivesAndStopLetsThemFinish) {
  ParticleSystem& p = Add([](ParticleSystem& s) {
    // Twenty a second living half a second each settle at 20 * 0.5 = 10 alive. The check below
    // allows one more or less for births and deaths that fall on a frame's border.
    s.emissionRate = 20;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
  });
  Run(1);
  // Only the last half second's particles are alive.
  EXPECT_NEAR(p.particleCount(), 10, 1);
  for (const ParticleSystem::Particle& particle : p.particles()) EXPECT_LT(particle.age, 0.5f);

  p.Stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive()) << "the live particles finish their lives";
  int before = p.particleCount();
  // Twenty frames are a third of a second, and the quarter second after them makes about 0.58,
  // past the 0.5 that the youngest particle can live. The count may only fall on the way.
  for (int frame = 0; frame < 20; ++frame) {
    world_.StepFrame(kFrame);
    EXPECT_LE(p.particleCount(), before) << "nothing new after Stop";
    before = p.particleCount();
  }
  Run(0.25f);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isAlive());

  p.Play();
  Run(0.2f);
  EXPECT_GT(p.particleCount(), 0) << "playing again";
  // Clear drops the particles but does not stop the system, which is why it still counts as alive
  // while empty.
  p.Clear();
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isAlive()) << "still playing";
}

// Three systems differ only in their seed and run side by side in one world. The two with seed 42
// match only if each draws from its own random sequence; a shared one would be mixed up by the
// neighbours.
TEST_F(ParticleSystemTest, ASeedReplaysTheSameParticles) {
  const auto make = [&](uint32_t seed) {
    return &Add([&](ParticleSystem& s) {
      s.randomSeed = seed;
      s.emissionRate = 30;
      s.coneAngle = 40;
      s.startSpeedMin = 0.5f;
      s.startSpeedMax = 3;
      s.gravity = -2;
    });
  };
  ParticleSystem* first = make(42);
  ParticleSystem* same = make(42);
  ParticleSystem* other = make(43);
  Run(0.5f);
  // 30 a second for half a second. Checked before the loop, which indexes both lists by the first
  // one's size.
  ASSERT_EQ(first->particleCount(), 15);
  ASSERT_EQ(same->particleCount(), 15);
  // One differing particle is enough; single positions may agree by chance.
  bool differs = false;
  for (size_t i = 0; i < first->particles().size(); ++i) {
    EXPECT_EQ(first->particles()[i].position, same->particles()[i].position) << i;
    differs = differs || first->particles()[i].position != other->particles()[i].position;
  }
  EXPECT_TRUE(differs) << "another seed, other particles";
}

TEST_F(ParticleSystemTest, StartsInsideItsShapeHeadingWithinItsCone) {
  struct Case {
    const char* name;
    ParticleShape shape;
    std::function<bool(const Vector3& from, const Vector3& heading)> fits;
  };
  // About 0.866. Headings have length one, so their dot product with the axis is the cosine of the
  // angle between them, and a larger value means closer to the axis.
  const float cos30 = std::cos(30 * Mathf::Deg2Rad);
  const Case cases[] = {
      {"cone", ParticleShape::Cone,
       [&](const Vector3& from, const Vector3& heading) {
         return glm::length(from) < 1e-5f && glm::dot(heading, Vector3{1, 0, 0}) >= cos30 - 1e-4f;
       }},
      {"sphere", ParticleShape::Sphere,
       [](const Vector3& from, const Vector3& heading) {
         // Outwards from the centre, from inside the radius.
         return glm::length(from) <= 2 + 1e-4f && glm::dot(glm::normalize(from), heading) > 0.999f;
       }},
      {"box", ParticleShape::Box,
       [&](const Vector3& from, const Vector3& heading) {
         // The box is 1 by 2 by 3 in full and centred on the object, so a start lies at most half
         // of each side away.
         return std::abs(from.x) <= 0.5f && std::abs(from.y) <= 1 && std::abs(from.z) <= 1.5f &&
                glm::dot(heading, Vector3{1, 0, 0}) >= cos30 - 1e-4f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& p = Add([&](ParticleSystem& s) {
      s.shape = c.shape;
      s.direction = {1, 0, 0};
      s.coneAngle = 30;
      // A sphere takes its radius from x alone; a box uses all three as side lengths.
      s.shapeSize = c.shape == ParticleShape::Sphere ? Vector3{2, 0, 0} : Vector3{1, 2, 3};
      // At speed one the velocity is itself a unit vector, so the checks can use it as the
      // heading.
      s.startSpeedMin = s.startSpeedMax = 1;
      s.burst = 200;
      s.maxParticles = 200;
      s.emissionRate = 0;
    });
    // No frame is run between the burst and this check, so the positions read below are where the
    // particles started. Gravity and motion have not touched them.
    ASSERT_EQ(p.particleCount(), 200);
    for (const ParticleSystem::Particle& particle : p.particles()) {
      ASSERT_TRUE(c.fits(particle.position, particle.velocity))
          << particle.position.x << " " << particle.position.y << " " << particle.position.z;
    }
    world_.Destroy(p.gameObject());
    world_.StepFrame(kFrame);
  }
}

TEST_F(ParticleSystemTest, MovesAlongTheObjectsAxisAndFallsWithWorldGravity) {
  ParticleSystem& p = Add([](ParticleSystem& s) {
    s.burst = 1;
    s.emissionRate = 0;
    s.coneAngle = 0;
    s.direction = {0, 0, 1};  // the object's forward, which the turn below points along world x
    s.startSpeedMin = s.startSpeedMax = 2;
    s.gravity = -10;
  });
  GameObject& object = p.gameObject();
  // Set after the burst: the burst left from the origin heading along world z.
  object.transform().SetRotation(Euler({0, 90, 0}));
  // Clear removes the particle that left before the turn, and Stop followed by Play makes the
  // system start over and burst again. Play alone would not do, as the system was still playing.
  p.Clear();
  p.Stop();
  p.Play();
  Run(1);
  ASSERT_EQ(p.particleCount(), 1);
  const Vector3 at = p.particles()[0].position;
  // Speed 2 for one second, along wherever the object's forward now points.
  const Vector3 ahead = object.transform().forward() * 2.0f;
  EXPECT_GT(std::abs(ahead.x), 1.9f) << "the turn points the object's forward along x";
  EXPECT_NEAR(at.x, ahead.x, 1e-3f);
  EXPECT_NEAR(at.z, ahead.z, 1e-3f);
  // -10 / 2 = -5 exactly. Adding up velocity and position in sixty simple steps can miss that by
  // 10 / 120, about 0.083, which the tolerance of 0.1 lets through.
  EXPECT_NEAR(at.y, -5, 0.1f);  // half g t squared, give or take the frame steps
}

TEST_F(ParticleSystemTest, PausesWhileItsObjectIsInactive) {
  ParticleSystem& p = Add([](ParticleSystem& s) {
    s.emissionRate = 20;
    s.burst = 3;
    s.startSpeedMin = s.startSpeedMax = 1;
  });
  Run(0.5f);
  // The burst of 3 and half a second at 20 make 13. The count is read from the system because the
  // test is about what changes afterwards.
  const int count = p.particleCount();
  const Vector3 first = p.particles()[0].position;
  p.gameObject().SetActive(false);
  // A second at this rate would add 20 particles and move the first by one unit if the system kept
  // running while inactive.
  Run(1);
  p.gameObject().SetActive(true);
  EXPECT_EQ(p.particleCount(), count) << "no burst again: it never stopped playing";
  EXPECT_EQ(p.particles()[0].position, first);
  Run(0.5f);
  // Half a second at 20 a second again, with no catching up for the time spent inactive.
  EXPECT_EQ(p.particleCount(), count + 10);
}

class ParticleMeshTest : public ParticleSystemTest {
 protected:
  // One still particle of size 1 at the object's origin, with no rotation.
  ParticleSystem& AddStill(const std::function<void(ParticleSystem&)>& configure = [](ParticleSystem&) {}) {
    return Add([&](ParticleSystem& s) {
      s.burst = 1;
      s.emissionRate = 0;
      s.startSpeedMin = s.startSpeedMax = 0;
      s.startSizeMin = s.startSizeMax = 1;
      s.randomStartRotation = false;
      configure(s);
    });
  }
  // The mesh holds its vertices in the object's own space, so they must go through its transform
  // before they can be compared with the camera or with world lengths.
  static Vector3 WorldVertex(const ParticleSystem& p, size_t i) { return p.transform().TransformPoint(p.mesh()->vertices()[i]); }
};

TEST_F(ParticleMeshTest, MakesItsMeshComponentsWithTheScenesMaterial) {
  const auto material = ParticleSystem::MakeMaterial(nullptr, BlendMode::Additive);
  ParticleSystem& p = AddStill([&](ParticleSystem& s) { s.material = material; });
  const MeshFilter* filter = p.GetComponent<MeshFilter>();
  const MeshRenderer* renderer = p.GetComponent<MeshRenderer>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(renderer, nullptr);
  // The same mesh object, not a copy, so what the system builds each frame is what the renderer
  // draws.
  EXPECT_EQ(filter->sharedMesh, p.mesh());
  EXPECT_EQ(renderer->sharedMaterial, material);
  EXPECT_EQ(material->shader(), "Unlit");
  EXPECT_FALSE(material->cullBack);
}

TEST_F(ParticleMeshTest, QuadsFaceTheMainCameraWhereverTheObjectIs) {
  GameObject& eye = world_.CreateGameObject("Camera");
  eye.SetTag("MainCamera");
  // Off to the side and a little above, so the camera's right and up differ from the world's axes.
  // A quad that merely lay in its object's plane would fail.
  eye.transform().SetPosition({-6, 1, 0});
  eye.transform().LookAt({0, 0, 0});
  eye.AddComponent<Camera>();

  struct Case {
    const char* name;
    Vector3 position, euler, scale;
  };
  const Case cases[] = {
      {"at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"moved, turned and scaled", {1, 2, 3}, {10, 70, 20}, {2, 0.5f, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& p = AddStill();
    p.transform().SetPosition(c.position);
    p.transform().SetRotation(Euler(c.euler));
    p.transform().SetLocalScale(c.scale);
    p.Clear();  // the burst left before the move
    p.Stop();
    p.Play();
    world_.StepFrame(kFrame);
    ASSERT_EQ(p.mesh()->vertexCount(), 4u);
    ASSERT_EQ(p.mesh()->triangles().size(), 6u);
    // The corners run around the quad: 0 to 1 goes along the camera's right and 0 to 3 along its
    // up. 0 and 2 are opposite, so their midpoint is the centre.
    const Vector3 a = WorldVertex(p, 0), b = WorldVertex(p, 1), d = WorldVertex(p, 3);
    const Vector3 centre = (a + WorldVertex(p, 2)) * 0.5f;
    EXPECT_NEAR(glm::distance(centre, c.position), 0, 1e-4f);
    // One world unit even in the case scaled by 2, 0.5 and 3: the object's scale must not reach
    // the particle's size.
    EXPECT_NEAR(glm::distance(a, b), 1, 1e-4f) << "one unit across";
    EXPECT_NEAR(glm::distance(a, d), 1, 1e-4f) << "one unit up";
    // Both edges are one unit long, so a dot product of 1 means that the directions agree and are
    // not mirrored.
    EXPECT_NEAR(glm::dot(b - a, eye.transform().right()), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(d - a, eye.transform().up()), 1, 1e-4f);
    world_.Destroy(p.gameObject());
    world_.StepFrame(kFrame);
  }
}

TEST_F(ParticleMeshTest, ColourAndSizeFollowEachParticlesLife) {
  ParticleSystem& p = AddStill([](ParticleSystem& s) {
    s.lifetimeMin = s.lifetimeMax = 1;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    s.startSizeFactor = 1;
    s.endSizeFactor = 0;
  });
  // Half of a one-second life. Red, blue and alpha each run between 0 and 255 and meet near 128,
  // and the width shrinks from 1 to 0.5.
  Run(0.5f);
  const Color32 mid = p.mesh()->colors()[0];
  EXPECT_NEAR(int(mid.r), 128, 3);
  EXPECT_NEAR(int(mid.b), 128, 3);
  EXPECT_NEAR(int(mid.a), 128, 3);
  EXPECT_NEAR(glm::distance(WorldVertex(p, 0), WorldVertex(p, 1)), 0.5f, 0.02f);
}

TEST_F(ParticleMeshTest, AlphaBlendedQuadsComeFarthestFirst) {
  GameObject& eye = world_.CreateGameObject("Camera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>();
  ParticleSystem& p = Add([](ParticleSystem& s) {
    s.material = ParticleSystem::MakeMaterial(nullptr, BlendMode::Transparent);
    s.shape = ParticleShape::Box;
    // The starts spread from z = -4 to 4, all in front of the camera at z = -10.
    s.shapeSize = {1, 1, 8};  // spread along the camera's view
    s.burst = 30;
    s.emissionRate = 0;
  });
  world_.StepFrame(kFrame);
  const std::vector<Vector3>& vertices = p.mesh()->vertices();
  ASSERT_EQ(vertices.size(), 30u * 4u);
  for (size_t quad = 1; quad < 30; ++quad) {
    // The first corners of neighbouring quads are compared, four vertices apart. The object is
    // neither moved nor turned, so mesh z is world z, and farther from this camera means larger z:
    // the values must never rise.
    EXPECT_GE(vertices[(quad - 1) * 4].z, vertices[quad * 4].z) << "quad " << quad;
  }
}

TEST_F(ParticleMeshTest, AllocatesNothingOnceFull) {
  ParticleSystem& p = Add([](ParticleSystem& s) {
    // 300 a second with lives of 0.2 on average would keep about 60 alive, so the cap of 40 is
    // what limits the count, while deaths and births go on in each frame.
    s.emissionRate = 300;
    s.maxParticles = 40;
    s.lifetimeMin = 0.1f;
    s.lifetimeMax = 0.3f;
    s.material = ParticleSystem::MakeMaterial(nullptr, BlendMode::Transparent);  // sorted each frame too
  });
  // Warms the buffers up: 150 births are due in this time, enough to reach the cap before the
  // capacities are noted.
  Run(0.5f);
  const Mesh& mesh = *p.mesh();
  const auto capacities = [&] {
    return std::array<size_t, 5>{p.particles().capacity(), mesh.vertices().capacity(), mesh.uv().capacity(), mesh.colors().capacity(),
                                 mesh.triangles().capacity()};
  };
  const auto warm = capacities();
  // Exactly the cap, which means the room was set aside for it rather than grown step by step.
  EXPECT_EQ(warm[0], 40u);
  for (int frame = 0; frame < 120; ++frame) {
    world_.StepFrame(kFrame);
    ASSERT_LE(p.particleCount(), 40);
    // A vector that had to grow would show a larger capacity. Two seconds of frames replace the
    // particles several times over.
    ASSERT_EQ(capacities(), warm) << "frame " << frame;
  }
}

}  // namespace
}  // namespace plat
