// SPDX-License-Identifier: MIT
// Standard input as whole lines: blocks are read into one buffer, and each
// line that has ended is handed on where it lies, with padding after it so
// that a scan may load words past its end. A line cut by a read is moved to
// the front of the buffer and completed by the next. A line longer than the
// hold comes in pieces instead.
#ifndef VESKNS_TOOLS_HUMANIZE_LINE_READER_H
#define VESKNS_TOOLS_HUMANIZE_LINE_READER_H

#include <cstddef>
#include <cstring>
#include <memory>

namespace humanize_cli {

// A line, or a piece of one longer than the hold.
struct Piece {
  const char *begin;
  const char *end;  // the content's end: before the CR and terminator
  bool whole;       // the line entire, at most `hold` bytes with its ending
  bool ends_line;   // the line ends after this piece
  bool cr;          // with ends_line: a CR came before the terminator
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

  // The next line or piece, if the data read holds one; `at_end` once the
  // input has ended, so that a last line without terminator comes too.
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

// Inline: it runs once a line, and the piece it makes is taken at once.
inline bool LineReader::next(Piece &piece, bool at_end) {
  char *const data = buffer_.get();
  const char *const begin = data + begin_;
  const char *const end = data + end_;
  // The bytes of a cut line are searched once, not again with each read.
  const void *const hit = std::memchr(data + searched_, terminator_, end_ - searched_);
  searched_ = end_;
  if (hit != nullptr || (at_end && (begin < end || long_))) {
    const char *const stop = hit != nullptr ? static_cast<const char *>(hit) : end;
    const bool cr = stop > begin && stop[-1] == '\r';
    const auto size = static_cast<size_t>(stop - begin) + (hit != nullptr ? 1 : 0);
    piece = {begin, cr ? stop - 1 : stop, !long_ && size <= hold_, true, cr, hit != nullptr};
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
