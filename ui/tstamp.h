/*
 * Prints to stderr the milliseconds since the previous call, under the label `what`.
 */
#pragma once
#include <chrono>
#include <cstdio>
inline void Tstamp(const char* what) {
  /* Set during the first call, which therefore prints about zero. */
  static auto last = std::chrono::steady_clock::now();
  auto now = std::chrono::steady_clock::now();
  std::fprintf(stderr, "TS %-28s %8.2f\n", what, std::chrono::duration<double, std::milli>(now - last).count());
  last = now;
}
