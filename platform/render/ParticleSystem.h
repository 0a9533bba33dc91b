#pragma once
// CPU particles drawn as quads that face the main camera, through a MeshFilter and MeshRenderer
// on the same object (made when missing). The scene picks the material: usually MakeMaterial's
// "Unlit" sprite material, alpha-blended or additive; the mesh carries each particle's colour.
//
//   ParticleSystem& dust = object.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
//     p.material = ParticleSystem::MakeMaterial(Assets::Texture("particle_soft"), BlendMode::Additive);
//     p.emissionRate = 20;
//     p.coneAngle = 15;                   // around the object's up axis
//     p.gravity = -2;
//     p.startColor = {1, 0.9f, 0.7f, 1};
//     p.endColor = {1, 0.6f, 0.3f, 0};    // fades out
//   });
//   dust.Stop();                          // no new particles; the live ones finish their lives
//
// Playing starts when the component is enabled (with `burst` particles at once) unless
// `playOnEnable` is off, and with Play(). The simulation steps in Update with the frame's game
// time, so it pauses while the object is inactive (nothing is drawn then either) or the
// component is disabled (still drawn, frozen). Every number drawn comes from the system's own
// random sequence, seeded from `randomSeed`, so a seeded system replays exactly.
//
// The particle list is reserved for maxParticles, and the mesh is refilled in place each frame,
// so once the system has been full nothing is allocated.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace plat {

class Mesh;

enum class ParticleShape {
  Cone,    // from the object's position, within coneAngle of `direction`
  Sphere,  // from inside a sphere of shapeSize.x radius, outwards
  Box,     // from inside a box of shapeSize, along the cone
};

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;  // world space, or the object's local space without simulateInWorldSpace
    Vector3 velocity;
    float age;
    float lifetime;
    float size;      // at the start of its life, world units across
    float rotation;  // degrees, in the picture plane
    float rotationSpeed;
  };

  // Emission.
  float emissionRate = 10;  // particles per second while playing
  int burst = 0;            // particles at once when playing starts
  int maxParticles = 100;
  bool playOnEnable = true;

  // Each particle's start, drawn evenly between the bounds.
  float lifetimeMin = 1, lifetimeMax = 2;      // seconds
  float startSpeedMin = 1, startSpeedMax = 2;  // units per second
  float startSizeMin = 0.1f, startSizeMax = 0.2f;
  float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second
  bool randomStartRotation = true;

  // Where particles start and where they head, in the object's space.
  ParticleShape shape = ParticleShape::Cone;
  Vector3 direction{0, 1, 0};
  float coneAngle = 25;        // degrees either side of `direction`; 0: straight along it
  Vector3 shapeSize{1, 1, 1};  // the box's size; the sphere's radius is x

  // Over each particle's life.
  float gravity = 0;                             // world y acceleration in units per second squared; negative falls
  float startSizeFactor = 1, endSizeFactor = 1;  // the size, times start size, at birth and death
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};  // reached at death; alpha fades with it

  uint32_t randomSeed = 0;           // 0: one drawn from the world's random source on Awake
  bool simulateInWorldSpace = true;  // false: particles move with the object
  // Given to the MeshRenderer made on Awake (or to one found without a material).
  std::shared_ptr<Material> material;

  // Starts emitting, with the burst; nothing if already playing.
  void Play();
  // Stops emitting; live particles go on to the end of their lives.
  void Stop();
  // Removes every live particle at once; emission goes on if playing.
  void Clear();
  bool isPlaying() const { return playing_; }
  // Playing, or with particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The mesh the quads are built into (shown by the object's MeshFilter).
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

  // An "Unlit" material for particle sprites: two-sided, blended, after the opaque scene.
  static std::shared_ptr<Material> MakeMaterial(std::shared_ptr<Texture2D> sprite, BlendMode blend);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // The system's own sequence (xorshift32), so one system's numbers never shift another's.
  float NextUnit();  // [0, 1)
  float NextRange(float lo, float hi) { return lo + (hi - lo) * NextUnit(); }
  Vector3 NextDirectionInCone(float halfAngleDegrees);
  Vector3 NextInsideUnitSphere();

  void Simulate(float seconds);
  void Age(float seconds);
  void Move(float seconds);
  void Emit(int count);
  Particle Spawn();
  void BuildMesh();
  void SortBackToFront(const Vector3& eye, const Vector3& forward);

  std::vector<Particle> particles_;
  std::vector<uint32_t> drawOrder_;  // far to near for blended materials
  std::vector<float> drawDepth_;
  std::shared_ptr<Mesh> mesh_;
  float emissionDebt_ = 0;  // particles owed to the emission rate, carried between frames
  uint32_t random_ = 1;
  bool playing_ = false;
};

}  // namespace plat
