// The value core of the check rules: amount reading, amount arithmetic and comparison by type,
// on valid and on unreadable operands (which the rules meet whenever a field holds no amount).
#include <kytcheck/Check.h>
#include <kytcheck/CheckAmount.h>
#include <kytcheck/CheckDateTime.h>
#include <kytcheck/KytMAmount.h>

#include <benchmark/benchmark.h>

namespace {

// Dots group the thousands and the comma starts the decimals, so the text reads as 1234567.89. A
// new amount in each pass keeps earlier results out of the measurement.
void BM_SetEuropeanValid(benchmark::State& state) {
  for (auto _ : state) {
    KytMAmount a;
    benchmark::DoNotOptimize(a.setEuropeanWithDelimiters("1.234.567,89"));
  }
}
BENCHMARK(BM_SetEuropeanValid);

void BM_SetEuropeanRefused(benchmark::State& state) {
  for (auto _ : state) {
    KytMAmount a;
    benchmark::DoNotOptimize(a.setEuropean("1.234,5"));
  }
}
BENCHMARK(BM_SetEuropeanRefused);

void BM_CheckAmountRefused(benchmark::State& state) {
  for (auto _ : state) {
    // Made inside the loop, so each call starts with an empty error text and the string's own cost
    // is timed too.
    HString error;
    benchmark::DoNotOptimize(CCheckAmount::checkAmount("1.234,5", 0, 15, 2, error));
  }
}
BENCHMARK(BM_CheckAmountRefused);

// The type decides the result: as amounts 1234,5 is greater than 999,99, while as plain text "1"
// sorts before "9".
void BM_CompareAmounts(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CCheck::compare(1, "1234,5", 0, "999,99", CCheck::greater, CCheck::europeanAmount));
}
BENCHMARK(BM_CompareAmounts);

void BM_CompareUnreadableAmount(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CCheck::compare(1, "ABC", 1, "999,99", CCheck::greater, CCheck::europeanAmount));
}
BENCHMARK(BM_CompareUnreadableAmount);

// 4294967296 is 2 to the power 32, one more than an unsigned 32-bit integer holds; cut to 32 bits
// it would be 0 and wrongly less than 17.
void BM_CompareDecimal(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CCheck::compare(1, "4294967296", 0, "17", CCheck::less, CCheck::decimal));
}
BENCHMARK(BM_CompareDecimal);

// Each operand has 30 integer digits and 9 decimals, far beyond a 64-bit integer. The signs
// differ, so the sum is really a subtraction with borrows:
// -864197532086419753208641975320,864197532.
void BM_AddLongAmounts(benchmark::State& state) {
  KytMAmount a;
  KytMAmount b;
  a.setEuropean("123456789012345678901234567890,123456789");
  b.setEuropean("987654321098765432109876543210,987654321");
  b.setNegative(1);
  for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_AddLongAmounts);

void BM_DateTime(benchmark::State& state) {
  // A leap day, valid because 2024 is divisible by 4 and not by 100.
  for (auto _ : state) benchmark::DoNotOptimize(CCheckDateTime::checkADateTime("20240229", 20));
}
BENCHMARK(BM_DateTime);

} // namespace

BENCHMARK_MAIN();
