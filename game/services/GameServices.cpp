// GameServices: the status names and the later-frame delivery of answers.
#include "game/services/GameServices.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

const char* StatusName(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success: return "Success";
    case SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case SavedGameRequestStatus::InternalError: return "InternalError";
    case SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  return "UnknownStatus";
}

void GameServices::Post(std::function<void()> answer, int frames) {
  pending_.push_back({vx::Time::frameCount() + static_cast<uint64_t>(std::max(frames, 1)), std::move(answer)});
}

void GameServices::Pump() {
  const uint64_t now = vx::Time::frameCount();
  // Answers may post new requests; those wait for a later frame.
  std::vector<Pending> due;
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.dueFrame > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (Pending& p : due) p.run();
}

}  // namespace game
