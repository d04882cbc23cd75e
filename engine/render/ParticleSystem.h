// ParticleSystem: CPU-simulated billboards emitted from the object along its forward (+z)
// within a cone, fading from start to end colour and size over their life. The particle store
// is sized once to maxParticles, so a running system allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderColor.h"
#include "engine/render/RenderRegistry.h"

namespace vx {

struct Particle {
  Vec3 position, velocity;  // world space
  float age = 0, lifetime = 1;
};

class ParticleSystem final : public Component {
 public:
  float emissionRate = 20;    // particles per second while playing
  int burstOnStart = 0;       // emitted at once when the component starts
  float lifetime = 1.5f;      // seconds; each particle varies by ±lifetimeVariation of it
  float lifetimeVariation = 0.3f;
  float startSpeed = 3;
  float speedVariation = 0.3f;
  float coneAngle = 20;       // degrees around forward; 180 emits in every direction
  float startSize = 0.4f, endSize = 0.1f;   // world units
  RenderColor startColor = {1, 0.8f, 0.3f, 1};
  RenderColor endColor = {1, 0.2f, 0.1f, 0};
  Vec3 gravity{};             // world units / s²
  float drag = 0;             // velocity lost per second, as a fraction
  int maxParticles = 256;     // emission beyond this is dropped
  bool additive = true;       // glow (added) or alpha-blended
  bool playing = true;
  uint32_t seed = 12345;

  // Emits `count` particles now (bounded by maxParticles).
  void Emit(int count);
  void Play() { playing = true; }
  // Stops emitting; living particles finish their life.
  void Stop() { playing = false; }
  void Clear() { count_ = 0; }
  // Advances the simulation by dt seconds (Update calls it with the scaled frame time).
  void Simulate(float dt);

  int particleCount() const { return count_; }
  int storeSize() const { return static_cast<int>(particles_.capacity()); }  // room already made
  const Particle& particle(int i) const { return particles_[static_cast<size_t>(i)]; }
  // Colour and size of a particle at its current age.
  RenderColor ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Start() override;
  void Update() override;
  void OnEnable() override { RenderRegistry<ParticleSystem>::Add(this); }
  void OnDisable() override { RenderRegistry<ParticleSystem>::Remove(this); }
  ~ParticleSystem() override { RenderRegistry<ParticleSystem>::Remove(this); }

 private:
  float Random01();
  void Reserve();
  std::vector<Particle> particles_;  // the first count_ are alive
  int count_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0;
};

}  // namespace vx
