// A buffer with guard bytes on both sides, so that a test sees every byte a
// routine writes, inside `size` and outside it.
#ifndef VESKNS_TESTS_GUARDED_BUFFER_H
#define VESKNS_TESTS_GUARDED_BUFFER_H

#include <cstddef>
#include <string>
#include <vector>

class GuardedBuffer {
 public:
  static constexpr char kFill = '\x5a';
  static constexpr std::size_t kGuard = 16;

  explicit GuardedBuffer(std::size_t size) : size_(size), bytes_(size + 2 * kGuard, kFill) {}

  char *data() { return bytes_.data() + kGuard; }
  std::size_t size() const { return size_; }

  // Every byte that differs from the fill pattern, as the routine left the
  // buffer: the bytes from the first to the last one written inside `size`.
  // An empty string means the buffer is untouched.
  std::string written() const {
    std::size_t end = size_;
    while (end > 0 && bytes_[kGuard + end - 1] == kFill) {
      --end;
    }
    return std::string(bytes_.data() + kGuard, end);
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

 private:
  std::size_t size_;
  std::vector<char> bytes_;
};

#endif  // VESKNS_TESTS_GUARDED_BUFFER_H
