// Numbered text catalogues: the files that stand in for the resource libraries the system names
// ("kytaexcp.dll" is the file kytaexcp.msg). One text per line, "number<TAB>text", with \n, \t
// and \\ escapes and '#' comment lines. Catalogues are kept per path once read and read again
// when the file changes; find remembers where a library was found and what it holds.
#pragma once

#include <kyt/Export.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class KYT_EXPORT TextCatalogue {
public:
  using TextsByNumber = std::unordered_map<unsigned long, std::string>;

  // The catalogue file for a library name: lower-case stem, ".dll"/".DLL" dropped, ".msg" added.
  // A directory part of the name is kept as it is.
  static std::string fileNameFor(std::string_view libraryName);

  // Where a library's catalogue is looked for: with a text directory, that directory joined
  // directly to the catalogue's name and nothing else; without one, along DPATH, then PATH, then
  // in the installation's text directory; else the bare catalogue name.
  static std::string locate(std::string_view libraryName, std::string_view textDirectory);
  // The places locate looks in, as a reader can follow them: "DPATH (...), PATH and <dir>".
  static std::string searchedPlaces(std::string_view textDirectory);

  // share/kyt/texts of the tree this library was loaded from; empty when it cannot be told.
  static const std::string& installationTextDirectory();

  // The catalogue at path, read once and kept until the file changes; null when unreadable.
  static std::shared_ptr<const TextCatalogue> load(const std::string& path);

  struct Found {
    std::string path; // where the catalogue was looked for, as locate says
    std::shared_ptr<const TextCatalogue> catalogue; // null when it cannot be read
  };
  // locate and load in one, remembered per process for each library name, text directory, DPATH
  // and PATH: once a catalogue has been read, its next lookup touches no file. A catalogue that
  // could not be read is looked for again the next time.
  static Found find(std::string_view libraryName, std::string_view textDirectory);
  // find without copies: answered from this thread's last lookups while library name, text
  // directory, DPATH and PATH are the same. The answer holds until the thread's next lookup.
  static const Found& findKept(std::string_view libraryName, std::string_view textDirectory);

  // A catalogue from the text of a file; lines that are not "number<TAB>text" are skipped.
  static TextCatalogue parse(std::string_view content);

  // The text numbered number, or nothing when the catalogue lacks it.
  std::optional<std::string> text(unsigned long number) const;
  // The same without a copy: null when the catalogue lacks it.
  const std::string* lookup(unsigned long number) const;
  std::size_t size() const { return texts_.size(); }

private:
  TextsByNumber texts_;
};
