// A fault in a table source, with the file, line and column it was found at (1-based).
#pragma once

#include <stdexcept>
#include <string>

namespace tablegen {

struct SourcePosition {
  std::string file;
  int line = 0;
  int column = 0;
};

class SourceError : public std::runtime_error {
public:
  SourceError(const SourcePosition& where, const std::string& what)
      : std::runtime_error(where.file + ":" + std::to_string(where.line) + ":" +
                           std::to_string(where.column) + ": " + what),
        where_(where) {}
  const SourcePosition& where() const { return where_; }

private:
  SourcePosition where_;
};

} // namespace tablegen
