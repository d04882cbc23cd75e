// Object: the base of everything that lives in a scene (game objects and components). Each
// object holds a slot in one table; handles carry {index, generation} and read as empty once
// the object is gone, so a stale reference can be checked instead of crashing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  // True once Destroy was asked for; the object stays usable until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  // The object behind an id, or nullptr when it has been destroyed.
  static Object* Resolve(ObjectId id);
  // Number of objects alive (tests and leak checks).
  static size_t LiveCount();

 protected:
  Object();

 private:
  friend class Runtime;
  ObjectId id_;
  std::string name_;
  bool destroyRequested_ = false;
};

}  // namespace vx
