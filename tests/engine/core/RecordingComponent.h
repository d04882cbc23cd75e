// A component that writes every lifecycle call into a shared journal, for order checks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vx::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
 public:
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override {
    Note("Update");
    ++updates;
  }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

 private:
  void Note(const char* what) { journal_->push_back(label_ + "." + what); }
  Journal* journal_;
  std::string label_;
};

// Counts entries of the journal that start with prefix.
inline int CountOf(const Journal& j, const std::string& entry) {
  int n = 0;
  for (const auto& e : j) n += e == entry;
  return n;
}

}  // namespace vx::test
