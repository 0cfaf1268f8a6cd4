// The shared rules section: one named memory section per rules directory and file, loaded once
// from the rules file and mapped by every process of the workstation at its own address. The
// first process creates and loads it under the named lock of its base name; later ones attach
// without reading the file. The section goes when the last process lets go of it.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>
#include <optional>

namespace winsys {
class FileMapping;
}

// The names a rules directory and file give. The key of the directory comes from a drive
// ("C:\rules" gives "C\kyt\rules\"), a server ("\\srv\share" gives "srv\kyt\share\") or an
// absolute POSIX path ("/a/b" gives "kyt/a/b/"; '\' counts as '/', and repeated separators as
// one); the base name is the key and the file with every separator as '_'.
struct KYT_EXPORT KytAPISharedRulesSectionNames {
  HString key;
  HString baseName;    // also the name of the lock
  HString sectionName; // "_SHAREMEM_" and the base name
  HString filePath;    // the rules file
  HString directory;   // as the loader gets it
  // None for a directory of none of the three forms.
  static std::optional<KytAPISharedRulesSectionNames> of(const HString& directory,
                                                         const HString& fileName);
};

class KYT_EXPORT KytAPISharedRulesSection {
public:
  KytAPISharedRulesSection();
  // Unmaps the view (when still mapped) and closes the section.
  ~KytAPISharedRulesSection();
  KytAPISharedRulesSection(const KytAPISharedRulesSection&) = delete;
  KytAPISharedRulesSection& operator=(const KytAPISharedRulesSection&) = delete;

  // Creates and loads, or attaches to, the section of the directory and file: 1 with the view
  // at address(), or 0 with the text (messages 1102, 1103, 1104 of "kytmpap_", or the loader's).
  // Raises KytAPIMessageProcessingError 1100 or 1101 with the system error, 1015 for any other
  // failure. An object opens one section once.
  int open(const HString& directory, const HString& fileName, HString& error);
  void* address() const { return address_; }
  // True when this open created and loaded the section.
  bool loaded() const { return loaded_; }
  // The view at address() was unmapped elsewhere: leave it alone.
  void forgetView() { address_ = nullptr; }

private:
  std::unique_ptr<winsys::FileMapping> mapping_;
  void* address_ = nullptr;
  bool loaded_ = false;
};
