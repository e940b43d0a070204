#include "ui/text_bridge.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <QtEndian>

namespace quellmar::ui {
namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';
constexpr char kReplacementGb18030[] = {'\x84', '\x31', '\xA4', '\x37'};  // U+FFFD

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// One iconv conversion, opened once per thread and reset before each use.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false with errno set where it stopped.
  bool Convert(const char*& in, std::size_t& in_left, char*& out, std::size_t& out_left) {
    char* in_ptr = const_cast<char*>(in);  // iconv's signature; it never writes there
    const std::size_t result = iconv(handle_, &in_ptr, &in_left, &out, &out_left);
    in = in_ptr;
    return result != static_cast<std::size_t>(-1);
  }
  void Reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle_;
};

// Encoding starts from UCS-4 ("WCHAR_T", glibc's own internal form) so that each
// conversion is a single step: from UTF-16 glibc goes through an intermediate
// step and, to report where an unencodable character stands, converts the
// rest of the input again, which makes a name full of emoji quadratic.
Converter& Cp936Encoder() {
  thread_local Converter converter("CP936", "WCHAR_T");
  return converter;
}
Converter& Gb18030Encoder() {
  thread_local Converter converter("GB18030", "WCHAR_T");
  return converter;
}
Converter& Cp936Decoder() {
  thread_local Converter converter(kUtf16, "CP936");
  return converter;
}
Converter& Gb18030Decoder() {
  thread_local Converter converter(kUtf16, "GB18030");
  return converter;
}

bool StartsFourByteSequence(const char* bytes, std::size_t left) {
  if (left < 4) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  const auto b2 = static_cast<unsigned char>(bytes[2]);
  const auto b3 = static_cast<unsigned char>(bytes[3]);
  return b0 >= 0x81 && b0 <= 0xFE && b1 >= 0x30 && b1 <= 0x39 && b2 >= 0x81 && b2 <= 0xFE &&
         b3 >= 0x30 && b3 <= 0x39;
}

static_assert(sizeof(wchar_t) == 4, "glibc's WCHAR_T is UCS-4");

// Collects GBK bytes: CP936 where it can, GB18030 where it cannot.
class GbkWriter {
 public:
  explicit GbkWriter(std::size_t expected_size) : out_(expected_size + 16, '\0') {}

  void WriteCp936(const char32_t* scalars, std::size_t count) {
    const char* in = reinterpret_cast<const char*>(scalars);
    std::size_t in_left = count * 4;
    Converter& cp936 = Cp936Encoder();
    cp936.Reset();
    for (;;) {
      Reserve(4);
      char* out_ptr = out_.data() + written_;
      std::size_t out_left = out_.size() - written_;
      const bool done = cp936.Convert(in, in_left, out_ptr, out_left);
      written_ = out_.size() - out_left;
      if (done) return;
      if (errno == E2BIG) continue;
      if (errno != EILSEQ) throw std::runtime_error("unexpected iconv failure");
      // This character is not in code page 936.
      char32_t scalar;
      std::memcpy(&scalar, in, 4);
      WriteGb18030(scalar);
      in += 4;
      in_left -= 4;
    }
  }

  void WriteGb18030(char32_t scalar) {
    Reserve(4);
    const char* in = reinterpret_cast<const char*>(&scalar);
    std::size_t in_left = 4;
    char* out_ptr = out_.data() + written_;
    std::size_t out_left = out_.size() - written_;
    Converter& gb18030 = Gb18030Encoder();
    gb18030.Reset();
    if (gb18030.Convert(in, in_left, out_ptr, out_left)) {
      written_ = out_.size() - out_left;
    } else {
      // One of the 24 private-use code points whose old codes GB18030-2005
      // gave to standard characters: no byte sequence is left for it.
      std::memcpy(out_.data() + written_, kReplacementGb18030, sizeof kReplacementGb18030);
      written_ += sizeof kReplacementGb18030;
    }
  }

  Text Finish() {
    out_.resize(written_);
    if (out_.capacity() > 2 * written_ + 64) out_.shrink_to_fit();
    return std::move(out_);
  }

 private:
  void Reserve(std::size_t bytes) {
    if (out_.size() - written_ < bytes) out_.resize(out_.size() + out_.size() / 2 + bytes);
  }

  Text out_;
  std::size_t written_ = 0;
};

// U+E0000..U+E007F: where the target code page lacks these tag characters,
// glibc's iconv drops them without a word instead of reporting them, so they
// must never reach the CP936 converter.
constexpr bool IsTagCharacter(char32_t scalar) { return scalar >= 0xE0000 && scalar <= 0xE007F; }

// The scalar value that starts at `i`, and how many units it takes. A lone
// surrogate and NUL have no bytes in a Text and stand as U+FFFD.
char32_t ScalarAt(const char16_t* units, std::size_t n, std::size_t i, std::size_t& length) {
  length = 1;
  const char16_t unit = units[i];
  if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
    length = 2;
    return QChar::surrogateToUcs4(unit, units[i + 1]);
  }
  if (unit == 0 || QChar::isSurrogate(unit)) return kReplacementCharacter;
  return unit;
}

}  // namespace

Text ToGbk(const QString& text) {
  const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
  const auto n = static_cast<std::size_t>(text.size());

  // Two bytes per UTF-16 unit is enough unless many characters need GB18030.
  GbkWriter writer(n * 2);
  constexpr std::size_t kChunk = 4096;  // bounds the UCS-4 copy of a long name
  char32_t chunk[kChunk];
  std::size_t count = 0;
  for (std::size_t i = 0, length = 1; i < n; i += length) {
    const char32_t scalar = ScalarAt(units, n, i, length);
    if (IsTagCharacter(scalar)) {
      writer.WriteCp936(chunk, count);
      count = 0;
      writer.WriteGb18030(scalar);
      continue;
    }
    chunk[count++] = scalar;
    if (count == kChunk) {
      writer.WriteCp936(chunk, count);
      count = 0;
    }
  }
  writer.WriteCp936(chunk, count);
  return writer.Finish();
}

QString FromGbk(const Text& text) {
  const char* in = text.data();
  std::size_t in_left = text.size();
  // Every byte, pair or four-byte sequence yields at most one UTF-16 unit per byte.
  QString out(static_cast<qsizetype>(in_left), Qt::Uninitialized);
  char* out_begin = reinterpret_cast<char*>(out.data());
  char* out_ptr = out_begin;
  std::size_t out_left = in_left * 2;

  Converter& cp936 = Cp936Decoder();
  cp936.Reset();
  while (!cp936.Convert(in, in_left, out_ptr, out_left)) {
    if (errno != EILSEQ && errno != EINVAL) throw std::runtime_error("unexpected iconv failure");
    // glibc's CP936 cannot read back a few pairs it writes (A8BF for U+01F9,
    // for one); GB18030 reads those as well as the four-byte sequences.
    const std::size_t length = StartsFourByteSequence(in, in_left) ? 4 : 2;
    if (in_left >= length) {
      Converter& gb18030 = Gb18030Decoder();
      gb18030.Reset();
      std::size_t sequence_left = length;
      const char* sequence = in;
      if (gb18030.Convert(sequence, sequence_left, out_ptr, out_left)) {
        in += length;
        in_left -= length;
        continue;
      }
    }
    // Not a character in either code page.
    std::memcpy(out_ptr, &kReplacementCharacter, 2);
    out_ptr += 2;
    out_left -= 2;
    ++in;
    --in_left;
    cp936.Reset();
  }
  out.resize(static_cast<qsizetype>((out_ptr - out_begin) / 2));
  return out;
}

QString ToFieldText(const Text& report) {
  QString text = FromGbk(report);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace quellmar::ui
