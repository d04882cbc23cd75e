// Random: one seedable generator for all game draws. Whole-number draws Range(a, b) include a
// and exclude b; for a > b they yield b + 1 ... a; for a == b they yield a. Float draws include
// both ends.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vx {

class Random {
 public:
  static void InitState(uint64_t seed);
  // The generator's whole state: a trip replay puts it back to draw the same numbers again.
  static uint64_t State();
  static void SetState(uint64_t state);
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();  // [0, 1]
  // A float draw for looks and sound (a click's pitch) from a generator of its own: it never
  // moves the game's generator, so a seeded game or a trip replay draws the same whatever the
  // player clicked. Takes queued floats like Range.
  static float CosmeticRange(float a, float b);
  // Lets a test put a fixed sequence of results in front of the generator: each call to a draw
  // takes the next queued whole number (ints) or float (floats) instead of drawing.
  static void QueueInts(std::initializer_list<int> values);
  static void QueueFloats(std::initializer_list<float> values);
  static void ClearQueues();
};

}  // namespace vx
