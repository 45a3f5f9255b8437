// The soak's keyboard: a seeded, endless stream of key presses that is mostly the keys the
// screens answer to, with typed names, numbers and paths, and some keys no screen expects.
// The same seed gives the same stream, so a failing run can be replayed.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "kit/platform/key_press.h"

namespace vx::testing {

class KeyStream {
 public:
  explicit KeyStream(std::uint64_t seed) : random_(seed) {}

  KeyPress next();

 private:
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }
  KeyPress pick();
  void queueText();

  std::mt19937_64 random_;
  std::deque<KeyPress> queued_;  // the rest of a text being typed
};

// A key as readable text for failure reports: "A", "<Enter>", "<Down>", "<0x07>".
std::string describeKey(KeyPress key);

}  // namespace vx::testing
