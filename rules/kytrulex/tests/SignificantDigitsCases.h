// Rates and the reference codes of field 22 they give: the tests of the digits and of the
// field-22 fill share them.
#pragma once

namespace rulex_test {

struct SignificantDigitsCase {
  const char* rate;
  const char* digits;
};

inline constexpr SignificantDigitsCase significantDigitsCases[] = {
    {"1,5", "0015"},       {"10,5", "0105"},   {"1,20", "0012"},     {"100", "0001"},
    {"1234,5678", "5678"}, {"1,2345", "2345"}, {"123456,7", "4567"}, {"", "0000"},
    {"0", "0000"},         {"0,00", "0000"},
};

} // namespace rulex_test
