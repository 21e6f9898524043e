// SPDX-License-Identifier: MIT
// Fuzz target for the humanize program's line processor. The first bytes
// choose the options, the rest is standard input. The processor must give,
// whether fed whole or in small pieces, exactly what a plain line-by-line
// model gives: the listed fields converted and aligned, every other byte as
// it was, a bad line unchanged, and one message for it. With almost nothing
// held, a bad line may keep the conversions written before its bad field (the
// one documented difference) but never loses or repeats a byte. The model
// renders every count with the library: the fitted texts, or the short ones
// of --to=iec, iec-i and si, rounded as --round says; it so holds the
// processor's own byte texts (byte_text.h) to the library's byte for byte.
// Where a text goes, padded to --padding's columns and aligned in the blanks
// before its field, the model takes from the program's documented rule, not
// from its code. With --from it reads each field whole with
// veskns_parse_count. A byte 0x01 in the input, then two more, stands for a
// run of 1016 to 1271 of the third: fields with more than 1024 bytes after
// their digits. The tight runs take a hold of almost nothing or within a few
// bytes of the first line's length, and pieces of a fixed size or random
// ones.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "byte_text.h"
#include "format_parts.h"
#include "line_processor.h"
#include "memory_io.h"
#include "veskns/humanize.h"

namespace {

constexpr size_t kOptionBytes = 8;

void check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Field {
  size_t gap_begin;  // the blanks before it (blank-separated fields)
  size_t begin;
  size_t end;
};

// The fields of a line's content, as the options split it.
std::vector<Field> split_fields(const humanize_cli::Options &options, const std::string &content) {
  std::vector<Field> fields;
  if (options.delimiter >= 0) {
    size_t begin = 0;
    for (;;) {
      const size_t hit = content.find(static_cast<char>(options.delimiter), begin);
      const size_t end = hit == std::string::npos ? content.size() : hit;
      fields.push_back({begin, begin, end});
      if (hit == std::string::npos) {
        return fields;
      }
      begin = hit + 1;
    }
  }
  size_t at = 0;
  for (;;) {
    size_t begin = at;
    while (begin < content.size() && is_blank(content[begin])) {
      ++begin;
    }
    if (begin == content.size()) {
      return fields;
    }
    size_t end = begin;
    while (end < content.size() && !is_blank(content[end])) {
      ++end;
    }
    fields.push_back({at, begin, end});
    at = end;
  }
}

// With --from: the count that `text` is, read as the mode says, or a
// veskns_parse_count error.
int read_from(const humanize_cli::Options &options, const std::string &text, uint64_t &value) {
  const char *const unit = options.number_mode ? options.suffix.c_str() : "B";
  const bool iec = options.from == humanize_cli::From::kIec;
  int result = veskns_parse_count(text.data(), text.size(), unit, iec ? 1024 : 1000, &value);
  if (options.from == humanize_cli::From::kAuto && result == VESKNS_PARSE_NOT_A_COUNT) {
    result = veskns_parse_count(text.data(), text.size(), unit, 1024, &value);
  }
  return result;
}

// With --from, or a --unit-separator of one space, blank-separated fields: a
// field of an optional '-', then digits and bytes of the decimal mark with a
// digit among them, one space, and a word that does not begin with a digit
// and reads as its prefix and/or unit (without --from: is the suffix), are
// one field.
void join_units(const humanize_cli::Options &options, const std::string &content,
                std::vector<Field> &fields) {
  for (size_t i = 0; i + 1 < fields.size(); ++i) {
    const Field &number = fields[i];
    const Field &word = fields[i + 1];
    const std::string text = content.substr(number.begin, number.end - number.begin);
    const std::string unit = content.substr(word.begin, word.end - word.begin);
    uint64_t value = 0;
    // The library reads prefixes up to E, the program up to Y: a Z or a Y
    // makes a unit word as an E does.
    std::string probe = unit;
    if (!probe.empty() && (probe[0] == 'Z' || probe[0] == 'Y')) {
      probe[0] = 'E';
    }
    const std::string mark = options.numeric.decimal_mark;
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.find_first_not_of("0123456789" + mark, sign) == std::string::npos &&
        text.find_first_of("0123456789") != std::string::npos && word.begin == number.end + 1 &&
        content[number.end] == ' ' && !is_digit(unit[0]) &&
        (options.from != humanize_cli::From::kPlain
             ? read_from(options, "1 " + probe, value) != VESKNS_PARSE_NOT_A_COUNT
             : options.number_mode && unit == options.suffix)) {
      fields[i].end = word.end;
      fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
}

std::vector<Field> fields_of(const humanize_cli::Options &options, const std::string &content) {
  std::vector<Field> fields = split_fields(options, content);
  if ((options.from != humanize_cli::From::kPlain ||
       (options.has_unit_separator && options.unit_separator == " ")) &&
      options.delimiter < 0) {
    join_units(options, content, fields);
  }
  return fields;
}

bool listed(const humanize_cli::Options &options, uint64_t field) {
  for (const humanize_cli::FieldRange &range : options.fields.ranges()) {
    if (range.first <= field && field <= range.last) {
      return true;
    }
  }
  return false;
}

std::string quoted(const std::string &field) {
  std::string shown = field.substr(0, 64);
  if (field.size() <= 64) {
    while (!shown.empty() && is_blank(shown.back())) {
      shown.pop_back();
    }
  }
  std::string text = "'";
  for (const char c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f && c != '\\') {
      text += c;
    } else {
      const char hex[] = "0123456789abcdef";
      text += "\\x";
      text += hex[u >> 4];
      text += hex[u & 15];
    }
  }
  return text + (field.size() > 64 ? "...'" : "'");
}

// A field's count, or false with the reason after the quote.
bool field_count(const humanize_cli::Options &options, const std::string &core, uint64_t &value,
                 std::string &reason) {
  if (options.from != humanize_cli::From::kPlain) {
    const int result = read_from(options, core, value);
    reason = result == VESKNS_PARSE_OUT_OF_RANGE ? " is out of range" : " is not a count";
    return result == 0;
  }
  bool digits = !core.empty();
  for (const char c : core) {
    digits = digits && is_digit(c);
  }
  if (!digits) {
    reason = " is not a count";
    return false;
  }
  value = 0;
  for (const char c : core) {
    const auto digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) {
      reason = " is out of range";
      return false;
    }
    value = value * 10 + digit;
  }
  return true;
}

// The short text of `value`, from the library with room to spare: it must
// never need more than its suffix and 7 characters.
std::string short_text(const humanize_cli::Options &options, uint64_t value) {
  unsigned flags = 0;
  if (options.form == humanize_cli::Form::kSi) {
    flags |= VESKNS_SHORT_SI;
  } else if (options.form == humanize_cli::Form::kIecI) {
    flags |= VESKNS_SHORT_IEC_I;
  }
  if (options.round == humanize_cli::Round::kDown) {
    flags |= VESKNS_SHORT_ROUND_DOWN;
  } else if (options.round == humanize_cli::Round::kNearest) {
    flags |= VESKNS_SHORT_ROUND_NEAREST;
  }
  std::vector<char> buffer(options.suffix.size() + 64);
  const int length =
      veskns_humanize_short(buffer.data(), buffer.size(), value, options.suffix.c_str(), flags);
  check(length > 0 && static_cast<size_t>(length) <= options.suffix.size() + 7);
  return {buffer.data(), static_cast<size_t>(length)};
}

// The library's fitted text of `value` in `width` characters: its length,
// negative if refused, `width` + 1 or more if cut short.
int library_fitted(const humanize_cli::Options &options, uint64_t value, size_t width,
                   std::string &text) {
  std::vector<char> buffer(width + 1);
  const int length = options.number_mode
                         ? veskns_humanize_number(buffer.data(), buffer.size(), value,
                                                  options.suffix.c_str(), options.divisor)
                         : veskns_format_bytes(buffer.data(), buffer.size(), value);
  text = length >= 0 && static_cast<size_t>(length) < buffer.size() ? buffer.data() : "";
  return length;
}

// The fitted text of `value`, or false with the reason after the quote. A
// count that is not zero never shows as "0 KB": it is the bare count (and
// the suffix) if that fits the width, and else does not fit.
bool fitted_text(const humanize_cli::Options &options, uint64_t value, std::string &text,
                 std::string &reason) {
  const int length = library_fitted(options, value, options.width, text);
  if (length < 0) {
    reason = " cannot be divided by 0";
    return false;
  }
  if (value != 0 && static_cast<size_t>(length) <= options.width && text[0] == '0') {
    text = std::to_string(value);
    if (options.number_mode && !options.suffix.empty()) {
      text += " " + options.suffix;
    }
  }
  if (static_cast<size_t>(length) > options.width || text.size() > options.width) {
    reason = " does not fit in " + std::to_string(options.width) + " characters";
    return false;
  }
  const size_t after = text.find_first_not_of("0123456789");
  if (after != std::string::npos && text[after] == ' ' &&
      (options.compact ||
       (options.number_mode && options.suffix.empty() && after + 1 == text.size()))) {
    text.erase(after, 1);
  }
  if (options.pad && text.size() < options.width) {
    text.insert(0, options.width - text.size(), ' ');
  }
  return true;
}

// The text of a field that is not a plain count (a sign, a fraction, a
// prefix, a count past 64 bits), or false with the reason: taken from the
// program's FieldText, whose texts the number tests hold to exact values;
// here the line's way around them is checked.
bool number_text(const humanize_cli::Options &options, const std::string &core, std::string &text,
                 std::string &reason) {
  humanize_cli::FieldText field(options);
  std::string padded = core + std::string(humanize_cli::kFieldPadding, '\0');
  uint64_t value = 0;
  humanize_cli::Fault fault = field.read(padded.data(), padded.data() + core.size(), value);
  if (fault == humanize_cli::Fault::kNone) {
    fault = field.make(value);
  }
  switch (fault) {
    case humanize_cli::Fault::kNone: {
      std::vector<char> out(field.length() + humanize_cli::kShortCopy);
      text.assign(out.data(), static_cast<size_t>(field.put(out.data()) - out.data()));
      return true;
    }
    case humanize_cli::Fault::kOutOfRange:
      reason = " is out of range";
      break;
    case humanize_cli::Fault::kProductOutOfRange:
      reason = " times " + std::to_string(humanize_cli::unit_value(options.from_unit)) +
               " is out of range";
      break;
    case humanize_cli::Fault::kNoFit:
      reason = " does not fit in " + std::to_string(options.width) + " characters";
      break;
    case humanize_cli::Fault::kDivisorZero:
      reason = " cannot be divided by 0";
      break;
    case humanize_cli::Fault::kNotCount:
      reason = " is not a count";
      break;
  }
  return false;
}

// A field's text, or false with the reason after the quote: its count in the
// form the options choose, padded to --padding's columns.
bool field_text(const humanize_cli::Options &options, const std::string &core, std::string &text,
                std::string &reason) {
  uint64_t value = 0;
  // The options whose texts only the exact way makes.
  const bool exact = options.has_format || options.has_unit_separator ||
                     (options.plain && !options.suffix.empty()) || options.to_unit.count != 1 ||
                     options.to_unit.power != 0 || options.numeric.decimal_mark != ".";
  if (exact || options.from != humanize_cli::From::kPlain ||
      !field_count(options, core, value, reason) ||
      __builtin_mul_overflow(value, humanize_cli::unit_value(options.from_unit), &value)) {
    return number_text(options, core, text, reason);
  }
  if (options.plain) {
    // --to=none writes the --suffix after the number, as numfmt does.
    text = std::to_string(value) + (options.number_mode ? options.suffix : "");
    if (options.pad && text.size() < options.width) {
      text.insert(0, options.width - text.size(), ' ');
    }
  } else if (options.form != humanize_cli::Form::kFit) {
    text = short_text(options, value);
  } else if (!fitted_text(options, value, text, reason)) {
    return false;
  }
  const size_t columns = static_cast<size_t>(std::abs(options.padding));
  if (text.size() < columns) {
    text.insert(options.padding > 0 ? 0 : text.size(), columns - text.size(), ' ');
  }
  return true;
}

struct LineModel {
  bool good = true;
  std::string out;                   // the line as printed when good
  std::string message;               // for a bad line, after "line N: "
  std::vector<std::string> partial;  // a bad line with its first fields converted
};

// One line's content (without CR and terminator).
LineModel model_line(const humanize_cli::Options &options, const std::string &content) {
  LineModel model;
  std::vector<Field> fields = fields_of(options, content);
  const bool blank_fields = options.delimiter < 0;
  if (fields.empty()) {
    fields.push_back({0, content.size(), content.size()});  // field 1 is always there
  }
  std::string converted;  // the line so far with its listed fields converted
  size_t copied = 0;      // the bytes of `content` before it
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field &field = fields[i];
    const uint64_t number = i + 1;
    if (!listed(options, number)) {
      continue;
    }
    size_t begin = field.begin;
    size_t end = field.end;
    if (!blank_fields) {
      while (begin < end && is_blank(content[begin])) {
        ++begin;
      }
    }
    size_t core_end = end;
    while (!blank_fields && core_end > begin && is_blank(content[core_end - 1])) {
      --core_end;
    }
    const std::string core = content.substr(begin, core_end - begin);
    std::string text;
    std::string reason;
    if (!field_text(options, core, text, reason)) {
      model.good = false;
      model.message = (options.fields.several() ? "field " + std::to_string(number) + ": " : "") +
                      quoted(content.substr(begin, end - begin)) + reason;
      model.partial.push_back(converted + content.substr(copied));
      // A number then blanks (with -d) may have been converted before the
      // bad byte after them came.
      size_t number_end = begin;
      while (number_end < end && !is_blank(content[number_end])) {
        ++number_end;
      }
      std::string early;
      std::string ignored;
      if (!blank_fields && number_end > begin && number_end < end &&
          is_blank(content[number_end]) &&
          field_text(options, content.substr(begin, number_end - begin), early, ignored)) {
        std::string partial = converted;
        partial += content.substr(copied, begin - copied);
        partial += early;
        partial += content.substr(number_end);
        model.partial.push_back(partial);
      }
      return model;
    }
    std::string before = content.substr(copied, begin - copied);
    if (blank_fields) {
      const std::string gap = content.substr(field.gap_begin, field.begin - field.gap_begin);
      if (!gap.empty() && gap.find('\t') == std::string::npos) {
        // The text is right-aligned in the span of the spaces and the count,
        // one space at least after a field before it. --padding replaces
        // that: one space after a field before it, none at the line's start.
        const size_t span = gap.size() + (end - begin);
        size_t spaces = span > text.size() ? span - text.size() : 0;
        if (options.padding != 0) {
          spaces = 0;
        }
        if (number > 1) {
          spaces = options.padding != 0 ? 1 : std::max<size_t>(spaces, 1);
        }
        before = content.substr(copied, field.gap_begin - copied) + std::string(spaces, ' ');
      }
    }
    // Before this field: the line with the fields so far converted.
    model.partial.push_back(converted + content.substr(copied));
    converted += before + text;
    copied = core_end;
  }
  model.out = converted + content.substr(copied);
  return model;
}

struct InputLine {
  std::string content;  // without the line's end
  std::string ending;   // a CR before the terminator, and the terminator
};

std::vector<InputLine> split_lines(const std::string &input, char terminator) {
  std::vector<InputLine> lines;
  for (size_t at = 0; at < input.size();) {
    const size_t stop = std::min(input.find(terminator, at), input.size());
    InputLine line{input.substr(at, stop - at), ""};
    if (!line.content.empty() && line.content.back() == '\r') {
      line.content.pop_back();
      line.ending = "\r";
    }
    if (stop < input.size()) {
      line.ending += terminator;
    }
    lines.push_back(std::move(line));
    at = stop + 1;
  }
  return lines;
}

// The input with each 0x01, count byte and byte replaced by 1016 + count
// copies of that byte (eight runs at most).
std::string expanded(const std::string &input) {
  std::string out;
  size_t runs = 0;
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\x01' && i + 2 < input.size() && runs < 8) {
      out.append(1016 + static_cast<unsigned char>(input[i + 1]), input[i + 2]);
      i += 2;
      ++runs;
    } else {
      out += input[i];
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < kOptionBytes) {
    return 0;
  }
  const uint8_t *o = data;
  humanize_cli::Options options;
  const humanize_cli::Invalid policies[] = {
      humanize_cli::Invalid::kAbort, humanize_cli::Invalid::kFail, humanize_cli::Invalid::kWarn,
      humanize_cli::Invalid::kIgnore};
  options.invalid = policies[o[0] & 3];
  options.pad = (o[0] & 4) != 0;
  options.terminator = (o[0] & 8) != 0 ? '\0' : '\n';
  options.compact = (o[0] & 32) != 0;
  options.number_mode = (o[0] & 64) != 0;
  if (options.number_mode) {
    const int32_t divisors[] = {1000, 1024, 2, 0, -1, 7, 1, 1000000};
    options.divisor = divisors[o[4] >> 5];
    options.suffix = std::string("B/s", o[4] & 3);
  }
  options.width = humanize_cli::least_width(options) + o[1] % 24;
  const char *const lists[] = {"1", "2", "3", "1,3", "2-", "-", "-2", "1-2,4"};
  check(options.fields.parse(lists[o[2] & 7]));
  if ((o[0] & 16) != 0) {
    const char delimiters[] = {',', ':', ' ', '\t', '\r', '0', '\x7f', '\xff'};
    options.delimiter = static_cast<unsigned char>(delimiters[o[3] & 7]);
  }
  const uint64_t units[] = {1, 1, 2, 1000, 1024, 3, uint64_t{1} << 40, UINT64_MAX};
  options.from_unit.count = units[(o[3] >> 3) & 7];
  options.header = (o[4] >> 2) % 3;
  // --from on inputs shorter than what it reads of a field, and --to=none.
  const humanize_cli::From froms[] = {humanize_cli::From::kPlain, humanize_cli::From::kIec,
                                      humanize_cli::From::kSi, humanize_cli::From::kAuto};
  options.from = froms[(o[5] >> 5) & 3];
  options.plain = (o[5] & 128) != 0 && (o[1] & 128) != 0;
  // The form (0 is the fitted texts, 4 --to=none), its rounding and, with
  // --suffix, the short forms' own suffixes.
  const humanize_cli::Form forms[] = {humanize_cli::Form::kFit,  humanize_cli::Form::kIec,
                                      humanize_cli::Form::kIecI, humanize_cli::Form::kSi,
                                      humanize_cli::Form::kFit,  humanize_cli::Form::kIec,
                                      humanize_cli::Form::kSi,   humanize_cli::Form::kIecI};
  if ((o[6] & 7) == 4) {
    options.plain = true;
  } else if (!options.plain) {
    options.form = forms[o[6] & 7];
  }
  if (humanize_cli::short_form(options)) {
    // The command line refuses -w, -p, -c and --divisor beside a short form.
    const humanize_cli::Options defaults;
    options.width = defaults.width;
    options.pad = false;
    options.compact = false;
    options.divisor = defaults.divisor;
    if (options.number_mode) {
      const char *const suffixes[] = {"B", "", "Hz", "B/s", " B", "iB", "/s", "B per second"};
      options.suffix = suffixes[(o[6] >> 5) & 7];
    }
  }
  if (humanize_cli::short_form(options) || options.plain) {
    const humanize_cli::Round rounds[] = {humanize_cli::Round::kUp, humanize_cli::Round::kDown,
                                          humanize_cli::Round::kNearest, humanize_cli::Round::kUp};
    options.round = rounds[(o[6] >> 3) & 3];
  }
  // --padding: none, or 1 to 32 columns either way (never with -p).
  if ((o[7] & 64) != 0) {
    options.padding = 1 + (o[7] & 31);
    if ((o[7] & 32) != 0) {
      options.padding = -options.padding;
    }
    options.pad = false;
  }
  // The locale's marks (de_DE's), --format and --to-unit, and
  // --unit-separator, from bits the choices above leave free.
  if ((o[3] & 64) != 0) {
    options.numeric = {",", ".", "\3"};
  }
  if ((o[3] & 128) != 0 && (humanize_cli::short_form(options) || options.plain)) {
    const char *const formats[] = {"%.2f", "<%'-9.1f>", "%08f", "x%.0fy"};
    check(humanize_cli::parse_format(formats[(o[4] >> 2) & 3], options.format).empty());
    options.has_format = true;
    options.grouping = options.format.grouping && options.plain;
    if ((o[4] & 128) != 0) {
      options.to_unit = {1, 1000, 1};
    }
  }
  if ((o[7] & 128) != 0) {
    options.has_unit_separator = true;
    options.unit_separator = (o[2] & 8) != 0 ? " " : "\xc2\xa0";
  }
  const size_t piece = 1 + o[5] % 17;
  const std::string input = expanded(
      std::string(reinterpret_cast<const char *>(data) + kOptionBytes, size - kOptionBytes));

  // The first bytes of the input as one count of any size, in byte mode.
  if (!options.number_mode) {
    uint64_t value = 0;
    std::memcpy(&value, input.data(), std::min(input.size(), sizeof value));
    humanize_cli::Options bytes = options;
    bytes.compact = false;
    bytes.pad = false;
    std::string want;
    std::string reason;
    const bool fits = fitted_text(bytes, value, want, reason);
    const humanize_cli::ByteText text(value, options.width);
    std::vector<char> ours(options.width + 1, '\0');
    check(text.length() == (fits ? want.size() : 0));
    check(text.length() == 0 ||
          (text.put(ours.data()) == ours.data() + text.length() && want == ours.data()));
  }

  const humanize_cli_test::Output whole =
      humanize_cli_test::run_in_pieces(options, input, input.size() + 1);
  const humanize_cli_test::Output pieces = humanize_cli_test::run_in_pieces(options, input, piece);
  check(pieces == whole);
  check(humanize_cli_test::run_in_random_pieces(options, input, o[4], 64) == whole);

  // The model, line by line.
  const std::vector<InputLine> lines = split_lines(input, options.terminator);
  std::string want;
  std::string messages;
  bool any_bad = false;
  uint64_t number = 0;
  for (const InputLine &input_line : lines) {
    const std::string &content = input_line.content;
    if (++number <= options.header) {
      want += content + input_line.ending;
      continue;
    }
    const LineModel line = model_line(options, content);
    if (line.good) {
      want += line.out + input_line.ending;
      continue;
    }
    any_bad = true;
    if (options.invalid != humanize_cli::Invalid::kIgnore) {
      messages += "humanize: line " + std::to_string(number) + ": " + line.message + "\n";
    }
    if (options.invalid == humanize_cli::Invalid::kAbort) {
      break;
    }
    want += content + input_line.ending;
  }
  check(whole.out == want);
  check(whole.err == messages);
  const bool fails = options.invalid == humanize_cli::Invalid::kAbort ||
                     options.invalid == humanize_cli::Invalid::kFail;
  check(whole.status == (any_bad && fails ? 1 : 0));

  // Holding almost nothing: every good line as before; a bad line as it was
  // or with the conversions before its bad byte kept.
  if ((o[0] & 128) != 0) {
    // Almost nothing, or about the first line: that line and its like fit
    // the hold or miss it by a few bytes.
    const size_t first_line = std::min(input.find(options.terminator), input.size());
    const size_t hold =
        (o[1] & 64) != 0 ? std::max<size_t>(first_line + (o[2] >> 3) % 7, 4) - 3 : 1 + (o[2] >> 3);
    const humanize_cli_test::Output tight =
        humanize_cli_test::run_in_pieces(options, input, piece, hold);
    check(tight.err == whole.err && tight.status == whole.status);
    std::string rebuilt;
    uint64_t line_number = 0;
    size_t out_at = 0;
    for (const InputLine &input_line : lines) {
      const std::string &content = input_line.content;
      const std::string &ending = input_line.ending;
      LineModel line;
      if (++line_number > options.header) {
        line = model_line(options, content);
      } else {
        line.out = content;
      }
      if (line.good) {
        rebuilt = line.out + ending;
      } else {
        std::string form = content + ending;
        for (const std::string &partial : line.partial) {
          const std::string candidate = partial + ending;
          if (tight.out.compare(out_at, candidate.size(), candidate) == 0) {
            form = candidate;
          }
        }
        if (options.invalid == humanize_cli::Invalid::kAbort) {
          // The line's start may have been written before the message.
          check(out_at <= tight.out.size());
          bool prefix =
              tight.out.size() - out_at <= form.size() &&
              form.compare(0, tight.out.size() - out_at, tight.out, out_at, std::string::npos) == 0;
          for (const std::string &partial : line.partial) {
            prefix = prefix || (tight.out.size() - out_at <= partial.size() &&
                                partial.compare(0, tight.out.size() - out_at, tight.out, out_at,
                                                std::string::npos) == 0);
          }
          check(prefix);
          return 0;
        }
        rebuilt = form;
      }
      check(tight.out.compare(out_at, rebuilt.size(), rebuilt) == 0);
      out_at += rebuilt.size();
    }
    check(out_at == tight.out.size());
  }
  return 0;
}
