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

Converter& Cp936Encoder() {
  thread_local Converter converter("CP936", kUtf16);
  return converter;
}
Converter& Gb18030Encoder() {
  thread_local Converter converter("GB18030", kUtf16);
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

// A copy with every lone surrogate and NUL replaced, or the text itself when it has none.
QString WithoutUnencodableUnits(const QString& text) {
  QString clean;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar unit = text[i];
    bool bad = unit.isNull();
    if (unit.isHighSurrogate()) {
      if (i + 1 < n && text[i + 1].isLowSurrogate()) {
        if (!clean.isNull()) clean.append(unit).append(text[i + 1]);
        ++i;
        continue;
      }
      bad = true;
    } else if (unit.isLowSurrogate()) {
      bad = true;
    }
    if (bad && clean.isNull()) {
      clean.reserve(n);
      clean.append(text.left(i));
    }
    if (!clean.isNull()) clean.append(bad ? QChar(kReplacementCharacter) : unit);
  }
  return clean.isNull() ? text : clean;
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

}  // namespace

Text ToGbk(const QString& text) {
  const QString clean = WithoutUnencodableUnits(text);
  const char* in = reinterpret_cast<const char*>(clean.utf16());
  std::size_t in_left = static_cast<std::size_t>(clean.size()) * 2;

  // Two bytes per UTF-16 unit is enough unless many characters need GB18030;
  // the buffer grows when they do.
  Text out(in_left + 16, '\0');
  std::size_t written = 0;
  Converter& cp936 = Cp936Encoder();
  cp936.Reset();
  for (;;) {
    char* out_ptr = out.data() + written;
    std::size_t out_left = out.size() - written;
    const bool done = cp936.Convert(in, in_left, out_ptr, out_left);
    written = out.size() - out_left;
    if (done) break;
    if (errno == E2BIG || out_left < 4) {
      out.resize(out.size() + out.size() / 2 + 16);
      continue;
    }
    if (errno != EILSEQ) throw std::runtime_error("unexpected iconv failure");

    // This character is not in code page 936: take its GB18030 form.
    char16_t first;
    std::memcpy(&first, in, 2);
    std::size_t char_bytes = QChar::isHighSurrogate(first) ? 4 : 2;
    in_left -= char_bytes;
    Converter& gb18030 = Gb18030Encoder();
    gb18030.Reset();
    if (!gb18030.Convert(in, char_bytes, out_ptr, out_left)) {
      throw std::runtime_error("GB18030 cannot encode a scalar value");
    }
    written = out.size() - out_left;
  }
  out.resize(written);
  if (out.capacity() > 2 * written + 64) out.shrink_to_fit();
  return out;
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
    if (StartsFourByteSequence(in, in_left)) {
      Converter& gb18030 = Gb18030Decoder();
      gb18030.Reset();
      std::size_t sequence_left = 4;
      const char* sequence = in;
      if (gb18030.Convert(sequence, sequence_left, out_ptr, out_left)) {
        in += 4;
        in_left -= 4;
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
