// How the score and the converters compare with the library calls they are
// built on: the bare MD5 of the same names, GMP's own base conversion, and
// ICU converting the same pasted names (1 K, 1 M and 10 M units of ASCII,
// Chinese and mixed script) in one call.
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <nettle/md5.h>
#include <unicode/ucnv.h>

#ifdef QUELLMAR_BENCH_HAS_OPENSSL
#define OPENSSL_SUPPRESS_DEPRECATED  // MD5() is deprecated but is the fastest OpenSSL call
#include <openssl/md5.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "default_arguments.h"
#include "ratio_reporter.h"
#include "score/name_encoding.h"
#include "score/score.h"

namespace {

std::vector<std::string> DistinctNames() {
  // The fixed seed gives the same names in each run, so times from separate runs can be compared.
  std::mt19937 random(42);
  std::vector<std::string> names(4096);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // random() % 29 is 0 to 28, so lengths run from 2 to 30 bytes. With MD5's padding that fits in
    // one 64-byte block, so a name costs one pass of the hash whatever its length.
    const std::size_t length = 2 + random() % 29;
    std::string name = std::to_string(i) + "_";  // keeps every name distinct
    while (name.size() < length) name.push_back(static_cast<char>(0x41 + random() % 0xBE));
    name.resize(std::max<std::size_t>(length, 2));
    names[i] = name;
  }
  return names;
}

const std::vector<std::string>& Names() {
  // Built at the first call and then kept. OverNames makes that call before its timed loop, so
  // building the names is not part of a measured time.
  static const std::vector<std::string> names = DistinctNames();
  return names;
}

// With state.range(0) == 1 one name over and over: every branch that
// depends on the digest is then predicted, which shows how much of the
// score's cost beyond the MD5 is branches mispredicted on distinct names.
template <typename PerName>
void OverNames(benchmark::State& state, PerName per_name) {
  const auto& names = Names();
  // range(0) needs a benchmark registered with Arg, as main does. With a count of 1 the index
  // stays at (0 + 1) % 1 = 0; with 4096 names it goes from 4095 back to 0.
  const std::size_t count = state.range(0) == 1 ? 1 : names.size();
  std::size_t i = 0;
  for (auto _ : state) {
    per_name(names[i]);
    i = (i + 1) % count;
  }
}

void BareNettleMd5(benchmark::State& state) {
  OverNames(state, [](const std::string& name) {
    // The context is set up inside the timed call, so the baseline pays for a whole hash of each
    // name, not just for the update.
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, name.size(), reinterpret_cast<const std::uint8_t*>(name.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);
    benchmark::DoNotOptimize(digest);
  });
}

#ifdef QUELLMAR_BENCH_HAS_OPENSSL
void BareOpensslMd5(benchmark::State& state) {
  OverNames(state, [](const std::string& name) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(reinterpret_cast<const unsigned char*>(name.data()), name.size(), digest);
    benchmark::DoNotOptimize(digest);
  });
}
#endif

void ComputeCharacterScoreOverNames(benchmark::State& state) {
  OverNames(state, [](const std::string& name) {
    benchmark::DoNotOptimize(quellmar::ComputeCharacterScore(name));
  });
}

// The length must be at least 1, since the first digit is written unconditionally. 10,000 hex
// digits give about 12,040 decimal ones, as each stands for log10(16), about 1.204.
std::string ValidHex(std::size_t length) {
  std::mt19937 random(7);
  std::string hex(length, '0');
  hex[0] = '1';  // no leading zero, so GMP's text has the full length
  for (std::size_t i = 1; i < length; ++i) hex[i] = "0123456789abcdef"[random() % 16];
  return hex;
}

std::string ArbitraryBytes(std::size_t length) {
  std::mt19937 random(9);
  std::string text(length, '\0');
  // The range is 1 to 255, so no zero byte occurs in the text.
  for (auto& byte : text) byte = static_cast<char>(1 + random() % 255);
  return text;
}

void GmpBaseConversion(benchmark::State& state, const std::string& hex) {
  for (auto _ : state) {
    // The number is created and cleared in each iteration, so GMP's allocations are timed along
    // with its conversion.
    mpz_t value;
    mpz_init(value);
    mpz_set_str(value, hex.c_str(), 16);
    // mpz_sizeinbase leaves out the sign and the terminator, hence the 2 extra. It may also be one
    // digit too high in base 10, so the string can end in spare zero bytes; the benchmark needs
    // only the digits written.
    std::string decimal(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(decimal.data(), 10, value);
    benchmark::DoNotOptimize(decimal.data());
    mpz_clear(value);
  }
}

void Converter(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(quellmar::HexTextToDecimalText(text));
}

// A pasted name of `units` UTF-16 units, one script or several.
std::u16string PastedName(const std::u16string& cycle, std::size_t units) {
  std::u16string name;
  // The loop overshoots by less than one cycle, so this reserve avoids any reallocation. The cycle
  // must not be empty, or the loop would not end, and units must be at least 1 for back() below.
  name.reserve(units + cycle.size());
  while (name.size() < units) name += cycle;
  // The 14 units of the ASCII cycle, for example, reach 1,000 after 72 rounds with 1,008 units,
  // and the last 8 are cut off. In the mixed cycle a cut after 8 units would split the emoji's
  // surrogate pair; the replacement below keeps the length unchanged.
  name.resize(units);
  if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.back() = u'a';  // no half of a pair
  return name;
}

struct Script {
  const char* name;
  std::u16string cycle;
  // The one ICU converter that does the same work: code page 936 when it
  // has every character, else GB18030.
  const char* bare_converter;
};

const std::vector<Script>& Scripts() {
  static const std::vector<Script> scripts = {
      {"ascii", u"Zhang San abc ", "windows-936-2000"},
      {"chinese", u"张三李四王五赵六钱七孙八", "windows-936-2000"},
      {"mixed", u"张三 abc 😀 䶮 ", "gb18030"},
  };
  return scripts;
}

// Owns one ICU converter and reuses it for each call, so opening it stays outside the timed loops.
// Copying is deleted because two owners would close the same converter twice.
class BareIcu {
 public:
  explicit BareIcu(const char* converter_name) {
    // ICU functions return at once when handed a code that already says failure, so each call
    // starts from U_ZERO_ERROR.
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(converter_name, &error);
    if (U_FAILURE(error)) std::abort();
  }
  ~BareIcu() { ucnv_close(converter_); }
  BareIcu(const BareIcu&) = delete;
  BareIcu& operator=(const BareIcu&) = delete;

  // Into a buffer made for each call as large as any result, left
  // uninitialised: the least that ICU needs to give a result of its own.
  std::size_t Encode(const std::u16string& name) {
    // GB18030 needs at most 4 bytes for one UTF-16 unit, and a surrogate pair takes 4 for its two
    // units. The largest case, 10 million units, asks for 40 million bytes, which still fits the
    // int32_t ICU takes.
    const std::size_t capacity = name.size() * 4;
    const auto out = std::make_unique_for_overwrite<char[]>(capacity);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter_, out.get(), static_cast<int32_t>(capacity),
                                           name.data(), static_cast<int32_t>(name.size()), &error);
    benchmark::DoNotOptimize(out.get());
    return static_cast<std::size_t>(length);
  }

  std::size_t Decode(const std::string& bytes) {
    // No byte yields more than one UTF-16 unit: two bytes make one character of one unit, and four
    // bytes make at most a surrogate pair. The extra unit leaves room for ICU's terminator.
    const std::size_t capacity = bytes.size() + 1;
    const auto out = std::make_unique_for_overwrite<char16_t[]>(capacity);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter_, out.get(), static_cast<int32_t>(capacity),
                                         bytes.data(), static_cast<int32_t>(bytes.size()), &error);
    benchmark::DoNotOptimize(out.get());
    return static_cast<std::size_t>(length);
  }

 private:
  UConverter* converter_;
};

struct NameBytesCase {
  std::string label;  // script and size, as "mixed/1M"
  std::u16string name;
  // The name as encoded by NameToGbk; both decoding benchmarks read it.
  std::string bytes;
  const char* bare_converter;
};

std::vector<NameBytesCase> NameBytesCases() {
  const std::vector<std::pair<const char*, std::size_t>> sizes = {
      {"1K", 1'000}, {"1M", 1'000'000}, {"10M", 10'000'000}};
  std::vector<NameBytesCase> cases;
  for (const auto& [size_label, units] : sizes) {
    for (const Script& script : Scripts()) {
      NameBytesCase c{std::string(script.name) + "/" + size_label,
                      PastedName(script.cycle, units),
                      {},
                      script.bare_converter};
      // Encoded once here, before anything is timed, so that ICU and GbkToName decode exactly the
      // same bytes.
      c.bytes = quellmar::NameToGbk(c.name);
      // Moved, since the largest names alone take 20 MB at two bytes a unit.
      cases.push_back(std::move(c));
    }
  }
  return cases;
}

// The registered lambdas hold references to the elements of cases. The vector must therefore stay
// alive and unchanged until the benchmarks have run, which main ensures by keeping it as a const
// local.
void RegisterNameBytes(const std::vector<NameBytesCase>& cases) {
  for (const NameBytesCase& c : cases) {
    // Only affects the display: 1K cases show microseconds, the others milliseconds. RatioReporter
    // converts to seconds before it divides.
    const auto unit = c.name.size() < 100'000 ? benchmark::kMicrosecond : benchmark::kMillisecond;
    benchmark::RegisterBenchmark(("icu_encode/" + c.label).c_str(), [&c](benchmark::State& s) {
      BareIcu icu(c.bare_converter);
      for (auto _ : s) benchmark::DoNotOptimize(icu.Encode(c.name));
    })->Unit(unit);
    benchmark::RegisterBenchmark(("NameToGbk/" + c.label).c_str(), [&c](benchmark::State& s) {
      for (auto _ : s) benchmark::DoNotOptimize(quellmar::NameToGbk(c.name));
    })->Unit(unit);
    benchmark::RegisterBenchmark(("icu_decode/" + c.label).c_str(), [&c](benchmark::State& s) {
      BareIcu icu(c.bare_converter);
      for (auto _ : s) benchmark::DoNotOptimize(icu.Decode(c.bytes));
    })->Unit(unit);
    benchmark::RegisterBenchmark(("GbkToName/" + c.label).c_str(), [&c](benchmark::State& s) {
      for (auto _ : s) benchmark::DoNotOptimize(quellmar::GbkToName(c.bytes));
    })->Unit(unit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  quellmar::bench::DefaultArguments arguments(argc, argv, 5);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  // The argument becomes part of the reported name, as in md5/nettle/0, and the PrintRatio calls
  // below look the times up by that name.
  benchmark::RegisterBenchmark("md5/nettle", BareNettleMd5)->Arg(0)->Arg(1);
#ifdef QUELLMAR_BENCH_HAS_OPENSSL
  benchmark::RegisterBenchmark("md5/openssl_MD5", BareOpensslMd5)->Arg(0);
#endif
  benchmark::RegisterBenchmark("ComputeCharacterScore", ComputeCharacterScoreOverNames)
      ->Arg(0)
      ->Arg(1);

  const std::vector<std::size_t> sizes = {10'000, 100'000, 1'000'000};
  for (const std::size_t size : sizes) {
    const std::string n = std::to_string(size);
    const std::string hex = ValidHex(size);
    const std::string bytes = ArbitraryBytes(size);
    // Captured by value, because hex and bytes end with this turn of the loop while the benchmarks
    // run later.
    benchmark::RegisterBenchmark(("gmp_set_str_get_str/" + n).c_str(), [hex](benchmark::State& s) {
      GmpBaseConversion(s, hex);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HexTextToDecimalText/valid_hex/" + n).c_str(),
                                 [hex](benchmark::State& s) { Converter(s, hex); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("HexTextToDecimalText/arbitrary_bytes/" + n).c_str(),
                                 [bytes](benchmark::State& s) { Converter(s, bytes); })
        ->Unit(benchmark::kMillisecond);
  }

  // Declared before the run and used again after it for the labels of the ratios.
  const std::vector<NameBytesCase> name_bytes_cases = NameBytesCases();
  RegisterNameBytes(name_bytes_cases);

  quellmar::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n");
  reporter.PrintRatio("ComputeCharacterScore/0", "md5/nettle/0", 1.1);
  // Without OpenSSL this benchmark is not registered, so no time is found and PrintRatio prints
  // nothing. The same happens to a pair of which either side was filtered out.
  reporter.PrintRatio("ComputeCharacterScore/0", "md5/openssl_MD5/0", 1.1);
  reporter.PrintRatio("ComputeCharacterScore/1", "md5/nettle/1", 0);  // one name, no goal
  for (const std::size_t size : sizes) {
    const std::string n = std::to_string(size);
    reporter.PrintRatio("HexTextToDecimalText/valid_hex/" + n, "gmp_set_str_get_str/" + n, 1.2);
    // Arbitrary bytes are measured against GMP reading valid hex of the same length.
    reporter.PrintRatio("HexTextToDecimalText/arbitrary_bytes/" + n, "gmp_set_str_get_str/" + n,
                        1.2);
  }
  for (const NameBytesCase& c : name_bytes_cases) {
    reporter.PrintRatio("NameToGbk/" + c.label, "icu_encode/" + c.label, 1.0);
    reporter.PrintRatio("GbkToName/" + c.label, "icu_decode/" + c.label, 1.0);
  }
  benchmark::Shutdown();
  return 0;
}
