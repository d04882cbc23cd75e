// TripRecording: the document. Numbers are 32-bit floats in their shortest form, so a frame time
// read back is bit for bit the one recorded; the two generator states and the physics carry are
// strings, which no JSON reader rounds.
#include "game/route/TripRecording.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <functional>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Folders.h"
#include "game/state/JsonCodec.h"

namespace game {
namespace {

using J = SaveJson;

// Writes lowercase digits without prefix or leading zeros, so 255 becomes "ff". A 64-bit value
// needs at most 16 digits, which fits the buffer.
std::string Hex(uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
  return std::string(buf, r.ptr);
}

// Without a precision argument to_chars writes the shortest text that from_chars turns back into
// the same double, whatever the locale.
std::string DoubleText(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A channel is one float per frame, packed for size and read back bit for bit: each value is
// the varint of its bits XOR the previous value's bits (a smooth or jittering value shares its
// high bits with the one before), a 0 is followed by the varint length of a run of repeats;
// the bytes are base64. A steady channel takes a few bytes, a varying one about three a frame.
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Seven bits go into each byte, lowest group first, and a set high bit says that more follow: 300
// becomes AC 02. Zero still writes one byte, 00, which Pack needs as its run marker.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// Three bytes become four characters; bytes missing at the end count as zero bits and show as '='.
// A single zero byte gives "AA==".
std::string Base64(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t matters where char is signed: a byte of 0x80 or more would otherwise
    // extend its sign over the other bits of n.
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(kB64[(n >> 18) & 63]);
    out.push_back(kB64[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kB64[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kB64[n & 63] : '=');
  }
  return out;
}

// Strict inverse of Base64: the length must be a multiple of four, no blanks or line breaks are
// skipped, and '=' may stand only in the last two places of the last group. Anything else gives
// nullopt.
std::optional<std::string> FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* at = c == '=' ? nullptr : std::strchr(kB64, c);
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
        n <<= 6;
        continue;
      }
      // strchr also finds the terminating zero of kB64, so a zero character needs its own test. A
      // digit after padding, as in "AA=A", is refused too.
      if (!at || c == '\0' || pad) return std::nullopt;
      n = (n << 6) | static_cast<uint32_t>(at - kB64);
    }
    out.push_back(static_cast<char>((n >> 16) & 0xff));
    // One '=' leaves two bytes of the group and two leave one, so the zero bits added as filler do
    // not come out as data.
    if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xff));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xff));
  }
  return out;
}

// Starts from prev = 0, the bits of 0.0f, so a channel that begins at zero opens with a run. For
// 100 frames of 1.0f it writes the varint of 0x3f800000 (five bytes), then 00 and 99: seven bytes
// before base64.
std::string Pack(const std::vector<TripRecording::Frame>& frames, float TripRecording::Frame::*member) {
  std::string bytes;
  uint32_t prev = 0;
  size_t i = 0;
  while (i < frames.size()) {
    // Compared as bits, not as floats, so 0.0 and -0.0 count as different and the sign survives
    // the round trip.
    const uint32_t bits = std::bit_cast<uint32_t>(frames[i].*member);
    if (bits != prev) {
      // Two different bit patterns never XOR to 0, which leaves the value 0 free to announce a
      // run.
      PutVarint(bytes, bits ^ prev);
      prev = bits;
      ++i;
      continue;
    }
    // frames[i] already equals prev here, so the run counts it too; n is at least 1 and the outer
    // loop moves on.
    size_t n = 0;
    while (i + n < frames.size() && std::bit_cast<uint32_t>(frames[i + n].*member) == prev) ++n;
    PutVarint(bytes, 0);
    PutVarint(bytes, n);
    i += n;
  }
  return Base64(bytes);
}

// Reads typed members and remembers the first failure: once ok is false, later messages are
// dropped. FromText can therefore make several reads in a row and test ok afterwards. The path
// arguments serve only the error text.
struct Reader {
  const J& doc;
  std::string* error;
  bool ok = true;
  bool Fail(const std::string& why) {
    if (ok && error) *error = why;
    ok = false;
    return false;
  }
  // The pointer returned refers into the parsed document, so it holds only while that document
  // lives unchanged.
  const J* Member(const J& obj, const char* name, const std::string& path) {
    auto it = obj.find(name);
    if (it == obj.end()) {
      Fail("missing member '" + path + name + "'");
      return nullptr;
    }
    return &*it;
  }
  void Int(const J& obj, const char* name, int& out, const std::string& path = "") {
    const J* m = Member(obj, name, path);
    if (!m) return;
    // Tested at 64 bits before narrowing, so 2147483648 is refused. A value written as 3.0 fails
    // as well, because the parser keeps it as a floating-point number.
    if (!m->is_number_integer() || m->get<int64_t>() < std::int64_t{INT32_MIN} || m->get<int64_t>() > std::int64_t{INT32_MAX}) {
      Fail("'" + path + name + "' is not a whole number");
      return;
    }
    out = static_cast<int>(m->get<int64_t>());
  }
  void Float(const J& obj, const char* name, float& out, const std::string& path = "") {
    const J* m = Member(obj, name, path);
    if (!m) return;
    // Tested after the conversion to float: 1e39 is finite as a double but infinite as a float,
    // and fails. Whole numbers are accepted.
    if (!m->is_number() || !std::isfinite(m->get<float>())) {
      Fail("'" + path + name + "' is not a number");
      return;
    }
    out = m->get<float>();
  }
  void Bool(const J& obj, const char* name, bool& out, const std::string& path = "") {
    const J* m = Member(obj, name, path);
    if (!m) return;
    if (!m->is_boolean()) {
      Fail("'" + path + name + "' is not true or false");
      return;
    }
    out = m->get<bool>();
  }
  void Seed(const char* name, uint64_t& out) {
    const J* m = Member(doc, name, "");
    if (!m) return;
    const std::string s = m->is_string() ? m->get<std::string>() : std::string();
    auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    // The whole text has to be used up: "1g" parses as 1 but stops at the g, so it fails. A member
    // that is a JSON number instead of a string fails too.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) Fail(std::string("'") + name + "' is not a hexadecimal generator state");
  }
  void Remainder(double& out) {
    const J* m = Member(doc, "fixedRemainder", "");
    if (!m) return;
    const std::string s = m->is_string() ? m->get<std::string>() : std::string();
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // Written as !(out >= 0) so that NaN, which from_chars accepts and which compares false with
    // everything, is refused along with negatives.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !(out >= 0) || out > 1)
      Fail("'fixedRemainder' is not a number of seconds from 0 to 1");
  }
  // Undoes Pack for one member of the frames, whose number is already set by the caller. A first
  // token of 0x3f800000 sets one frame to 1.0; a following 0 and 99 repeat it 99 times. Too many,
  // too few or out-of-range values fail the document.
  void Channel(const J& frames, const char* name, std::vector<TripRecording::Frame>& out,
               float TripRecording::Frame::*member, bool nonNegative) {
    const J* m = Member(frames, name, "frames.");
    if (!m) return;
    const std::string what = std::string("'frames.") + name + "'";
    const std::optional<std::string> bytes = m->is_string() ? FromBase64(m->get<std::string>()) : std::nullopt;
    if (!bytes) {
      Fail(what + " is not a base64 text");
      return;
    }
    size_t pos = 0, at = 0;
    // Succeeds only at a byte with its high bit clear. Running out of bytes, or ten bytes without
    // such an end, returns false, so a cut text cannot be read past its end.
    auto varint = [&](uint64_t& v) {
      v = 0;
      for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= bytes->size()) return false;
        const auto b = static_cast<uint8_t>((*bytes)[pos++]);
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    uint32_t prev = 0;
    while (pos < bytes->size()) {
      uint64_t t = 0, n = 1;
      // A nonzero t is a change that covers one frame, so n stays 1; a zero t makes the next
      // varint the run length. Changes must fit the 32 bits of a float, and a run of zero frames
      // is refused.
      if (!varint(t) || t > 0xffffffffULL || (t == 0 && (!varint(n) || n == 0))) {
        Fail(what + " is cut short or damaged");
        return;
      }
      // Checked by subtraction because at + n could overflow for a huge run length. This same
      // check keeps at from passing out.size(), so the difference cannot go below zero.
      if (n > out.size() - at) {
        Fail(what + " holds more than the " + std::to_string(out.size()) + " frames");
        return;
      }
      // In a run t is 0, so the XOR leaves prev as it was and the previous value repeats.
      prev ^= static_cast<uint32_t>(t);
      const float value = std::bit_cast<float>(prev);
      // Frame times may not be negative; throttle and steering must lie within -8 to 8. NaN and
      // infinity are refused for all three channels.
      if (!std::isfinite(value) || (nonNegative && value < 0) || (!nonNegative && std::fabs(value) > 8)) {
        Fail(what + " frame " + std::to_string(at + 1) + ": the value is out of range");
        return;
      }
      for (uint64_t k = 0; k < n; ++k) out[at++].*member = value;
    }
    if (at != out.size()) Fail(what + " covers " + std::to_string(at) + " of " + std::to_string(out.size()) + " frames");
  }
};

}  // namespace

// FromText requires each member written here, so names and types in the two functions have to
// change together.
std::string TripRecording::ToText() const {
  J doc = J::object();
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["tripNumber"] = tripNumber;
  doc["routeType"] = routeType;
  doc["buildSeed"] = Hex(buildSeed);
  doc["driveSeed"] = Hex(driveSeed);
  doc["fixedRemainder"] = DoubleText(fixedRemainder);
  J trip = J::object();
  trip["distance"] = distance;
  trip["surcharge"] = surcharge;
  trip["normalTravelTime"] = normalTravelTime;
  trip["expressTravelTime"] = expressTravelTime;
  trip["targetPlanetId"] = targetPlanetId;
  trip["targetPlanetType"] = targetPlanetType;
  trip["passengers"] = passengers;
  trip["specialEventCost"] = specialEventCost;
  doc["trip"] = trip;
  J bus = J::object();
  bus["id"] = busId;
  bus["fuelCost"] = fuelCost;
  bus["tank"] = tank;
  bus["state"] = state;
  bus["shield"] = shield;
  bus["rentPremiumBus1"] = rentPremiumBus1;
  bus["rentPremiumBus2"] = rentPremiumBus2;
  doc["bus"] = bus;
  J f = J::object();
  // The count lets the reader size its frames before unpacking and check that each channel covers
  // exactly that many.
  f["count"] = static_cast<int64_t>(frames.size());
  f["dt"] = Pack(frames, &Frame::dt);
  f["throttle"] = Pack(frames, &Frame::throttle);
  f["steer"] = Pack(frames, &Frame::steer);
  doc["frames"] = f;
  J o = J::object();
  o["ended"] = outcome.ended;
  o["frames"] = outcome.frames;
  o["timer"] = outcome.timer;
  o["tripTime"] = outcome.tripTime;
  o["hits"] = outcome.hits;
  o["tank"] = outcome.tank;
  o["state"] = outcome.state;
  o["shieldState"] = outcome.shieldState;
  o["fines"] = outcome.fines;
  doc["outcome"] = o;
  return doc.dump() + "\n";
}

// Checks the JSON, then the format, then the version, and only then the members, all through one
// Reader. Any failure returns nullopt, so a caller never gets a half-filled recording.
std::optional<TripRecording> TripRecording::FromText(const std::string& text, std::string* error) {
  // With exceptions switched off, a syntax error comes back as a discarded value instead of a
  // throw.
  J doc = J::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not JSON";
    return std::nullopt;
  }
  // The order counts: doc[...] on a document that is not const would insert a missing member, so
  // is_object and contains come first.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
    if (error) *error = std::string("not a trip replay (its \"format\" is not \"") + kFormat + "\")";
    return std::nullopt;
  }
  if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int64_t>() != kVersion) {
    if (error) *error = "replay version " + (doc.contains("version") ? doc["version"].dump() : std::string("missing")) +
                        " is not the version " + std::to_string(kVersion) + " this game plays";
    return std::nullopt;
  }
  TripRecording r;
  Reader rd{doc, error};
  rd.Int(doc, "tripNumber", r.tripNumber);
  rd.Int(doc, "routeType", r.routeType);
  // rd.ok is tested first so that a failed read is not followed by a verdict on the default value.
  if (rd.ok && (r.routeType < 1 || r.routeType > 3)) rd.Fail("'routeType' " + std::to_string(r.routeType) + " is not 1, 2 or 3");
  rd.Seed("buildSeed", r.buildSeed);
  rd.Seed("driveSeed", r.driveSeed);
  rd.Remainder(r.fixedRemainder);
  // After an earlier failure the pointer is null and the block is skipped; the bus, frames and
  // outcome blocks work the same way.
  if (const J* trip = rd.ok ? rd.Member(doc, "trip", "") : nullptr) {
    if (!trip->is_object()) {
      rd.Fail("'trip' is not an object");
    } else {
      rd.Int(*trip, "distance", r.distance, "trip.");
      if (rd.ok && (r.distance < 0 || r.distance > 10 * 50)) rd.Fail("'trip.distance' is outside 0 to 500 lightminutes");
      rd.Int(*trip, "surcharge", r.surcharge, "trip.");
      rd.Int(*trip, "normalTravelTime", r.normalTravelTime, "trip.");
      rd.Int(*trip, "expressTravelTime", r.expressTravelTime, "trip.");
      rd.Int(*trip, "targetPlanetId", r.targetPlanetId, "trip.");
      rd.Int(*trip, "targetPlanetType", r.targetPlanetType, "trip.");
      rd.Int(*trip, "specialEventCost", r.specialEventCost, "trip.");
      if (const J* p = rd.ok ? rd.Member(*trip, "passengers", "trip.") : nullptr) {
        if (!p->is_array()) rd.Fail("'trip.passengers' is not a list");
        // Fail has cleared ok if this is not an array, so the loop does not run then. Entries are
        // numbered from 1 in the message.
        for (size_t i = 0; rd.ok && i < p->size(); ++i) {
          if (!(*p)[i].is_number_integer()) rd.Fail("'trip.passengers' entry " + std::to_string(i + 1) + " is not a type id");
          else r.passengers.push_back(static_cast<int>((*p)[i].get<int64_t>()));
        }
      }
    }
  }
  if (const J* bus = rd.ok ? rd.Member(doc, "bus", "") : nullptr) {
    if (!bus->is_object()) {
      rd.Fail("'bus' is not an object");
    } else {
      rd.Int(*bus, "id", r.busId, "bus.");
      rd.Int(*bus, "fuelCost", r.fuelCost, "bus.");
      rd.Float(*bus, "tank", r.tank, "bus.");
      rd.Float(*bus, "state", r.state, "bus.");
      rd.Bool(*bus, "shield", r.shield, "bus.");
      rd.Bool(*bus, "rentPremiumBus1", r.rentPremiumBus1, "bus.");
      rd.Bool(*bus, "rentPremiumBus2", r.rentPremiumBus2, "bus.");
    }
  }
  if (const J* f = rd.ok ? rd.Member(doc, "frames", "") : nullptr) {
    int count = 0;
    if (!f->is_object()) rd.Fail("'frames' is not an object");
    else rd.Int(*f, "count", count, "frames.");
    // Bounded before the resize, so a damaged count cannot ask for gigabytes; the largest one
    // takes 12 MiB at 12 bytes a frame. A negative count fails the first test before it is cast to
    // an unsigned size.
    if (rd.ok && (count < 1 || static_cast<size_t>(count) > kMaxFrames)) rd.Fail("'frames.count' " + std::to_string(count) + " is not 1 to " + std::to_string(kMaxFrames));
    if (rd.ok) {
      r.frames.resize(static_cast<size_t>(count));
      rd.Channel(*f, "dt", r.frames, &Frame::dt, true);
      rd.Channel(*f, "throttle", r.frames, &Frame::throttle, false);
      rd.Channel(*f, "steer", r.frames, &Frame::steer, false);
    }
  }
  if (const J* o = rd.ok ? rd.Member(doc, "outcome", "") : nullptr) {
    if (!o->is_object()) {
      rd.Fail("'outcome' is not an object");
    } else {
      rd.Bool(*o, "ended", r.outcome.ended, "outcome.");
      rd.Int(*o, "frames", r.outcome.frames, "outcome.");
      rd.Float(*o, "timer", r.outcome.timer, "outcome.");
      rd.Int(*o, "tripTime", r.outcome.tripTime, "outcome.");
      rd.Int(*o, "hits", r.outcome.hits, "outcome.");
      rd.Float(*o, "tank", r.outcome.tank, "outcome.");
      rd.Float(*o, "state", r.outcome.state, "outcome.");
      rd.Float(*o, "shieldState", r.outcome.shieldState, "outcome.");
      rd.Int(*o, "fines", r.outcome.fines, "outcome.");
    }
  }
  if (!rd.ok) return std::nullopt;
  return r;
}

bool TripRecording::Save(const std::filesystem::path& file, std::string* error) const {
  return vx::WriteFileAtomic(file, ToText(), error);
}

std::optional<TripRecording> TripRecording::Load(const std::filesystem::path& file, std::string* error) {
  std::string why;
  std::optional<std::string> text = vx::ReadWholeFile(file, &why, kMaxFileBytes);
  if (!text) {
    if (error) *error = why;
    return std::nullopt;
  }
  std::optional<TripRecording> r = FromText(*text, &why);
  // A parse error gets the file's path in front, while a read error is passed on as ReadWholeFile
  // worded it.
  if (!r && error) *error = file.string() + ": " + why;
  return r;
}

std::filesystem::path TripRecording::DefaultPath(int tripNumber) {
  return vx::Folders::DataFolder() / "replays" / ("trip-" + std::to_string(tripNumber) + ".json");
}

}  // namespace game
