// The message type list class: the installed rules attached through the shared rules section,
// their title list copied into the three lists.
#include <kyttypes/TypeLists.h>
#include <kyttypes/kyttypes.h>

#include <kytdata/MessageProcessing.h>
#include <kytdata/MessageTitleList.h>

#include <kytproc/KytMPAPI.h>

#include <winsys/Registry.h>

#include <cstdlib>

namespace {

const HString installationKey(
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client");
const HString pathValue("Path");
const HString tablesSubdirectory("TABLES/");
const HString defaultFileName("VOVIVIDU.QXB");
constexpr std::size_t registryBufferSize = 1024;
constexpr std::uint32_t errorTextSize = 1024;

// The installation's directory with one separator at its end; empty when the registry has none.
HString installationDirectory() {
  std::optional<HString> value;
  try {
    value = winsys::Registry().findValue(installationKey, pathValue);
  } catch (const HException&) {
    return HString();
  }
  // Read as into the value buffer: cut at the first zero byte; one that does not fit is none.
  if (!value || value->length() >= registryBufferSize) return HString();
  HString path(value->std().c_str());
  if (path.isEmpty()) return path;
  if (!path.endsWith("/") && !path.endsWith("\\")) path += "/";
  return path;
}

template <class Record>
void walk(const Record* list) {
  for (; list != nullptr; list = list->next) {
  }
}

} // namespace

MTypes::MTypes() : MTypes(defaultFileName) {}

MTypes::MTypes(HString fileName)
    : tablesFileName_(std::move(fileName)), tablesSubdirectory_(tablesSubdirectory) {
  HString installation = installationDirectory();
  if (!installation.isEmpty()) tablesDirectory_ = installation + tablesSubdirectory_;
  attach();
  if (storage_ == nullptr) return;
  try {
    DMessageApplicationList titles;
    static_cast<const CMessageProcessing*>(storage_)->buildTitleList(titles, 1);
    kyttypes::TypeLists lists = kyttypes::buildTypeLists(titles, std::malloc);
    applList_ = lists.applications;
    catList_ = lists.categories;
    mtList_ = lists.messageTypes;
  } catch (const std::exception&) {
    // rules whose title list cannot be built list nothing
  }
}

// Without an installation directory nothing is attached: a relative path would name files of
// whatever directory the program runs in.
void MTypes::attach() {
  if (tablesDirectory_.isEmpty()) return;
  char error[errorTextSize] = {};
  KytMPAPIInitializeWorkingStorageInSharedMemory(tablesDirectory_.c_str(), tablesFileName_.c_str(),
                                                 &storage_, error, errorTextSize);
}

MTypes::~MTypes() {
  if (storage_ != nullptr) {
    char error[errorTextSize] = {};
    KytMPAPITerminateWorkingStorageInSharedMemory(storage_, error, errorTextSize);
  }
  kyttypes::TypeLists lists{applList_, catList_, mtList_};
  kyttypes::freeTypeLists(lists);
}

void MTypes::printAPPLList() { walk(applList_); }
void MTypes::printCATList() { walk(catList_); }
void MTypes::printMTList() { walk(mtList_); }
