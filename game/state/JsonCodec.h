// JsonCodec: turns the game's records into JSON and back through their VisitFields lists, so
// each record's members are declared once for the save file, the catalogues and the console.
// Reading is strict about types (a wrong type is an error naming the member's path) and, unless
// asked to require every member, leaves missing members at their empty value. A saved game is
// read with `repair`: a number beyond its type's range and a fixed-size list of another length
// are brought to the nearest fitting value, with a note, instead of refusing the whole save.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/BusType.h"
#include "game/state/Color.h"
#include "game/state/GameControls.h"
#include "game/state/PassengerType.h"
#include "game/state/Trip.h"

namespace game {

// The save document's JSON: members keep their insertion order and numbers are 32-bit floats,
// so "satisfaction" 99.9 is written as 99.9 and not as the double closest to the float.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
using Json = nlohmann::json;

enum class WriteMode { Save, State };

// A float as the double with the same shortest decimal form (0.1f shows as 0.1, not 0.100000001).
inline double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

template <class T, class = void> struct HasVisitFields : std::false_type {};
template <class T>
struct HasVisitFields<T, std::void_t<decltype(std::declval<T&>().VisitFields(
                             [](const char*, auto&) {}))>> : std::true_type {};

// ---- writing -----------------------------------------------------------------------------------

template <class J> J ToJson(const int& v, WriteMode) { return J(v); }
template <class J> J ToJson(const bool& v, WriteMode) { return J(v); }
template <class J> J ToJson(const std::string& v, WriteMode) { return J(v); }
template <class J> J ToJson(const float& v, WriteMode) {
  if constexpr (std::is_same_v<typename J::number_float_t, float>) return J(v);
  else return J(ShortestDouble(v));
}
template <class J> J ToJson(const GameControls& v, WriteMode) { return J(static_cast<int>(v)); }
template <class J> J ToJson(const Color& c, WriteMode m) {
  J out = J::array();
  for (float f : {c.r, c.g, c.b, c.a}) out.push_back(ToJson<J>(f, m));
  return out;
}
template <class J> J ToJson(const PrefabSlot& p, WriteMode m) {
  J out = J::object();
  out["instanceID"] = 0;  // we never hold a live model object in the state
  if (m == WriteMode::State) out["name"] = p.name;
  return out;
}
template <class J, class T> J ToJson(const T& record, WriteMode m);
template <class J, class T> J ToJson(const std::vector<T>& list, WriteMode m) {
  J out = J::array();
  for (const T& item : list) out.push_back(ToJson<J>(item, m));
  return out;
}
template <class J, class T, std::size_t N> J ToJson(const std::array<T, N>& list, WriteMode m) {
  J out = J::array();
  for (const T& item : list) out.push_back(ToJson<J>(item, m));
  return out;
}
template <class J> J ToJson(const PassengerList& list, WriteMode m) {
  J out = J::array();
  for (const PassengerType* p : list.items)
    if (p) out.push_back(ToJson<J>(*p, m));
  return out;
}
template <class J, class T> J ToJson(const T& record, WriteMode m) {
  static_assert(HasVisitFields<T>::value, "no JSON form for this type");
  J out = J::object();
  const_cast<T&>(record).VisitFields([&](const char* name, const auto& field) { out[name] = ToJson<J>(field, m); });
  return out;
}

// ---- reading -----------------------------------------------------------------------------------

struct ReadContext {
  std::string path;                                          // of the value being read
  std::string error;                                         // "path: problem" of the first error
  bool requireAll = false;                                   // catalogues: a missing member is an error
  bool rejectUnknown = false;                                // console: a member the record lacks is an error
  bool repair = false;                                       // saved games: out-of-range numbers saturate
  std::vector<std::string> repairs;                          // "path: what was changed", with `repair`
  const std::vector<PassengerType>* passengerCatalogue = nullptr;  // resolves Trip::passengers

  bool Fail(const std::string& problem) {
    if (error.empty()) error = (path.empty() ? std::string("value") : path) + ": " + problem;
    return false;
  }
  void Note(const std::string& change) { repairs.push_back((path.empty() ? std::string("value") : path) + ": " + change); }
};

// A finite number as text for notes; std::to_string prints 1e30 as 31 digits.
inline std::string NumberText(double d) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

inline bool FromJson(const Json& j, int& v, ReadContext& ctx) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  if (!j.is_number_integer()) return ctx.Fail("expected an integer");
  const bool above = j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
                                            : j.get<std::int64_t>() > kMax;
  const bool below = !j.is_number_unsigned() && j.get<std::int64_t>() < kMin;
  if (above || below) {
    if (!ctx.repair) return ctx.Fail("integer out of range");
    v = above ? kMax : kMin;
    ctx.Note(j.dump() + " brought to " + std::to_string(v));
    return true;
  }
  v = j.is_number_unsigned() ? static_cast<int>(j.get<std::uint64_t>()) : static_cast<int>(j.get<std::int64_t>());
  return true;
}
inline bool FromJson(const Json& j, float& v, ReadContext& ctx) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (!j.is_number()) return ctx.Fail("expected a number");
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > kMax) {  // narrowing would overflow
    if (!ctx.repair || std::isnan(d)) return ctx.Fail("number out of range");
    v = static_cast<float>(d > 0 ? kMax : -kMax);
    ctx.Note(NumberText(d) + " brought to " + NumberText(v));
    return true;
  }
  v = static_cast<float>(d);
  return true;
}
inline bool FromJson(const Json& j, bool& v, ReadContext& ctx) {
  if (!j.is_boolean()) return ctx.Fail("expected true or false");
  v = j.get<bool>();
  return true;
}
inline bool FromJson(const Json& j, std::string& v, ReadContext& ctx) {
  if (!j.is_string()) return ctx.Fail("expected a string");
  v = j.get<std::string>();
  return true;
}
inline bool FromJson(const Json& j, GameControls& v, ReadContext& ctx) {
  int x = 0;
  if (!FromJson(j, x, ctx)) return false;
  if (x < 0 || x > 2) return ctx.Fail("expected 0, 1 or 2");
  v = static_cast<GameControls>(x);
  return true;
}
inline bool FromJson(const Json& j, Color& c, ReadContext& ctx) {
  if (!j.is_array() || j.size() != 4) return ctx.Fail("expected a colour [r, g, b, a]");
  Color out;
  float* parts[] = {&out.r, &out.g, &out.b, &out.a};
  const std::string outer = ctx.path;
  for (std::size_t i = 0; i < 4; ++i) {
    ctx.path = outer + "[" + std::to_string(i) + "]";
    if (!FromJson(j[i], *parts[i], ctx)) return false;
    if (*parts[i] < 0 || *parts[i] > 1) return ctx.Fail("colour parts lie in 0..1");
  }
  ctx.path = outer;
  c = out;
  return true;
}
inline bool FromJson(const Json& j, PrefabSlot& p, ReadContext& ctx) {
  // The stored handle means nothing in this run; only a name (console) is taken over.
  if (!j.is_object()) return ctx.Fail("expected an object");
  if (auto it = j.find("name"); it != j.end()) {
    const std::string outer = ctx.path;
    ctx.path += ".name";
    if (!FromJson(*it, p.name, ctx)) return false;
    ctx.path = outer;
  }
  return true;
}
template <class T> bool FromJson(const Json& j, T& record, ReadContext& ctx);
template <class T> bool FromJson(const Json& j, std::vector<T>& list, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array");
  std::vector<T> out(j.size());
  const std::string outer = ctx.path;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.path = outer + "[" + std::to_string(i) + "]";
    if (!FromJson(j[i], out[i], ctx)) return false;
  }
  ctx.path = outer;
  list = std::move(out);
  return true;
}
template <class T, std::size_t N> bool FromJson(const Json& j, std::array<T, N>& list, ReadContext& ctx) {
  if (!j.is_array() || (j.size() != N && !ctx.repair)) return ctx.Fail("expected an array of " + std::to_string(N));
  // A saved list of another length: missing entries are empty, extra ones dropped.
  if (j.size() != N) ctx.Note(std::to_string(j.size()) + " entries brought to " + std::to_string(N));
  std::array<T, N> out{};
  const std::string outer = ctx.path;
  for (std::size_t i = 0; i < N && i < j.size(); ++i) {
    ctx.path = outer + "[" + std::to_string(i) + "]";
    if (!FromJson(j[i], out[i], ctx)) return false;
  }
  ctx.path = outer;
  list = out;
  return true;
}
inline bool FromJson(const Json& j, PassengerList& list, ReadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected an array of passenger types");
  PassengerList out;
  for (const Json& item : j) {
    int id = -1;
    const Json& idJson = item.is_object() && item.contains("id") ? item["id"] : item;
    if (!FromJson(idJson, id, ctx)) return false;
    if (!ctx.passengerCatalogue || id < 0 || id >= static_cast<int>(ctx.passengerCatalogue->size()))
      return ctx.Fail("no passenger type " + std::to_string(id));
    out.items.push_back(&(*ctx.passengerCatalogue)[static_cast<std::size_t>(id)]);
  }
  list = std::move(out);
  return true;
}
template <class T> bool FromJson(const Json& j, T& record, ReadContext& ctx) {
  static_assert(HasVisitFields<T>::value, "no JSON form for this type");
  if (!j.is_object()) return ctx.Fail("expected an object");
  T out{};
  bool ok = true;
  std::size_t known = 0;
  const std::string outer = ctx.path;
  out.VisitFields([&](const char* name, auto& field) {
    if (!ok) return;
    ctx.path = outer.empty() ? std::string(name) : outer + "." + name;
    auto it = j.find(name);
    if (it == j.end()) {
      if (ctx.requireAll) ok = ctx.Fail("missing");
      return;  // stays at its empty value
    }
    ++known;
    ok = FromJson(*it, field, ctx);
  });
  if (!ok) return false;
  ctx.path = outer;
  if (ctx.rejectUnknown && known != j.size()) {
    for (const auto& item : j.items()) {
      const std::string& name = item.key();  // not a structured binding: clang 14 cannot capture one
      bool found = false;
      out.VisitFields([&](const char* field, auto&) { found = found || name == field; });
      if (!found) return ctx.Fail("has no member '" + name + "'");
    }
  }
  record = std::move(out);
  return true;
}

// Reads `j` (null: the member is missing and stays empty) into a fresh value for `field` and
// returns the assignment, to run once every field has been read; an empty function on error.
template <class T> std::function<void()> ReadStaged(const Json* j, T& field, ReadContext& ctx) {
  T value{};
  if (j && !FromJson(*j, value, ctx)) return {};
  return [&field, value = std::move(value)]() mutable { field = std::move(value); };
}

}  // namespace game
