// A reference data exit for the tests: "CCY" names a currency, "ECHO" returns its input.
#include <qor/qorclapi.h>

#include <cstdio>
#include <cstring>

KYT_EXTERN_C int32_t QorUserExit(const char* exitId, const char* input, char* output,
                                 size_t outputSize) {
  if (std::strcmp(exitId, "ECHO") == 0) {
    std::snprintf(output, outputSize, "%s", input);
    return 0;
  }
  if (std::strcmp(exitId, "CCY") == 0) {
    std::snprintf(output, outputSize, "%s", std::strcmp(input, "EUR") == 0 ? "Euro" : "");
    return 0;
  }
  return 1;
}
