// SPDX-License-Identifier: MIT
// Bytes placed so that they end where an inaccessible page begins: a read
// past them faults in every build, not only under AddressSanitizer.
#ifndef VESKNS_TESTS_CLI_PAGE_END_H
#define VESKNS_TESTS_CLI_PAGE_END_H

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

class PageEnd {
 public:
  explicit PageEnd(size_t size) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    length_ = (size + page_ - 1) / page_ * page_ + page_;
    void *map = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      throw std::runtime_error("mmap failed");
    }
    map_ = static_cast<char *>(map);
    mprotect(map_ + length_ - page_, page_, PROT_NONE);
  }
  PageEnd(const PageEnd &) = delete;
  PageEnd &operator=(const PageEnd &) = delete;
  ~PageEnd() { munmap(map_, length_); }

  // A copy of the `size` bytes at `data`, ending at the guard page.
  const char *place(const char *data, size_t size) {
    char *at = map_ + length_ - page_ - size;
    std::copy(data, data + size, at);
    return at;
  }

 private:
  char *map_ = nullptr;
  size_t length_ = 0;
  size_t page_ = 0;
};

#endif  // VESKNS_TESTS_CLI_PAGE_END_H
