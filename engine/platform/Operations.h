// Operations: named actions a script can run with `call NAME` ("Global.SaveCurrentGame", ...).
// Game code registers them; the registry starts empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vx {

class Operations {
 public:
  // A later registration under the same name replaces the earlier one.
  static void Register(const std::string& name, std::function<void()> fn);
  // Runs the operation; false when no operation has that name.
  static bool Call(const std::string& name);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
  static void Clear();
};

}  // namespace vx
