// A rules working storage in memory, generated from tables that the table compiler writes out of
// sample table sources and a test's own YAML text (the application document among them), for
// tests that process whole messages over real rules.
#pragma once

#include <testkit/TempDir.h>

#include <string>
#include <vector>

namespace testkit {

class CompiledRules {
public:
  // The files of sample/tables named, then the documents of own; the application table of them
  // all is RULESAPP.ADT. The arena of the storage stays set up until the object goes.
  CompiledRules(const std::vector<std::string>& sampleTables, const std::string& own,
                std::size_t size = std::size_t(1) << 23);
  ~CompiledRules();
  CompiledRules(const CompiledRules&) = delete;
  CompiledRules& operator=(const CompiledRules&) = delete;

  // The working storage's header, or null when the tables could not be generated.
  void* storage() const { return header_; }
  // Why not; empty when they were.
  const std::string& error() const { return error_; }
  const TempDir& tables() const { return tables_; }

private:
  std::vector<char> block_;
  TempDir tables_;
  void* header_ = nullptr;
  std::string error_;
};

} // namespace testkit
