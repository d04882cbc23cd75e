/*
 * Keeps named callbacks in one map, created on first use, and runs them by name.
 */
#include "engine/platform/Operations.h"

#include <map>

namespace vx {
namespace {
std::map<std::string, std::function<void()>>& Table() {
  static std::map<std::string, std::function<void()>> table;
  return table;
}
}  // namespace

void Operations::Register(const std::string& name, std::function<void()> fn) { Table()[name] = std::move(fn); }

bool Operations::Call(const std::string& name) {
  auto it = Table().find(name);
  if (it == Table().end() || !it->second) return false;
  // Running a copy keeps the callable alive even if it replaces its own entry or calls Clear.
  auto fn = it->second;  // the operation may re-register itself
  fn();
  return true;
}

bool Operations::Has(const std::string& name) { return Table().count(name) > 0; }

// The names come out sorted, since std::map iterates in key order.
std::vector<std::string> Operations::Names() {
  std::vector<std::string> out;
  for (const auto& [name, fn] : Table()) out.push_back(name);
  return out;
}

void Operations::Clear() { Table().clear(); }

}  // namespace vx
