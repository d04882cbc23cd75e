// Animator: a state machine authored in code. Bool and int parameters; named states, each
// playing a clip; transitions taken when their conditions on the parameters hold (from one
// state or from any). Runs in LateUpdate, on scaled or unscaled time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace vx {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorCondition {
  enum Mode { If, IfNot, Equals, NotEqual, Greater, Less } mode;
  std::string parameter;
  int threshold = 0;  // for the int modes
};

class Animator final : public Component {
 public:
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  // Authoring. The first state added is the default state.
  Animator& AddState(const std::string& name, ClipPtr clip);
  // A transition from `from` ("" or "*": from any other state) to `to`. With exitTime it waits
  // until the current clip has played to its end.
  Animator& AddTransition(const std::string& from, const std::string& to,
                          std::vector<AnimatorCondition> conditions, bool exitTime = false);
  void SetDefaultState(const std::string& name) { defaultState_ = name; }

  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;          // false when never set
  void SetInteger(const std::string& name, int v) { ints_[name] = v; }
  int GetInteger(const std::string& name) const;        // 0 when never set

  // Enters a state now (restarting it when it is the current one); false for an unknown name.
  bool Play(const std::string& state);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  float normalizedTime() const { return playback_.normalizedTime(); }
  // Advances by dt seconds (LateUpdate calls it with the frame's time of the update mode).
  void Step(float dt);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct State { std::string name; ClipPtr clip; };
  struct Transition { std::string from, to; std::vector<AnimatorCondition> conditions; bool exitTime; };
  bool Holds(const AnimatorCondition& c) const;
  const State* FindState(const std::string& name) const;
  void Enter(const State& s);

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::string defaultState_, current_;
  ClipPlayback playback_;
  int stepping_ = 0;
  std::optional<std::string> pendingPlay_;  // Play called from a clip event
};

}  // namespace vx
