// Reading the YAML sources: documents with their file, and the typed reads of their values that
// name the file, line and column of what is wrong.
#pragma once

#include "SourceError.h"

#include <halden/HString.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

namespace tablegen {

struct SourceDocument {
  std::string file;
  YAML::Node root;
};

// Every document of every file, in order; a file that cannot be read or parsed is a SourceError.
std::vector<SourceDocument> loadSources(const std::vector<std::string>& files);
// The same from text, named file in errors.
std::vector<SourceDocument> parseSource(const std::string& text, const std::string& file);

// A value of one document, with its position for errors.
class SourceValue {
public:
  SourceValue(const std::string& file, YAML::Node node) : file_(&file), node_(std::move(node)) {}

  SourcePosition position() const;
  [[noreturn]] void fail(const std::string& what) const;
  // Runs read, turning the E it throws into an error at this value.
  template <class E, class F>
  auto failOn(F&& read) const {
    try {
      return read();
    } catch (const E& e) {
      fail(e.what());
    }
  }

  bool has(const char* key) const;
  SourceValue operator[](const char* key) const; // a key that must be there
  SourceValue optional(const char* key) const;   // null when absent
  bool isNull() const { return !node_ || node_.IsNull(); }
  bool isSequence() const { return node_.IsSequence(); }
  bool isMap() const { return node_.IsMap(); }

  // A text field of a table: no line end, at most 999 characters.
  HString text() const;
  HString textOr(const char* key, const HString& fallback) const;
  // An integer field: -99999..99999.
  int integer() const;
  std::vector<SourceValue> items() const;                           // a sequence
  std::vector<std::pair<SourceValue, SourceValue>> entries() const; // a mapping, in source order
  std::vector<HString> texts() const;                               // a sequence of texts

private:
  std::string scalar() const;

  const std::string* file_;
  YAML::Node node_;
};

} // namespace tablegen
