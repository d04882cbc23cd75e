// Component plumbing: enabling, delayed calls and sequences forwarded to the runtime.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace vx {

// Answers name, tag and transform queries through the owning game object, and passes enabling,
// timers and sequences to the runtime along with this component as their owner. Until gameObject_
// is set, those queries fall back to null, an empty tag or the component's own Object name.
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : Object::name(); }
void Component::SetName(std::string name) {
  if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const {
  // Static because the function returns a reference: a local string would be gone before the
  // caller reads it.
  static const std::string kNone;
  return gameObject_ ? gameObject_->tag() : kNone;
}
bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) { Runtime::Get().SetComponentEnabled(this, enabled); }

void Component::Invoke(std::function<void()> fn, float seconds) { Runtime::Get().Invoke(this, std::move(fn), seconds); }

bool Component::StartSequence(Sequence sequence) { return Runtime::Get().StartSequence(this, std::move(sequence)); }
void Component::StopAllSequences() { Runtime::Get().StopSequences(this); }

}  // namespace vx
