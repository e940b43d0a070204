// Turns a UTF-8 literal into GBK bytes with iconv (on Windows with Windows' own
// code page 936), so that tests can state expected texts readably and
// independently of the program's own escapes.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <stdexcept>
#include <string>
#include <string_view>

namespace quellmar::testing {

#ifdef _WIN32
inline std::string Gbk(std::string_view utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), size)));
  std::string out(wide.size() * 2, '\0');
  BOOL lossy = FALSE;
  const int written =
      WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                          out.data(), static_cast<int>(out.size()), nullptr, &lossy);
  if ((written == 0 && !wide.empty()) || lossy)
    throw std::runtime_error("not GBK: " + std::string(utf8));
  out.resize(static_cast<std::size_t>(written));
  return out;
}
#else
// `utf8` in glibc's `encoding` (GBK, GB18030...).
inline std::string InEncoding(std::string_view utf8, const char* encoding) {
  iconv_t converter = iconv_open(encoding, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("no ") + encoding + " in iconv");
  }
  std::string in(utf8);
  std::string out(in.size() * 4 + 4, '\0');
  char* in_ptr = in.data();
  char* out_ptr = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  const std::size_t result = iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) {
    throw std::runtime_error(std::string("not ") + encoding + ": " + in);
  }
  out.resize(out.size() - out_left);
  return out;
}

inline std::string Gbk(std::string_view utf8) { return InEncoding(utf8, "GBK"); }
#endif

}  // namespace quellmar::testing
