// SPDX-License-Identifier: MIT
// A buffer with guard bytes on both sides, so that a check sees every byte a
// routine writes, inside `size` and outside it. The guards sit in the same
// heap block, so AddressSanitizer still reports a write that runs past them.
#ifndef VESKNS_TESTS_SUPPORT_GUARDED_BUFFER_H
#define VESKNS_TESTS_SUPPORT_GUARDED_BUFFER_H

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace veskns_test {

class GuardedBuffer {
 public:
  static constexpr char kFill = '\x5a';
  static constexpr std::size_t kGuard = 16;

  explicit GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuard, kFill) {}

  char *data() { return bytes_.data() + kGuard; }
  const char *data() const { return bytes_.data() + kGuard; }
  std::size_t size() const { return size_; }

  // Fills the buffer and its guards again, for the next call.
  char *reset() {
    std::memset(bytes_.data(), kFill, bytes_.size());
    return data();
  }

  // The bytes from the start to the last one that differs from the fill, as
  // the routine left them. An empty string means the buffer is untouched.
  std::string written() const {
    std::size_t end = size_;
    while (end > 0 && bytes_[kGuard + end - 1] == kFill) {
      --end;
    }
    return std::string(data(), end);
  }

  // The text before the first NUL; all `size` bytes if there is none.
  std::string text() const {
    const std::size_t length = strnlen(data(), size_);
    return std::string(data(), length);
  }

  // True when no byte outside [data(), data() + size) has changed.
  bool guards_intact() const {
    for (std::size_t i = 0; i < kGuard; ++i) {
      if (bytes_[i] != kFill || bytes_[kGuard + size_ + i] != kFill) {
        return false;
      }
    }
    return true;
  }

  // True when the buffer starts with `expected`, every byte after it is
  // still the fill and the guards are intact.
  bool holds(const std::string &expected) const {
    if (expected.size() > size_ || std::memcmp(data(), expected.data(), expected.size()) != 0) {
      return false;
    }
    for (std::size_t i = expected.size(); i < size_; ++i) {
      if (data()[i] != kFill) {
        return false;
      }
    }
    return guards_intact();
  }

  // Whole buffers, guards included, compare equal when every byte does.
  bool operator==(const GuardedBuffer &other) const { return bytes_ == other.bytes_; }

 private:
  std::size_t size_;
  std::vector<char> bytes_;
};

}  // namespace veskns_test

#endif  // VESKNS_TESTS_SUPPORT_GUARDED_BUFFER_H
