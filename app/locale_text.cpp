#include "app/locale_text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <memory>

namespace quellmar::app {
namespace {

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

Converter Open(const char* to, const char* from) {
  iconv_t handle = iconv_open(to, from);
  // An encoding the C library cannot convert: take the bytes as UTF-8 instead.
  if (handle == reinterpret_cast<iconv_t>(-1)) handle = iconv_open(to, "UTF-8");
  return Converter(handle);
}

struct Conversion {
  QByteArray output;
  std::size_t input_used = 0;  // up to the first byte that could not be converted
  bool complete = false;
};

// Converts `input` until the first byte that cannot be converted. When
// `skip` is set, a character that the target lacks is given `skip` instead
// and the conversion goes on.
Conversion Convert(const Converter& converter, std::string_view input,
                   const char* replacement = nullptr) {
  Conversion conversion;
  auto* handle = static_cast<iconv_t>(converter.get());
  char* in = const_cast<char*>(input.data());
  std::size_t in_left = input.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t result = iconv(handle, &in, &in_left, &out, &out_left);
    const int error = errno;
    conversion.output.append(buffer, static_cast<qsizetype>(out - buffer));
    if (result != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    if (error == EILSEQ && replacement != nullptr) {
      // The input is UTF-8 here: skip one whole character.
      conversion.output.append(replacement);
      do {
        ++in;
        --in_left;
      } while (in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
      continue;
    }
    conversion.input_used = input.size() - in_left;  // an invalid or incomplete sequence
    return conversion;
  }
  // Back to the initial shift state, which some encodings write bytes for.
  char* out = buffer;
  std::size_t out_left = sizeof buffer;
  iconv(handle, nullptr, nullptr, &out, &out_left);
  conversion.output.append(buffer, static_cast<qsizetype>(out - buffer));
  conversion.input_used = input.size();
  conversion.complete = true;
  return conversion;
}

}  // namespace

QByteArray LocaleEncoding() {
  const QByteArray codeset(nl_langinfo(CODESET));
  if (codeset.isEmpty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII") {
    return QByteArrayLiteral("UTF-8");
  }
  return codeset;
}

LocaleDecoding FromLocaleBytes(std::string_view bytes) {
  const Converter converter = Open("UTF-8", LocaleEncoding().constData());
  const Conversion conversion = Convert(converter, bytes);
  LocaleDecoding decoding;
  decoding.valid_bytes = conversion.input_used;
  if (conversion.complete) decoding.text = QString::fromUtf8(conversion.output);
  return decoding;
}

std::optional<QByteArray> ToLocaleBytes(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const Converter converter = Open(LocaleEncoding().constData(), "UTF-8");
  Conversion conversion =
      Convert(converter, {utf8.constData(), static_cast<std::size_t>(utf8.size())});
  if (!conversion.complete) return std::nullopt;
  return std::move(conversion.output);
}

QByteArray ToLocaleBytesOrQuestionMarks(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  const Converter converter = Open(LocaleEncoding().constData(), "UTF-8");
  return Convert(converter, {utf8.constData(), static_cast<std::size_t>(utf8.size())}, "?").output;
}

}  // namespace quellmar::app
