// Helpers shared by the fuzz targets: reading typed values from the fuzzer's
// bytes, a heap block of exactly the size under test, and a loud failure.
#ifndef VESKNS_FUZZ_SUPPORT_H
#define VESKNS_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace fuzz {

// Takes values from the front of the input; once it is used up, every value
// reads as zero, so any input decodes to some call. Multi-byte values are
// assembled little-endian by hand, so an input means the same call on every
// byte order and word width.
class ByteReader {
 public:
  ByteReader(const std::uint8_t *data, std::size_t size) : data_(data), left_(size) {}

  bool empty() const { return left_ == 0; }

  std::uint8_t U8() {
    if (left_ == 0) {
      return 0;
    }
    --left_;
    return *data_++;
  }

  std::uint64_t Bits(int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      value |= static_cast<std::uint64_t>(U8()) << (8 * i);
    }
    return value;
  }

  std::uint16_t U16() { return static_cast<std::uint16_t>(Bits(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Bits(4)); }
  std::uint64_t U64() { return Bits(8); }

  // Up to `most` bytes as text, stopping before a NUL (which is consumed).
  std::string Text(std::size_t most) {
    std::string text;
    while (left_ > 0 && text.size() < most) {
      char c = static_cast<char>(U8());
      if (c == '\0') {
        break;
      }
      text += c;
    }
    return text;
  }

 private:
  const std::uint8_t *data_;
  std::size_t left_;
};

// A heap block of exactly `size` bytes, so that AddressSanitizer reports any
// write past it, filled with a pattern so that untouched bytes show.
class HeapBuffer {
 public:
  static constexpr char kFill = '\x5a';

  explicit HeapBuffer(std::size_t size) : size_(size), bytes_(new char[size]) {
    std::memset(bytes_.get(), kFill, size);
  }

  char *data() { return bytes_.get(); }
  const char *data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }

  // True when the block starts with `written` and the rest is untouched.
  bool Holds(const std::string &written) const {
    if (written.size() > size_ || std::memcmp(bytes_.get(), written.data(), written.size()) != 0) {
      return false;
    }
    for (std::size_t i = written.size(); i < size_; ++i) {
      if (bytes_[i] != kFill) {
        return false;
      }
    }
    return true;
  }

  // The text before the first NUL; the whole block if it has none.
  std::string Text() const { return std::string(bytes_.get(), strnlen(bytes_.get(), size_)); }

 private:
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
};

// Bytes shown with C escapes, for failure reports.
inline std::string Quote(const char *bytes, std::size_t length) {
  std::string out = "\"";
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

inline std::string Quote(const std::string &bytes) { return Quote(bytes.data(), bytes.size()); }

// Reports a broken contract and stops, so that libFuzzer keeps the input and
// the replay run fails.
[[noreturn]] inline void Fail(const std::string &what, const std::string &call) {
  std::fprintf(stderr, "contract broken: %s\n  in %s\n", what.c_str(), call.c_str());
  std::abort();
}

}  // namespace fuzz

#endif  // VESKNS_FUZZ_SUPPORT_H
