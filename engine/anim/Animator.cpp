// Animator: at most one transition per step, checked before the clip advances, so a
// parameter set in Update takes effect in the same frame.
#include "engine/anim/Animator.h"

#include "engine/core/Runtime.h"

namespace vx {

// Runs a state machine whose states play their clips through one shared playback. Step enters the
// default state when none is current, then takes the first transition that holds, or else advances
// the clip. While a clip is being started or advanced, Play only records its request, which Step
// carries out after an advance.
Animator& Animator::AddState(const std::string& name, ClipPtr clip) {
  states_.push_back({name, std::move(clip)});
  if (defaultState_.empty()) defaultState_ = name;
  return *this;
}

Animator& Animator::AddTransition(const std::string& from, const std::string& to,
                                  std::vector<AnimatorCondition> conditions, bool exitTime) {
  // Both spellings of "any state" are stored as an empty string, the only form Step tests.
  transitions_.push_back({from == "*" ? "" : from, to, std::move(conditions), exitTime});
  return *this;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

const Animator::State* Animator::FindState(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  switch (c.mode) {
    case AnimatorCondition::If: return GetBool(c.parameter);
    case AnimatorCondition::IfNot: return !GetBool(c.parameter);
    case AnimatorCondition::Equals: return GetInteger(c.parameter) == c.threshold;
    case AnimatorCondition::NotEqual: return GetInteger(c.parameter) != c.threshold;
    case AnimatorCondition::Greater: return GetInteger(c.parameter) > c.threshold;
    case AnimatorCondition::Less: return GetInteger(c.parameter) < c.threshold;
  }
  return false;
}

void Animator::Enter(const State& s) {
  current_ = s.name;
  // Start runs the events at time 0; the raised count makes a Play from one of them wait instead
  // of re-entering Start.
  ++stepping_;
  playback_.Start(s.clip, gameObject());
  --stepping_;
}

bool Animator::Play(const std::string& name) {
  const State* s = FindState(name);
  if (!s) return false;
  if (stepping_ > 0) pendingPlay_ = name;
  else Enter(*s);
  return true;
}

void Animator::OnEnable() {
  // Enabling again keeps the current state and does not restart its clip.
  if (current_.empty())
    if (const State* s = FindState(defaultState_)) Enter(*s);
}

void Animator::Step(float dt) {
  // States are usually authored after AddComponent ran OnEnable: enter the default now.
  bool entered = false;
  if (current_.empty()) {
    const State* s = FindState(defaultState_);
    if (!s) return;
    Enter(*s);
    entered = true;
  }
  for (const auto& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (t.from.empty() && t.to == current_) continue;  // "any state" does not restart itself
    // A looping clip of positive length never finishes, so an exitTime transition does not leave
    // it by itself.
    if (t.exitTime && playback_.playing()) continue;
    bool all = true;
    for (const auto& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    // An unknown target is skipped and the search goes on with later transitions.
    if (const State* s = FindState(t.to)) {
      Enter(*s);
      return;
    }
  }
  if (entered) return;  // a state starts at time 0 in the step that enters it
  ++stepping_;
  playback_.Advance(dt * speed);
  --stepping_;
  if (pendingPlay_) {
    // The request is copied and cleared first, because Play can run events at time 0 that record a
    // new one.
    std::string next = *pendingPlay_;
    pendingPlay_.reset();
    Play(next);
  }
}

void Animator::LateUpdate() {
  const TimeState& t = Runtime::Get().time();
  Step(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace vx
