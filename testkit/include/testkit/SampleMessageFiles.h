// The installation's sample messages as their files hold them, and the application list that
// rules compiled from the sample securities tables need.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

// The text of sample/messages/<file> of the source tree (KYT_TEST_SOURCE_DIR, else the working
// directory); empty when it cannot be read.
inline std::string sampleMessageText(const std::string& file) {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/sample/messages/" + file,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The application document of a CompiledRules over the category SWIFTC5 (swiftc5.yaml).
inline constexpr char securitiesApplication[] = R"(kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC5]
determinationTables: [DETERMIN]
)";

// The same over the category SWIFTC1 (swiftc1.yaml).
inline constexpr char customerPaymentsApplication[] = R"(kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC1]
determinationTables: [DETERMIN]
)";

} // namespace testkit
