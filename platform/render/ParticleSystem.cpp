/*
 * Simulates particles on the CPU and turns them into one mesh of camera-facing quads. Awake seeds
 * the random state, creates the mesh and hooks it to the object's filter and renderer; Update then
 * steps the particles and refills the mesh. Within a step, particles age and move before the
 * emission rate adds new ones, so expired particles free their places first and those newcomers
 * are drawn where they start. All spawning draws from one random state, so changing the number or
 * order of draws changes what a given seed produces.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace plat {

namespace {

// Whole particles owed are emitted even when float sums of frame times land a hair short.
constexpr float kEmissionSlack = 1e-4f;

// Spreads nearby seeds far apart (a round of the SplitMix32 finaliser); never zero, which
// xorshift cannot leave.
uint32_t ScrambleSeed(uint32_t seed) {
  uint32_t z = seed + 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  return z != 0 ? z : 1;
}

Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Two unit vectors square to `axis` and to each other.
void Perpendiculars(const Vector3& axis, Vector3& u, Vector3& v) {
  // An axis close to vertical would give a cross product of almost no length with the y axis, so x
  // stands in there. The axis must be unit length, because v is not normalised.
  const Vector3 helper = std::abs(axis.y) < 0.99f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
  u = glm::normalize(glm::cross(helper, axis));
  v = glm::cross(axis, u);
}

}  // namespace

std::shared_ptr<Material> ParticleSystem::MakeMaterial(std::shared_ptr<Texture2D> sprite, BlendMode blend) {
  auto material = std::make_shared<Material>("Unlit");
  material->SetName("Particles");
  material->SetTexture("_MainTex", std::move(sprite));
  material->blend = blend;
  material->cullBack = false;  // a quad turned by its rotation still shows
  return material;
}

// ---- life cycle -------------------------------------------------------------------------

void ParticleSystem::Awake() {
  // The shared source is drawn from only when no seed is set, so a seeded system does not disturb
  // it.
  random_ = ScrambleSeed(randomSeed != 0 ? randomSeed : uint32_t(Random::Range(1, INT_MAX)));
  particles_.reserve(size_t(std::max(maxParticles, 0)));
  mesh_ = std::make_shared<Mesh>();
  mesh_->SetName(gameObject().name() + " particles");
  mesh_->MarkDynamic();

  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
  filter->sharedMesh = mesh_;
  MeshRenderer* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
  if (!renderer->sharedMaterial) renderer->sharedMaterial = material;
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
  BuildMesh();
}

void ParticleSystem::Play() {
  // Disabling the component does not clear playing_, so enabling it again adds no second burst;
  // only after Stop does Play emit one.
  if (playing_) return;
  playing_ = true;
  emissionDebt_ = 0;
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
  particles_.clear();
  emissionDebt_ = 0;
}

// ---- simulation -------------------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
  // With no time passed the step is skipped, but Update still rebuilds the mesh, so frozen quads
  // keep turning to the camera.
  if (seconds <= 0) return;
  // maxParticles may have been raised since Awake. The test can only hold for a positive value, so
  // the cast after it cannot wrap.
  if (particles_.capacity() < size_t(std::max(maxParticles, 0))) particles_.reserve(size_t(maxParticles));
  Age(seconds);
  Move(seconds);
  if (!playing_) return;
  emissionDebt_ += std::max(emissionRate, 0.0f) * seconds;
  // At 10 particles per second and frames of 0.016 s, each frame adds 0.16. The seventh brings the
  // debt to 1.12: one particle is emitted and 0.12 carries over. The slack can leave the debt a
  // hair below zero, which the next frame makes up.
  const float owed = std::floor(emissionDebt_ + kEmissionSlack);
  emissionDebt_ -= owed;  // what the cap refuses is dropped, not saved up
  Emit(int(std::min(owed, float(INT_MAX))));
}

void ParticleSystem::Age(float seconds) {
  // Swap-and-pop: order does not matter, and nothing moves but the last particle.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age < p.lifetime) {
      ++i;
      continue;
    }
    // The index stays put, so the particle moved in here is aged on the next pass. When p is
    // already the last one, this copies it onto itself before the pop.
    p = particles_.back();
    particles_.pop_back();
  }
}

void ParticleSystem::Move(float seconds) {
  Vector3 pull{0, gravity, 0};
  // The w of 0 keeps the object's position out of it: gravity is a direction, turned into local
  // space so that it still pulls along world y when the object is tilted.
  if (!simulateInWorldSpace) pull = Vector3(transform().worldToLocalMatrix() * Vector4(pull, 0));
  for (Particle& p : particles_) {
    // Velocity changes first and the position uses the new value. From rest with gravity -2, a
    // step of 0.5 s gives velocity -1 and a move of -0.5.
    p.velocity += pull * seconds;
    p.position += p.velocity * seconds;
    p.rotation += p.rotationSpeed * seconds;
  }
}

void ParticleSystem::Emit(int count) {
  // Room goes negative when maxParticles is lowered below the live count; the loop then adds
  // nothing and the surplus simply ages out.
  const int room = std::max(maxParticles, 0) - int(particles_.size());
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) particles_.push_back(Spawn());
}

ParticleSystem::Particle ParticleSystem::Spawn() {
  Vector3 from{0}, heading{0, 1, 0};
  switch (shape) {
    case ParticleShape::Cone: heading = NextDirectionInCone(coneAngle); break;
    case ParticleShape::Sphere: {
      const Vector3 inside = NextInsideUnitSphere();
      from = inside * shapeSize.x;
      const float length = glm::length(inside);
      // A point too near the centre has no usable direction, so one is drawn from the whole
      // sphere.
      heading = length > 1e-6f ? inside / length : NextDirectionInCone(180);
      break;
    }
    case ParticleShape::Box:
      // Braces evaluate left to right, which fixes the order of the three draws. Each axis runs
      // from minus half the size up to half of it.
      from = (Vector3{NextUnit(), NextUnit(), NextUnit()} - 0.5f) * shapeSize;
      heading = NextDirectionInCone(coneAngle);
      break;
  }
  Particle p{};
  const float speed = NextRange(startSpeedMin, startSpeedMax);
  // The floor keeps BuildMesh from dividing an age by zero.
  p.lifetime = std::max(NextRange(lifetimeMin, lifetimeMax), 1e-3f);
  p.size = NextRange(startSizeMin, startSizeMax);
  // Without random rotation no number is drawn here, so switching it shifts every later draw of
  // the same seed.
  p.rotation = randomStartRotation ? NextRange(0, 360) : 0;
  p.rotationSpeed = NextRange(rotationSpeedMin, rotationSpeedMax);
  if (simulateInWorldSpace) {
    // The object's scale stretches where particles start, not how fast they go.
    p.position = transform().TransformPoint(from);
    p.velocity = transform().rotation() * heading * speed;
  } else {
    p.position = from;
    p.velocity = heading * speed;
  }
  return p;
}

// ---- random numbers ---------------------------------------------------------------------

float ParticleSystem::NextUnit() {
  uint32_t x = random_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  random_ = x;
  return float(x >> 8) * (1.0f / 16777216.0f);  // the top 24 bits: every float step in [0, 1)
}

Vector3 ParticleSystem::NextDirectionInCone(float halfAngleDegrees) {
  const float length = glm::length(direction);
  const Vector3 axis = length > 1e-6f ? direction / length : Vector3{0, 1, 0};
  // Even over the cap of the unit sphere: the height along the axis is drawn evenly.
  const float cosMax = std::cos(Mathf::Clamp(halfAngleDegrees, 0, 180) * Mathf::Deg2Rad);
  // For a half angle of 60 degrees cosMax is 0.5, and a draw of 0.5 gives a cosine of 0.75, about
  // 41 degrees off the axis. A half angle of 0 always gives 1, straight along it.
  const float cosTheta = 1 - NextUnit() * (1 - cosMax);
  // Rounding could take the difference just below zero, and the root would then be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = NextUnit() * 2 * Mathf::PI;
  Vector3 u, v;
  Perpendiculars(axis, u, v);
  return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

Vector3 ParticleSystem::NextInsideUnitSphere() {
  const float cosTheta = NextUnit() * 2 - 1;
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = NextUnit() * 2 * Mathf::PI;
  // A draw of 0.125 gives radius 0.5: the inner half of the radius holds an eighth of the volume.
  const float radius = std::cbrt(NextUnit());  // even by volume
  return Vector3{std::cos(phi) * sinTheta, cosTheta, std::sin(phi) * sinTheta} * radius;
}

// ---- the mesh ---------------------------------------------------------------------------

void ParticleSystem::SortBackToFront(const Vector3& eye, const Vector3& forward) {
  const size_t count = particles_.size();
  const Matrix4 toWorld = transform().localToWorldMatrix();
  drawDepth_.resize(count);
  drawOrder_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const Vector3& p = particles_[i].position;
    const Vector3 at = simulateInWorldSpace ? p : Vector3(toWorld * Vector4(p, 1));
    // Depth is measured along the view direction, not as distance from the eye, and grows away
    // from the camera.
    drawDepth_[i] = glm::dot(at - eye, forward);
  }
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0u);
  // Only indices are sorted, so the particles stay where they are. Equal depths may come out in
  // either order.
  std::sort(drawOrder_.begin(), drawOrder_.end(), [&](uint32_t a, uint32_t b) { return drawDepth_[a] > drawDepth_[b]; });
}

void ParticleSystem::BuildMesh() {
  if (!mesh_) return;
  // The quads lie in the main camera's picture plane; with no camera, in the x-y plane.
  const Camera* camera = Camera::main();
  const Vector3 right = camera ? camera->transform().right() : Vector3{1, 0, 0};
  const Vector3 up = camera ? camera->transform().up() : Vector3{0, 1, 0};
  const Vector3 forward = camera ? camera->transform().forward() : Vector3{0, 0, 1};
  const Vector3 eye = camera ? camera->transform().position() : Vector3{0};

  // Alpha blending needs far particles first; additive light does not care.
  const MeshRenderer* renderer = GetComponent<MeshRenderer>();
  const bool sorted = renderer && renderer->sharedMaterial && renderer->sharedMaterial->blend == BlendMode::Transparent;
  if (sorted) SortBackToFront(eye, forward);

  // Corners are made in world space and taken back into the object's, which the renderer undoes.
  const Matrix4 toWorld = transform().localToWorldMatrix();
  const Matrix4 toLocal = glm::inverse(toWorld);
  const size_t count = particles_.size();
  // Each Edit call raises the mesh version, which tells the renderer to upload again, so the
  // buffers are fetched anew on every build. With no particles they are all resized to zero and
  // nothing is left to draw.
  std::vector<Vector3>& vertices = mesh_->EditVertices();
  std::vector<Vector2>& uvs = mesh_->EditUVs();
  std::vector<Color32>& colors = mesh_->EditColors();
  std::vector<int32_t>& triangles = mesh_->EditTriangles();
  vertices.resize(count * 4);
  uvs.resize(count * 4);
  colors.resize(count * 4);
  triangles.resize(count * 6);

  for (size_t k = 0; k < count; ++k) {
    const Particle& p = particles_[sorted ? drawOrder_[k] : k];
    const float life = Mathf::Clamp01(p.age / p.lifetime);
    const Vector3 centre = simulateInWorldSpace ? p.position : Vector3(toWorld * Vector4(p.position, 1));
    // Half the side length. A size of 0.2 with factors 1 and 3 is doubled at mid-life, giving 0.2
    // here and a quad 0.4 across.
    const float half = 0.5f * p.size * (startSizeFactor + (endSizeFactor - startSizeFactor) * life);
    const float angle = p.rotation * Mathf::Deg2Rad;
    // The camera's right and up turned by the particle's angle. At 90 degrees across points up and
    // along points left.
    const Vector3 across = (right * std::cos(angle) + up * std::sin(angle)) * half;
    const Vector3 along = (up * std::cos(angle) - right * std::sin(angle)) * half;
    // Counter-clockwise from the bottom left in the unrotated picture; the texture coordinates
    // below follow the same order.
    const Vector3 corners[4] = {centre - across - along, centre + across - along, centre + across + along, centre - across + along};
    const Color32 color = ToColor32(LerpColor(startColor, endColor, life));
    const size_t first = k * 4;
    for (size_t c = 0; c < 4; ++c) {
      vertices[first + c] = Vector3(toLocal * Vector4(corners[c], 1));
      colors[first + c] = color;
    }
    uvs[first] = {0, 0};
    uvs[first + 1] = {1, 0};
    uvs[first + 2] = {1, 1};
    uvs[first + 3] = {0, 1};
    // Clockwise as the camera sees it, like Shapes::Quad.
    const int32_t v = int32_t(first);
    // Two triangles share the diagonal from v to v + 2. The second particle has v = 4 and writes
    // 4, 7, 6, 4, 6, 5 into index places 6 to 11.
    const int32_t quad[6] = {v, v + 3, v + 2, v, v + 2, v + 1};
    std::copy(std::begin(quad), std::end(quad), triangles.begin() + ptrdiff_t(k * 6));
  }
}

}  // namespace plat
