// SPDX-License-Identifier: MIT
// The line processor: replaces the counts in the listed fields of each line
// with their texts and passes every other byte on. main.cpp reads standard
// input into it; the tests and the fuzz target feed it from memory.
#ifndef VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H
#define VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "field_list.h"
#include "field_text.h"
#include "fields.h"
#include "line_reader.h"
#include "options.h"
#include "short_copy.h"

namespace humanize_cli {

// Where bytes go. write() returns false once the bytes could not be written;
// the processor then writes nothing more and stops.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual bool write(const char *data, size_t size) = 0;
};

// Takes input in pieces of any size, split anywhere, and gives the same bytes
// however it is split. A line is judged as a whole: if every listed field that
// it has holds a count, each is replaced; otherwise the line is bad and, unless
// the policy is to abort, written as it was, from its own bytes.
//
// Memory stays bounded: a line is held whole up to `hold_limit` bytes, and
// its output up to as much. A longer line is taken in pieces, and what it
// held of output past that is written as it stands: a bad field further on
// is reported but no longer undoes the conversions before it (and under
// kAbort the start of that line is left in the output). Runs of blanks and
// leading zeros cost no memory however long they are.
//
// The buffers are asked for by the constructor and touched only as they
// fill; ready() says whether they could be had. Nothing may be fed before.
class LineProcessor {
 public:
  static constexpr size_t kDefaultHoldLimit = size_t{1} << 20;
  // A block and the output made from it stay in one core's second-level cache
  // at this size (larger blocks made a run of short lines 10 to 15 % slower),
  // and a pipe gives no more at once.
  static constexpr size_t kReadSize = size_t{64} << 10;

  LineProcessor(const Options &options, Sink &out, Sink &err,
                size_t hold_limit = kDefaultHoldLimit);
  LineProcessor(const LineProcessor &) = delete;
  LineProcessor &operator=(const LineProcessor &) = delete;
  bool ready() const;

  // Standard input: where the next read goes and how many bytes it may take,
  // then how many it took. Every line that has ended is processed.
  char *read_space(size_t &size);
  void read_done(size_t size);
  // The same for input in memory, in pieces of any size.
  void feed(const char *data, size_t size);
  // Once at the input's end.
  void finish();

  // One COUNT given as an argument: processed like a line, ended with the
  // terminator, reported as "argument N".
  void argument(std::string_view text);

  // Writes every byte that is final. False once a write has failed.
  bool flush();

  // True once nothing more will be processed: an abort, or a write error.
  bool stopped() const { return stopped_; }
  bool write_failed() const { return write_failed_; }
  // True once a line has had a field that could not be converted.
  bool some_bad() const { return some_bad_; }
  // 1 after an abort, a bad line under kFail, or a write error; else 0.
  int exit_status() const { return failed_ || write_failed_ ? 1 : 0; }

 private:
  // Room in the output buffer past twice the hold: a line's held output (at
  // most the hold), a field's output after it (at most the line and its
  // text), and final output between two flushes.
  static constexpr size_t kSlack = size_t{64} << 10;
  // Bytes past the output's capacity that a short copy may write over.
  static constexpr size_t kOverrun = kShortCopy;
  // A bad field longer than this is quoted in part, followed by "...".
  static constexpr size_t kQuoteLimit = 64;

  void process(bool at_end);
  void take(const Piece &piece);
  bool listed(FieldCursor &cursor, uint64_t field) const;

  // The one way of a line that fits the hold (line_processor.cpp).
  // What the scan of a line needs, loaded once a run: the output's stores
  // may alias the members, which would else be loaded again for each line.
  struct Scan {
    LineEnds ends;
    const char *unwritten;
    uint64_t first_listed;
    uint64_t last_listed;
    bool blank;
    bool from;
    bool one_range;
    bool one_field;
  };
  void take_lines(const char *begin, const char *last, const char *limit, bool written);
  const char *line_start(const char *begin, const Scan &scan);
  const char *whole_line(const char *begin, const Scan &scan);
  // whole_line() as a call, for the loop of one-field lines.
  __attribute__((noinline)) const char *other_line(const char *begin, const Scan &scan);
  const char *one_field_line(const char *begin, const Scan &scan);
  const char *line_end(const char *p) const;
  // The bytes from `from` through the line's terminator at `t`, which is
  // left out where it is the one stored after input that ended without one.
  static size_t through_end(const char *from, const char *t, const char *unwritten) {
    return static_cast<size_t>(t - from) + (t != unwritten ? 1 : 0);
  }
  __attribute__((noinline)) const char *join_unit(const char *begin, const char *end, bool listed,
                                                  bool &read, Fault &fault, uint64_t &value) const;
  bool convert_field(const char *gap, const char *begin, const char *end, uint64_t field, bool read,
                     Fault fault, uint64_t value);
  // Out of the way of the good lines, whose loop then keeps its values in
  // registers.
  __attribute__((noinline, cold)) void bad_line(Fault fault, uint64_t field, const char *begin,
                                                const char *end);
  void put_ending(const Piece &line);

  // The way of a line longer than the hold, in pieces (long_line.cpp).
  void long_begin();
  void long_piece(const char *p, const char *end);
  void long_end(const Piece &piece);
  void long_gap();
  void long_field();
  const char *field_bytes(const char *p, const char *end);
  const char *word_bytes(const char *p, const char *end);
  const char *trail_bytes(const char *p, const char *end);
  const char *bad_bytes(const char *p, const char *end);
  bool keep(const char *p, size_t n);
  void word_end();
  void split_word();
  bool end_field();
  void next_field();
  Fault read_core(uint64_t &value, const char *&core_end);
  bool convert_long(bool field_done);
  bool write_long(Fault fault, uint64_t value, const char *core_end, bool field_done);
  void long_bad(Fault fault, bool field_done);
  std::string_view core_text() const;

  // Output (line_processor.cpp).
  void reserve(size_t n) {
    if (capacity_ - length_ < n) {
      make_room(n);
    }
  }
  void make_room(size_t n);
  void put(const char *p, size_t n);
  void put_repeated(char c, uint64_t count);
  void report();

  Options options_;
  Sink &out_;
  Sink &err_;
  size_t hold_limit_;
  bool blank_fields_;  // fields are runs of non-blanks, not split at a byte
  char delimiter_;
  // Counts may have a fraction, a prefix and a unit, after a space: with
  // --from, or with --unit-separator=' '.
  bool from_;
  // The list's first and last fields, and whether it is one range: a field
  // is then listed by two comparisons, with no cursor.
  uint64_t first_listed_;
  uint64_t last_listed_;
  bool one_range_;
  bool one_field_;  // one field listed, of blank fields; with --from, the first
  FieldText text_;
  LineReader reader_;

  // The output; while a line that fits the hold is taken, the bytes from
  // line_out_ on are its output so far, which may still give way to the line
  // as it was, from `kept_` on.
  std::unique_ptr<char[]> buffer_;
  size_t capacity_;
  size_t length_ = 0;
  bool holding_ = false;
  size_t line_out_ = 0;
  // The run of whole lines being taken: where its lines end, and the stored
  // terminator after the input's last line, which is not written.
  LineEnds ends_ = {};
  const char *unwritten_ = nullptr;
  const char *next_line_ = nullptr;  // after a bad line: the next one's start
  const char *copied_ = nullptr;     // the line's bytes before this are in the output
  const char *kept_ = nullptr;       // those before this are final

  bool write_failed_ = false;
  bool stopped_ = false;
  bool failed_ = false;  // a bad line that makes the exit status 1
  bool some_bad_ = false;
  bool arguments_ = false;
  uint64_t line_number_ = 0;

  // A long line, between its pieces.
  enum class Long { kGap, kField, kWord, kTrail, kBadField, kRest };
  bool in_long_ = false;
  Long at_ = Long::kRest;
  FieldCursor cursor_;
  uint64_t field_ = 0;        // the fields begun
  bool next_listed_ = false;  // the field after this gap is listed
  bool listed_ = false;       // the current field is listed
  uint64_t spaces_ = 0;       // the spaces of the gap, not yet written
  bool gap_kept_ = false;     // a tab in the gap: it is written as it is
  bool lead_ = false;         // with -d: the blanks before a listed count
  uint64_t zeros_ = 0;        // a listed field's leading zeros, not yet written
  size_t core_capacity_;
  std::unique_ptr<char[]> core_;  // then the rest of its bytes, `core_size_`
  size_t core_size_ = 0;
  bool seen_ = false;          // the field has a byte
  bool number_ = false;        // a field not listed may be a number so far
  bool number_digit_ = false;  // and has a digit
  std::string word_;           // with --from: the word after a number and a space
  bool bad_ = false;           // the line is bad

  // The first bad field of the line.
  Fault fault_ = Fault::kNone;
  uint64_t bad_field_ = 0;
  bool bad_after_blank_ = false;
  std::string quote_;
};

}  // namespace humanize_cli

#endif  // VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H
