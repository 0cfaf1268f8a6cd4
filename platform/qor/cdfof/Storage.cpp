// The server's rules storage: the shared rules section of the workstation's tables
// ($KYT_DIR/TABLES/ and the configured tables name), so that the server program reads the
// tables signature from the same rules the client loaded, or loads them itself in a batch.
#include "../common/ServerDir.h"
#include "../common/Texts.h"

#include <qor/qorcdfof.h>

#include <kytproc/KytAPISharedRulesSection.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

constexpr char defaultTablesName[] = "VOVIVIDU.QXB";

// The section given out by the last QorMPGetStorage, until QorMPFreeStorage.
KytAPISharedRulesSection* givenSection = nullptr;

void giveReason(char* errorText, int size, const std::string& reason) {
  if (!errorText || size <= 0) return;
  std::string text =
      qor::catalogueText("qorcdfof", 1, reinterpret_cast<const void*>(&QorMPGetStorage));
  if (!reason.empty()) text += ": " + reason;
  qor::copyField(errorText, static_cast<std::size_t>(size), text);
}

} // namespace

KYT_EXTERN_C CMessageProcessing* QorMPGetStorage(char* errorText, int size) {
  try {
    const char* kytDir = std::getenv("KYT_DIR");
    if (!kytDir || kytDir[0] == '\0') {
      giveReason(errorText, size, "KYT_DIR is not set");
      return nullptr;
    }
    std::string tablesName = qor::readServerConfig().value("tables_name");
    if (tablesName.empty()) tablesName = defaultTablesName;
    auto section = std::make_unique<KytAPISharedRulesSection>();
    HString error;
    if (!section->open(HString(kytDir) + "/TABLES/", HString(tablesName), error)) {
      giveReason(errorText, size, error.std());
      return nullptr;
    }
    delete givenSection;
    givenSection = section.release();
    if (errorText && size > 0) errorText[0] = '\0';
    return static_cast<CMessageProcessing*>(givenSection->address());
  } catch (const std::exception& e) {
    giveReason(errorText, size, e.what());
  } catch (...) {
    giveReason(errorText, size, std::string());
  }
  return nullptr;
}

KYT_EXTERN_C void QorMPFreeStorage(void) {
  delete givenSection;
  givenSection = nullptr;
}
