// SPDX-License-Identifier: MIT
// The line processor: replaces the counts in the listed fields of each line
// with the library's texts and passes every other byte on. main.cpp feeds it
// standard input; the tests and the fuzz target feed it from memory.
#ifndef VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H
#define VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "count_reader.h"
#include "field_list.h"
#include "options.h"

namespace humanize {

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
// the policy is to abort, written as it was.
//
// Memory stays bounded: until a line is judged, what it may still change is
// held, up to `hold_limit` bytes of output and as much of its input. Past that
// the output so far is written as it stands, so a bad field further on in
// such a line is reported but no longer undoes the conversions before it
// (and under kAbort the start of that line is left in the output). Runs of
// blanks and leading zeros cost no memory however long they are.
class LineProcessor {
 public:
  static constexpr size_t kDefaultHoldLimit = size_t{1} << 20;

  LineProcessor(const Options &options, Sink &out, Sink &err,
                size_t hold_limit = kDefaultHoldLimit);
  LineProcessor(const LineProcessor &) = delete;
  LineProcessor &operator=(const LineProcessor &) = delete;

  // Standard input, in pieces of any size; then finish() once at its end.
  void feed(const char *data, size_t size);
  void finish();

  // One COUNT given as an argument: processed like a line, ended with the
  // terminator, reported as "argument N".
  void argument(std::string_view text);

  // Writes every byte that is final: all of the lines that have ended, and
  // what has been decided of the current one. False once a write has failed.
  bool flush();

  // True once nothing more will be processed: an abort, or a write error.
  bool stopped() const { return stopped_; }
  bool write_failed() const { return write_failed_; }
  // 1 after an abort, a bad line under kFail, or a write error; else 0.
  int exit_status() const { return failed_ || write_failed_ ? 1 : 0; }

 private:
  enum class Where {
    kGap,       // blanks between fields (blank-separated fields only)
    kPlain,     // a field that is not listed
    kLead,      // a listed field, blanks before its digits (with -d only)
    kDigits,    // a listed field's digits
    kTrail,     // a listed field, blanks after its digits (with -d only)
    kUnit,      // with --from: a listed field's bytes after its digits
    kWord,      // with --from: after a number and a space, a word that may be its unit
    kBadField,  // the rest of the field that made the line bad
    kRest,      // the rest of a line that is judged, or a header line
  };
  enum class Fault { kNone, kNotCount, kOutOfRange, kProductOutOfRange, kNoFit, kDivisorZero };

  // Where convert_line() writes: at `at`, before `end`; the input before
  // `copied` is written, and the input before `readable` may be loaded.
  struct Emit {
    char *at;
    const char *end;
    const char *copied;
    const char *readable;
  };
  const char *convert_count_line(const char *p, const char *end);
  const char *convert_field_line(const char *p, const char *end, const char *last);
  bool convert_line(const char *p, const char *end, bool cr, const char *readable);
  const char *emit_field(Emit &emit, const char *gap, const char *begin, const char *end,
                         bool first);
  void start_line(const char *p);
  void scan(const char *p, const char *end);
  void keep_piece(const char *end);
  void end_line(const char *at, bool cr, bool terminator);
  void enter_gap(const char *at);
  void start_field(const char *at);
  const char *end_field(const char *at);
  bool convert(const char *at);
  Fault read_with_unit(uint64_t &value);
  std::string_view unit_text();
  size_t unit_length() const;
  void enter_word(const char *at, bool listed);
  bool join_word(const char *at);
  void split_word(const char *at);
  void rescan(const std::string &bytes, const char *at);
  Fault render(uint64_t value, size_t &length);
  Fault render_unpadded(uint64_t value, size_t &length);
  uint64_t aligning_spaces(uint64_t span, size_t length, bool after_a_field) const;
  void go_bad(Fault fault, const char *at);
  const char *bad_field_bytes(const char *p, const char *end);
  void report();

  // The held output: bytes from `committed_` on may still be undone.
  size_t held() const { return length_ - committed_; }
  void commit_held(const char *restart);
  void resume_span(const char *p);
  void settle(const char *at);
  void put_pending_original();
  void pass(const char *p, size_t n);

  void put(const char *p, size_t n);
  void put_repeated(char c, uint64_t count);
  bool make_room(size_t n);

  Options options_;
  Sink &out_;
  Sink &err_;
  size_t hold_limit_;
  bool blank_fields_;  // fields are runs of non-blanks, not split at a byte
  char delimiter_;
  bool several_fields_;
  bool from_;  // counts may have a fraction, a prefix and a unit
  // Byte-mode texts come from ByteText, which writes what the library
  // would. Only where the library's text is veskns_format_bytes's as it is:
  // an option that changes that text must leave this false.
  bool byte_text_;
  // convert_line() writes such texts straight into the output where render()
  // would not change them: no --pad, no --compact, no --to=none.
  bool bytes_in_place_;
  // So, and field 1 is listed: a line that is a count alone takes
  // convert_count_line().
  bool count_lines_;
  // So, and the list is one field: every line takes convert_field_line()
  // first.
  bool one_field_;
  // The list's first and last fields, and whether it names every field in
  // between: convert_line() then needs no cursor.
  uint64_t first_listed_;
  uint64_t last_listed_;
  bool one_range_;

  // The output buffer; while a line is held, [committed_, length_) is that
  // line's output so far, which may yet be replaced by its input.
  std::vector<char> buffer_;
  size_t length_ = 0;
  size_t committed_ = 0;
  std::vector<char> text_;  // the library's buffer: width + 1 bytes

  bool write_failed_ = false;
  bool stopped_ = false;
  bool failed_ = false;  // a bad line that makes the exit status 1
  bool arguments_ = false;
  uint64_t line_number_ = 0;
  bool in_line_ = false;
  bool cr_pending_ = false;

  // The current line.
  Where where_ = Where::kRest;
  FieldCursor cursor_;
  uint64_t field_ = 0;  // the number of fields begun
  bool next_listed_ = false;
  // The input of the held output: `original_`, then the bytes of this piece
  // from `span_` on (null while a pending part began in an earlier piece),
  // then the pending part.
  bool holding_ = false;
  std::string original_;
  const char *span_ = nullptr;
  // The pending part: input not yet in the output because its text depends on
  // what follows. The blanks before a listed field (all spaces so far) and its
  // count; it began at `pending_at_` in this piece, or in an earlier one if
  // that is null, and is then written back from the counts.
  bool pending_ = false;
  const char *pending_at_ = nullptr;
  uint64_t gap_spaces_ = 0;
  bool gap_kept_ = false;  // the blanks before the field are kept as they are
  CountReader count_;
  // The blanks after a count (with -d), as far as a message quotes them.
  std::string trail_;
  // With --from: the bytes of the field after its digits, at most
  // kMostUnitBytes; in kWord, the word after the space so far; and the text
  // that is read.
  std::string tail_;
  std::string word_;
  std::string reading_;
  bool word_listed_ = false;   // the number before the word is a listed field's
  bool plain_number_ = false;  // the field that is not listed is a number so far

  // The first bad field.
  Fault fault_ = Fault::kNone;
  uint64_t bad_field_ = 0;
  bool bad_after_blank_ = false;
  std::string quote_;
};

}  // namespace humanize

#endif  // VESKNS_TOOLS_HUMANIZE_LINE_PROCESSOR_H
