/*
 * Writes bytes to a C stream and flushes even after a short write, since a buffered write can fail
 * as late as the flush.
 */
#include "app/standard_streams.h"

namespace quellmar::app {

bool WriteAll(std::FILE* file, const QByteArray& bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  const bool written = std::fwrite(bytes.constData(), 1, size, file) == size;
  return std::fflush(file) == 0 && written && std::ferror(file) == 0;
}

}  // namespace quellmar::app
