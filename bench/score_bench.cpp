// How the score and the converter compare with the library calls they are
// built on: the bare MD5 of the same names, and GMP's own base conversion.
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
#include <random>
#include <string>
#include <vector>

#include "default_arguments.h"
#include "ratio_reporter.h"
#include "score/name_encoding.h"
#include "score/score.h"

namespace {

std::vector<std::string> DistinctNames() {
  std::mt19937 random(42);
  std::vector<std::string> names(4096);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t length = 2 + random() % 29;
    std::string name = std::to_string(i) + "_";  // keeps every name distinct
    while (name.size() < length) name.push_back(static_cast<char>(0x41 + random() % 0xBE));
    name.resize(std::max<std::size_t>(length, 2));
    names[i] = name;
  }
  return names;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = DistinctNames();
  return names;
}

template <typename PerName>
void OverNames(benchmark::State& state, PerName per_name) {
  const auto& names = Names();
  std::size_t i = 0;
  for (auto _ : state) {
    per_name(names[i]);
    i = (i + 1) % names.size();
  }
}

void BareNettleMd5(benchmark::State& state) {
  OverNames(state, [](const std::string& name) {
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
  for (auto& byte : text) byte = static_cast<char>(1 + random() % 255);
  return text;
}

void GmpBaseConversion(benchmark::State& state, const std::string& hex) {
  for (auto _ : state) {
    mpz_t value;
    mpz_init(value);
    mpz_set_str(value, hex.c_str(), 16);
    std::string decimal(mpz_sizeinbase(value, 10) + 2, '\0');
    mpz_get_str(decimal.data(), 10, value);
    benchmark::DoNotOptimize(decimal.data());
    mpz_clear(value);
  }
}

void Converter(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(quellmar::HexTextToDecimalText(text));
}

// 100,000 characters of a pasted name: Han, Latin, emoji, a rare ideograph,
// characters outside code page 936 and one that swaps bytes with a private-use one.
std::u16string MixedName() {
  const std::u16string cycle = u"张三a😀李€Ω𠀀b䶮";
  std::u16string name;
  for (int i = 0; i < 10'000; ++i) name += cycle;
  return name;
}

// One ICU conversion of the same text with GB18030 alone: what a single
// code page costs, without the rule that picks code page 936 first.
void BareIcuGb18030Encode(benchmark::State& state, const std::u16string& name) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("gb18030", &error);
  std::string out(name.size() * 4, '\0');
  for (auto _ : state) {
    error = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucnv_fromUChars(converter, out.data(),
                                             static_cast<int32_t>(out.size()), name.data(),
                                             static_cast<int32_t>(name.size()), &error));
  }
  ucnv_close(converter);
}

void BareIcuGb18030Decode(benchmark::State& state, const std::string& bytes) {
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("gb18030", &error);
  std::u16string out(bytes.size() + 1, u'\0');
  for (auto _ : state) {
    error = U_ZERO_ERROR;
    benchmark::DoNotOptimize(ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                           bytes.data(), static_cast<int32_t>(bytes.size()),
                                           &error));
  }
  ucnv_close(converter);
}

}  // namespace

int main(int argc, char** argv) {
  quellmar::bench::DefaultArguments arguments(argc, argv, 5);
  benchmark::Initialize(arguments.argc(), arguments.argv());
  benchmark::RegisterBenchmark("md5/nettle", BareNettleMd5);
#ifdef QUELLMAR_BENCH_HAS_OPENSSL
  benchmark::RegisterBenchmark("md5/openssl_MD5", BareOpensslMd5);
#endif
  benchmark::RegisterBenchmark("ComputeCharacterScore", ComputeCharacterScoreOverNames);

  const std::vector<std::size_t> sizes = {10'000, 100'000, 1'000'000};
  for (const std::size_t size : sizes) {
    const std::string n = std::to_string(size);
    const std::string hex = ValidHex(size);
    const std::string bytes = ArbitraryBytes(size);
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

  const std::u16string name = MixedName();
  const std::string name_bytes = quellmar::NameToGbk(name);
  benchmark::RegisterBenchmark("icu_gb18030_encode/mixed_100000", [name](benchmark::State& s) {
    BareIcuGb18030Encode(s, name);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NameToGbk/mixed_100000", [name](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(quellmar::NameToGbk(name));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("icu_gb18030_decode/mixed_100000", [name_bytes](
                                                                      benchmark::State& s) {
    BareIcuGb18030Decode(s, name_bytes);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("GbkToName/mixed_100000", [name_bytes](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(quellmar::GbkToName(name_bytes));
  })->Unit(benchmark::kMillisecond);

  quellmar::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n");
  reporter.PrintRatio("ComputeCharacterScore", "md5/nettle", 1.3);
  reporter.PrintRatio("ComputeCharacterScore", "md5/openssl_MD5", 1.3);
  for (const std::size_t size : sizes) {
    const std::string n = std::to_string(size);
    reporter.PrintRatio("HexTextToDecimalText/valid_hex/" + n, "gmp_set_str_get_str/" + n, 1.2);
    reporter.PrintRatio("HexTextToDecimalText/arbitrary_bytes/" + n, "gmp_set_str_get_str/" + n,
                        1.2);
  }
  reporter.PrintRatio("NameToGbk/mixed_100000", "icu_gb18030_encode/mixed_100000", 0);
  reporter.PrintRatio("GbkToName/mixed_100000", "icu_gb18030_decode/mixed_100000", 0);
  benchmark::Shutdown();
  return 0;
}
