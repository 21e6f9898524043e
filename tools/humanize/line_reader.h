// SPDX-License-Identifier: MIT
// Standard input as whole lines: blocks are read into one buffer, and the
// lines that have ended are handed on where they lie, as one run, with the
// terminator stored after the data and padding after it, so that a scan may
// load words past a line's end and finds each line's end by its terminator
// as it goes. A line cut by a read is moved to the front of the buffer and
// completed by the next. A line longer than the hold comes in pieces instead.
#ifndef VESKNS_TOOLS_HUMANIZE_LINE_READER_H
#define VESKNS_TOOLS_HUMANIZE_LINE_READER_H

#include <cstddef>
#include <cstring>
#include <memory>

namespace humanize_cli {

// A run of whole lines, or a piece of a line longer than the hold.
struct Piece {
  const char *begin;
  // Whole: the terminator of the run's last line, the one stored after the
  // data if the input ended without one. Else the content's end: before the
  // CR and terminator.
  const char *end;
  bool whole;       // lines entire, each at most `hold` bytes with its ending
  bool ends_line;   // the line ends after this piece (whole: always)
  bool cr;          // not whole, with ends_line: a CR came before the terminator
  bool terminator;  // with ends_line: the terminator came (not the input's end)
};

class LineReader {
 public:
  // Bytes after the data, readable and set, in which a scan may load words.
  static constexpr size_t kPadding = 32;

  // Asks for the buffer's memory, which is touched only as reads fill it.
  LineReader(size_t hold, size_t block, char terminator);
  // False if the memory could not be had.
  bool ready() const { return buffer_ != nullptr; }

  // Where the next read goes and how much it may take (at least `block`).
  char *space(size_t &size);
  void commit(size_t size);

  // The next run of lines or piece, if the data read holds one; `at_end`
  // once the input has ended, so that a last line without terminator comes
  // too.
  bool next(Piece &piece, bool at_end);

  // `text` placed at the buffer's start with padding after it, for a line
  // that does not come from standard input; it must fit the buffer.
  const char *place(const char *text, size_t size);
  size_t capacity() const { return capacity_; }

 private:
  void pad(size_t at);

  size_t hold_;
  size_t block_;
  char terminator_;
  size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  size_t begin_ = 0;  // the data not yet handed on: [begin_, end_)
  size_t end_ = 0;
  size_t searched_ = 0;  // no terminator in [begin_, searched_)
  bool long_ = false;    // a line longer than the hold is being handed on
};

// The last byte equal to `c` in [p, end), or null.
inline const char *last_byte(const char *p, const char *end, char c) {
  return static_cast<const char *>(memrchr(p, c, static_cast<size_t>(end - p)));
}

// Inline: it runs once a block, and the run it makes is taken at once.
inline bool LineReader::next(Piece &piece, bool at_end) {
  char *const data = buffer_.get();
  const char *const begin = data + begin_;
  const char *const end = data + end_;
  if (!long_ && begin < end) {
    // The last terminator of the data ends a run of whole lines: one search,
    // from the data's end, serves every line of a block.
    const char *last = last_byte(data + searched_, end, terminator_);
    searched_ = end_;
    bool terminated = last != nullptr;
    if (!terminated && at_end) {
      last = end;  // the last line, ended by the terminator stored after it
    }
    if (last != nullptr && static_cast<size_t>(last - begin) + (terminated ? 1 : 0) > hold_) {
      // Only as many lines as the hold: then each of them fits it.
      last = last_byte(begin, begin + hold_, terminator_);
      terminated = true;
      searched_ = begin_ + hold_;  // for a first line longer than the hold
    }
    if (last != nullptr) {
      piece = {begin, last, true, true, false, terminated};
      begin_ = terminated ? static_cast<size_t>(last + 1 - data) : end_;
      searched_ = begin_;
      return true;
    }
  }
  // The first line is longer than the hold, or the data holds no terminator.
  const void *const hit = std::memchr(data + searched_, terminator_, end_ - searched_);
  searched_ = end_;
  if (hit != nullptr || (at_end && (begin < end || long_))) {
    const char *const stop = hit != nullptr ? static_cast<const char *>(hit) : end;
    const bool cr = stop > begin && stop[-1] == '\r';
    piece = {begin, cr ? stop - 1 : stop, false, true, cr, hit != nullptr};
    begin_ = hit != nullptr ? static_cast<size_t>(stop + 1 - data) : end_;
    searched_ = begin_;
    long_ = false;
    return true;
  }
  if (!long_ && end_ - begin_ <= hold_) {
    return false;  // the line may still fit: wait for its end
  }
  // A piece of a long line: all of it but a CR at its end, which may yet be
  // the line's ending.
  long_ = true;
  const char *stop = end;
  if (stop > begin && stop[-1] == '\r') {
    --stop;
  }
  if (stop == begin) {
    return false;
  }
  piece = {begin, stop, false, false, false, false};
  begin_ = static_cast<size_t>(stop - data);
  searched_ = begin_;
  return true;
}

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_LINE_READER_H
