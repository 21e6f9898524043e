// SPDX-License-Identifier: MIT
// Blocks into whole lines, and the pieces of a line longer than the hold.

#include "line_reader.h"

#include <cstring>
#include <new>

namespace humanize_cli {

LineReader::LineReader(size_t hold, size_t block, char terminator)
    : hold_(hold),
      block_(block),
      terminator_(terminator),
      // The cut line (at most `hold` bytes) and a block after it.
      capacity_(hold + block),
      buffer_(new (std::nothrow) char[capacity_ + kPadding]) {
  if (buffer_ != nullptr) {
    pad(0);
  }
}

// The terminator after the data, then zeros: a scan that loads past a line
// reads set bytes, and a run of digits ends there.
void LineReader::pad(size_t at) {
  char *const p = buffer_.get() + at;
  p[0] = terminator_;
  std::memset(p + 1, 0, kPadding - 1);
}

char *LineReader::space(size_t &size) {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    searched_ -= begin_;
    begin_ = 0;
    pad(end_);  // the data may end here, if the read brings nothing
  }
  const size_t room = capacity_ - end_;
  size = room < block_ ? room : block_;
  return buffer_.get() + end_;
}

void LineReader::commit(size_t size) {
  end_ += size;
  pad(end_);
}

const char *LineReader::place(const char *text, size_t size) {
  begin_ = end_ = searched_ = 0;
  std::memcpy(buffer_.get(), text, size);
  pad(size);
  return buffer_.get();
}

}  // namespace humanize_cli
