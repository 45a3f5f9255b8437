/*
 * Scripted keys queue in batches, and only waitForKey moves a batch to the pending keys, so
 * pollKey sees just the rest of a batch already begun.
 */
#include "kit/platform/test_platform.h"

namespace vx {

void TestPlatform::type(std::string_view text) {
  for (char c : text)
    script_.push_back({KeyPress::character(static_cast<std::uint8_t>(c))});
}

void TestPlatform::press(KeyPress key) {
  script_.push_back({key});
}

void TestPlatform::typeAhead(std::string_view text) {
  std::vector<KeyPress> batch;
  for (char c : text)
    batch.push_back(KeyPress::character(static_cast<std::uint8_t>(c)));
  // An empty batch would make waitForKey take the front of an empty queue.
  if (!batch.empty()) script_.push_back(std::move(batch));
}

// After typeAhead("abc") and one wait this gives 2, both pending.
std::size_t TestPlatform::scriptedKeys() const {
  std::size_t n = pending_.size();
  for (const auto& batch : script_)
    n += batch.size();
  return n;
}

std::optional<KeyPress> TestPlatform::pollKey() {
  if (pending_.empty()) return std::nullopt;
  const KeyPress key = pending_.front();
  pending_.pop_front();
  return key;
}

KeyPress TestPlatform::waitForKey() {
  if (pending_.empty()) {
    // The source's key is returned directly, never pending, so pollKey cannot see it.
    if (script_.empty() && keySource_) return keySource_();
    if (script_.empty()) throw KeysExhausted{screen().dump()};
    for (KeyPress key : script_.front())
      pending_.push_back(key);
    script_.pop_front();
  }
  const KeyPress key = pending_.front();
  pending_.pop_front();
  return key;
}

ErrorCondition TestPlatform::startProgram(std::string_view programName) {
  const std::string name(programName);
  auto failures = startFailures_.find(name);
  // A used-up failure list stays in the map empty, and the start then succeeds.
  if (failures != startFailures_.end() && !failures->second.empty()) {
    const ErrorCondition condition = failures->second.front();
    failures->second.pop_front();
    return condition;
  }
  started_.push_back(name);
  throw ProgramReplaced{name};
}

}  // namespace vx
