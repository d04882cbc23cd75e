// Particle simulation: emission, motion, ageing; dead particles are swapped out so the live
// ones stay packed at the front.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vx {

// Simulate ages and moves the live particles, then turns elapsed time into new ones through Emit,
// which Start also uses for the initial burst. Both size the store through Reserve before touching
// it, and count_ marks where the live particles end. Colour and size are derived from age on
// request.
float ParticleSystem::Random01() {
  // Zero would stay zero under xorshift, so it serves as the unseeded mark and a zero seed becomes
  // 1.
  if (rng_ == 0) rng_ = seed ? seed : 1;
  // xorshift32: cheap, deterministic per system.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // A float holds 24 bits exactly, so the result stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Reserve() {
  const size_t cap = static_cast<size_t>(std::max(maxParticles, 0));
  if (particles_.size() != cap) {
    particles_.resize(cap);
    count_ = std::min(count_, maxParticles);
  }
}

void ParticleSystem::Emit(int count) {
  Reserve();
  const Transform* t = transform();
  const Vec3 origin = t ? t->position() : Vec3{};
  const Quat rot = t ? t->rotation() : Quat::Identity();
  const float cone = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
  for (int i = 0; i < count && count_ < maxParticles; ++i) {
    // A direction uniformly spread over the spherical cap of the cone.
    const float cosMin = std::cos(cone);
    // Equal steps in z cover equal areas of a sphere, hence z is uniform, not the angle.
    const float z = 1 - Random01() * (1 - cosMin);
    const float phi = 2 * kPi * Random01();
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vec3 dir = rot * Vec3{r * std::cos(phi), r * std::sin(phi), z};
    Particle& p = particles_[static_cast<size_t>(count_++)];
    p.position = origin;
    p.velocity = dir * (startSpeed * (1 + speedVariation * (2 * Random01() - 1)));
    p.age = 0;
    // The minimum keeps the age / lifetime division away from zero.
    p.lifetime = std::max(0.01f, lifetime * (1 + lifetimeVariation * (2 * Random01() - 1)));
  }
}

void ParticleSystem::Simulate(float dt) {
  Reserve();
  if (dt <= 0) return;
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (int i = 0; i < count_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap; i stays put so that it is processed too.
      p = particles_[static_cast<size_t>(--count_)];
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing && emissionRate > 0) {
    // Fractions carry over: at 20 per second and 0.016 s steps the debt grows by 0.32, so the
    // fourth step emits one and keeps 0.28.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
  }
}

RenderColor ParticleSystem::ColorOf(const Particle& p) const { return LerpColor(startColor, endColor, Clamp01(p.age / p.lifetime)); }

float ParticleSystem::SizeOf(const Particle& p) const { return LerpF(startSize, endSize, Clamp01(p.age / p.lifetime)); }

void ParticleSystem::Start() {
  Reserve();
  if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace vx
