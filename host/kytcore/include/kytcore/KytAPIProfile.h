// The settings store: one profile file of applications with text keys. Nothing is read at
// construction; an application is loaded from the file when an operation first needs it, all
// changes stay in memory, and a writable profile writes them back, merged with what the file
// holds by then, under the named lock "kytaplck" that every process takes for profile files.
//
// Write-back replaces the file through a temporary file in the same directory, so a crash or a
// full disk leaves the old file whole. Call flush() to learn whether it succeeded; the
// destructor writes back too when nothing was flushed since the last change, and only logs a
// failure.
#pragma once

#include <kytcore/KytAPIIniFileAppl.h>
#include <kytcore/KytAPIIniFileKey.h>
#include <kytcore/KytAPIIniFileLine.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class KYT_EXPORT KytAPIProfile {
public:
  // The class library's profile cursor stands here; it is never read.
  struct Cursor {};

  // Checks the file with validate. Raises HAccessError ProfileNotFound (read-only) or
  // ProfileOpenErr (writable).
  KytAPIProfile(const HString& fileName, int writable);
  // Copying is not supported: raises HAccessError ProfileFunction.
  KytAPIProfile(const KytAPIProfile& other);
  // Copies file name, default application and the loaded and changed content; the target keeps
  // its own read-only flag.
  KytAPIProfile& operator=(const KytAPIProfile& other);

  virtual ~KytAPIProfile();
  virtual HString name() const;
  virtual HString defaultApplicationName() const;
  // Stores the working keys of the previous default application, selects the given one (null:
  // none) and loads it. Never fails.
  virtual KytAPIProfile& setDefaultApplicationName(const char* name);

  // In every operation that takes an application, a null or empty name stands for the default
  // application. HAccessError ProfileInvalid when no name results or key is null.
  virtual KytAPIProfile& addOrReplaceElementWithKey(const char* key, long value,
                                                    const char* application);
  virtual KytAPIProfile& addOrReplaceElementWithKey(const char* key, const HString& value,
                                                    const char* application);
  // Forgets the application: its line stays in the file.
  virtual KytAPIProfile& deleteElementWithApplication(const char* application);
  virtual KytAPIProfile& deleteElementWithKey(const char* key, const char* application);
  // HAccessError "Application "x" not found." or "Key "x" not found." when absent.
  virtual HString elementWithKey(const char* key, const char* application);
  // The value read as strtol does, clamped to 32 bits.
  virtual long integerWithKey(const char* key, const char* application);
  // The key's value, or none when the application or the key is not set: for the callers to
  // whom a key not set is a setting left as it is, so nothing is traced. Raises as elementWithKey
  // does for everything else (ProfileInvalid, a file that cannot be read).
  std::optional<HString> valueWithKey(const char* key, const char* application);
  // No default here: a null or empty name raises ProfileInvalid.
  virtual int containsApplication(const char* application);
  virtual int containsKeyName(const char* key, const char* application);
  virtual unsigned long numberOfKeys(const char* application);
  // The names of the keys the application holds, in ascending order; none when it has none.
  std::vector<HString> keyNames(const char* application);
  // The line of the file (1 for the first) that the application was read from; 0 when it was
  // not read from the file. A null or empty name stands for the default application.
  unsigned long lineOfApplication(const char* application) const;
  // Not supported: raise HAccessError ProfileFunction.
  virtual unsigned long numberOfApplications() const;
  virtual HString applicationOrKeyAt(const Cursor& cursor) const;
  // Loads the first line of the application, if the file has one, under the lock. A line that
  // does not extract is logged (ProfileReadErr) and skipped; a file that exists but cannot be
  // read raises HAccessError ProfileReadErr.
  virtual KytAPIProfile& readApplFromFile(const HString& application);

  // Writes back now and reports a failure: HAccessError ProfileOpenErr (no temporary file),
  // ProfileWriteErr (writing or replacing failed) or ProfileReadErr (the file's current content
  // could not be read, so nothing was written). The old file is then unchanged. A read-only
  // profile writes nothing. A file with lines that cannot be read and would not be carried over
  // is first kept whole beside itself ("<file>.unreadable"), and the log says so; without that
  // copy nothing is written (ProfileWriteErr).
  KytAPIProfile& flush();

  // The constructor's check: a read-only profile needs a readable file; a writable one creates
  // a missing file (mode 0600) but never touches an existing one. Returns the name unchanged.
  static HString validate(const HString& fileName, int writable);

protected:
  // The last step of write-back: the written temporary file replaces the profile file.
  // Raises HAccessError ProfileWriteErr.
  virtual void replaceFile(const HString& temporaryName, const HString& fileName);

private:
  struct Target {
    HString name;
    bool isDefault;
  };
  Target target(const char* application, const char* key, bool takesKey) const;
  // Loads the application unless the set holds it; null when the file has none either.
  const KytAPIIniFileAppl* load(const HString& application);
  // The default application when selecting it could not load it: load it now, or raise.
  void loadDefault();
  // The keys of the application, loading it; null when it is not set.
  const KytAPIIniFileKeys* keysOf(const Target& target);
  // The value of a key, or the not-found error.
  HString valueOf(const Target& target, const char* key);
  void writeBack();
  // The file's lines of applications, its content, and the lines that are not blank and cannot
  // be read (of no application, or with keys that do not extract); false when it cannot be read.
  bool readLines(KytAPIIniFileLines& lines, std::string& content,
                 std::vector<HString>& unreadable) const;

  HString fileName_;
  HString defaultApplicationName_;
  KytAPIIniFileAppls applications_;
  // The file line each application was read from.
  std::map<std::string, unsigned long> lines_;
  KytAPIIniFileKeys workingKeys_;
  int readOnly_;
  // False while the default application was selected but could not be loaded: until it is,
  // the working keys must not be changed, or its line would be replaced by the changes alone.
  bool defaultLoaded_ = true;
  bool flushed_ = false;
};
