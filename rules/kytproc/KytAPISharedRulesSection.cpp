// Creating, loading and attaching the shared rules section.
#include <kytproc/KytAPISharedRulesSection.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include "WorkingStorageErrors.h"

#include <kytcore/KytAPIException.h>
#include <kytdata/KytMAPI.h>

#include <halden/HException.h>
#include <halden/HResource.h>
#include <winsys/FileMapping.h>

#include <map>
#include <mutex>
#include <string>

#include <unistd.h>

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// A POSIX directory with '/' for every separator and runs of them as one.
std::string posixDirectory(const std::string& dir) {
  std::string out;
  for (char c : dir) {
    if (isSeparator(c)) {
      if (out.empty() || out.back() != '/') out += '/';
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> sectionKey(const std::string& dir, std::string& loaderDirectory) {
  loaderDirectory = dir;
  // First, so that a colon inside a POSIX path is no drive.
  if (!dir.empty() && dir[0] == '/') {
    loaderDirectory = posixDirectory(dir);
    return "kyt" + loaderDirectory;
  }
  if (auto colon = dir.find(':'); colon != std::string::npos)
    return dir.substr(0, colon) + "\\kyt" + dir.substr(colon + 1);
  if (dir.size() >= 2 && dir[0] == '\\' && dir[1] == '\\') {
    auto backslash = dir.find('\\', 2);
    if (backslash == std::string::npos) return dir.substr(2) + "\\kyt";
    return dir.substr(2, backslash - 2) + "\\kyt" + dir.substr(backslash);
  }
  return std::nullopt;
}

// The file is a name in the directory, never a way out of it.
bool plainFileName(const HString& fileName) {
  const std::string& name = fileName.std();
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (isSeparator(c) || c == '\0') return false;
  return true;
}

// The named lock of a base name, kept for the life of the process as its slot is.
HSharedResource& sectionLock(const HString& baseName) {
  static auto* mutex = new std::mutex;
  static auto* locks = new std::map<std::string, std::unique_ptr<HSharedResource>>;
  std::lock_guard<std::mutex> guard(*mutex);
  std::unique_ptr<HSharedResource>& lock =
      (*locks)[std::to_string(geteuid()) + "/" + baseName.std()];
  if (!lock) lock = std::make_unique<HSharedResource>(baseName);
  return *lock;
}

// Unmaps a view unless the section keeps it.
struct ViewGuard {
  void* view = nullptr;
  ~ViewGuard() {
    if (view) winsys::unmapViewOfFile(view);
  }
};

} // namespace

std::optional<KytAPISharedRulesSectionNames> KytAPISharedRulesSectionNames::of(
    const HString& directory, const HString& fileName) {
  std::string loaderDirectory;
  std::optional<std::string> key = sectionKey(directory.std(), loaderDirectory);
  if (!key) return std::nullopt;
  if (key->empty() || !isSeparator(key->back()))
    *key += key->find('/') != std::string::npos ? '/' : '\\';
  KytAPISharedRulesSectionNames names;
  names.key = HString(*key);
  std::string base = *key + fileName.std();
  for (char& c : base)
    if (isSeparator(c)) c = '_';
  names.baseName = HString(base);
  names.sectionName = "_SHAREMEM_" + names.baseName;
  names.directory = HString(loaderDirectory);
  // A drive or server directory keeps its own separator.
  bool posix = directory.std()[0] == '/';
  if (posix || names.directory.isEmpty() || isSeparator(names.directory.std().back()))
    names.filePath = rulesFilePath(names.directory, fileName);
  else
    names.filePath = names.directory + "\\" + fileName;
  return names;
}

KytAPISharedRulesSection::KytAPISharedRulesSection() = default;

KytAPISharedRulesSection::~KytAPISharedRulesSection() {
  if (address_) winsys::unmapViewOfFile(address_);
}

int KytAPISharedRulesSection::open(const HString& directory, const HString& fileName,
                                   HString& error) {
  std::optional<KytAPISharedRulesSectionNames> names =
      KytAPISharedRulesSectionNames::of(directory, fileName);
  if (!names) {
    error = kytmpap::text(kytmpap::sectionNoKey, {directory});
    return 0;
  }
  if (!plainFileName(fileName) || mapping_) {
    error = kytmpap::text(kytmpap::rulesFileNotOpened, {names->filePath});
    return 0;
  }
  try {
    // One process at a time creates, loads or attaches; a loader that fails removes the section
    // before the next one gets the lock.
    HResourceLock lock(sectionLock(names->baseName));
    unsigned long length = KytAPIWorkingStorage::getLengthOfWorkingStorage(names->filePath);
    if (length == 0) {
      error = kytmpap::text(kytmpap::rulesFileNotOpened, {names->filePath});
      return 0;
    }
    unsigned long lastError = 0;
    std::unique_ptr<winsys::FileMapping> mapping =
        winsys::FileMapping::create(names->sectionName, length, lastError);
    if (!mapping) {
      if (lastError == winsys::errorInvalidParameter) {
        error = kytmpap::text(kytmpap::sectionInvalidParameter);
        return 0;
      }
      kytmpap::raise(kytmpap::sectionCreateFailed, {HString(lastError)});
    }
    bool created = lastError == winsys::errorSuccess;
    unsigned long viewError = 0;
    ViewGuard view{mapping->mapView(viewError)};
    if (!view.view) {
      if (created && viewError == winsys::errorInvalidParameter) {
        error = kytmpap::text(kytmpap::sectionInvalidParameter);
        return 0;
      }
      kytmpap::raise(created ? kytmpap::sectionCreateFailed : kytmpap::sectionViewFailed,
                     {HString(viewError)});
    }
    if (created && !KytMAPI::initializeWorkingStorage(view.view, long(length), names->directory,
                                                      HString(), fileName, error))
      return 0;
    address_ = view.view;
    view.view = nullptr;
    mapping_ = std::move(mapping);
    loaded_ = created;
    return 1;
  } catch (const KytAPIMessageProcessingError&) {
    throw;
  } catch (...) {
    kytmpap::raise(kytmpap::sectionSetUpFailed);
  }
}
