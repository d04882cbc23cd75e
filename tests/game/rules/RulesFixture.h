// The rule tests' fixture: a generator with nothing queued, seeded the same for every test.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace game::rules::test {

class RulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::Random::ClearQueues();
    vx::Random::InitState(20260101);
  }
  void TearDown() override { vx::Random::ClearQueues(); }
  vx::Random rng;
};

}  // namespace game::rules::test
