// ParticleSystem: emission rate, the particle limit, ageing and colour over life.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace vx {
namespace {

// Drives a ParticleSystem by hand, with chosen time steps, and checks how many particles live,
// where they are and what colour they have. Make places the emitter at {1, 2, 3} and switches
// playing off, so particles come only from what a test does itself through Play or Emit. Random
// variation is set to zero where exact numbers are compared.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make() {
    GameObject* go = GameObject::Create("Emitter");
    go->transform()->SetPosition({1, 2, 3});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playing = false;
    return ps;
  }
  Runtime runtime_;
};

TEST_F(ParticleSystemTest, RateLimitAndLifetime) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 50;
  ps->lifetime = 10;
  ps->lifetimeVariation = 0;
  ps->maxParticles = 1000;
  ps->Play();
  for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 30);
  EXPECT_NEAR(ps->particleCount(), 50, 1);  // one second at 50 per second

  ps->maxParticles = 20;
  // About 50 particles are alive when the limit drops to 20, so the count has to shrink, not just
  // stop growing.
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 20);

  // Emission stops first; otherwise the long step, which outlasts the 10 s lifetime, could add new
  // particles.
  ps->Stop();
  ps->Simulate(10.5f);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongForwardAndFadeOverLife) {
  ParticleSystem* ps = Make();
  ps->coneAngle = 0;
  ps->startSpeed = 2;
  ps->speedVariation = 0;
  ps->lifetime = 1;
  ps->lifetimeVariation = 0;
  ps->startColor = {1, 0, 0, 1};
  ps->endColor = {0, 0, 1, 0};
  ps->Emit(3);
  ASSERT_EQ(ps->particleCount(), 3);
  // Half of the 1 s lifetime, so red and alpha are both halfway from 1 to 0.
  ps->Simulate(0.5f);
  for (int i = 0; i < ps->particleCount(); ++i) {
    const Particle& p = ps->particle(i);
    EXPECT_TRUE(NearlyEqual(p.position, {1, 2, 4}, 1e-3f));  // 0.5 s at 2 along +z
    const RenderColor c = ps->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  }
}

}  // namespace
}  // namespace vx
