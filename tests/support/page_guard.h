// SPDX-License-Identifier: MIT
// Memory whose last usable byte is followed by a page that may not be
// touched, so that a read or write past placed bytes faults in every build,
// not only under AddressSanitizer.
#ifndef VESKNS_TESTS_SUPPORT_PAGE_GUARD_H
#define VESKNS_TESTS_SUPPORT_PAGE_GUARD_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace veskns_test {

class PageGuard {
 public:
  // Room for up to `capacity` bytes before the guard page.
  explicit PageGuard(std::size_t capacity) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    room_ = (capacity + page - 1) / page * page;
    length_ = room_ + page;
    void *map = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      throw std::runtime_error("mmap failed");
    }
    map_ = static_cast<char *>(map);
    if (mprotect(map_ + room_, page, PROT_NONE) != 0) {
      munmap(map_, length_);
      throw std::runtime_error("mprotect failed");
    }
  }
  PageGuard(const PageGuard &) = delete;
  PageGuard &operator=(const PageGuard &) = delete;
  ~PageGuard() { munmap(map_, length_); }

  // The last `size` writable bytes, which end where the guard page begins.
  char *end_block(std::size_t size) { return map_ + room_ - size; }

  // A copy of the `size` bytes at `bytes`, placed to end at the guard page.
  const char *place(const char *bytes, std::size_t size) {
    char *at = end_block(size);
    if (size != 0) {
      std::memcpy(at, bytes, size);
    }
    return at;
  }

 private:
  char *map_ = nullptr;
  std::size_t room_ = 0;
  std::size_t length_ = 0;
};

}  // namespace veskns_test

#endif  // VESKNS_TESTS_SUPPORT_PAGE_GUARD_H
