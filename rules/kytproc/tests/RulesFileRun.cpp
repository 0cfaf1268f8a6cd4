// One load, mapping and check over a rules file, through the flat functions on a handle whose
// server is never attached: the processing needs no host.
#include "RulesFileRun.h"

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytMPAPI.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <cstring>
#include <vector>

namespace rulesfilerun {

namespace {

// The error buffer's text; a failure must leave one.
std::string bufferText(const char* buffer, std::size_t size) {
  return std::string(buffer, strnlen(buffer, size));
}

} // namespace

Outcome run(const std::string& directory, const std::string& fileName,
            const std::string& networkText) {
  Outcome outcome;
  const std::string path = directory + "/" + fileName;
  int32_t length = KytMPAPIGetLengthOfWorkingStorage(path.c_str());
  if (length <= 0) {
    outcome.refusal = "no length for " + path;
    return outcome;
  }
  std::vector<char> block(static_cast<std::size_t>(length));
  char error[1024] = "";
  if (!KytMPAPIInitializeWorkingStorage(block.data(), length, directory.c_str(), "",
                                        fileName.c_str(), error, sizeof error)) {
    outcome.refusal = bufferText(error, sizeof error);
    if (outcome.refusal.empty()) outcome.silentFailure = "load";
    return outcome;
  }
  outcome.loaded = true;
  auto* server = new KytAPIServer("", "");
  KytMPAPIHandle handle = new KytAPIMessageProcessing(block.data(), server, new KytAPIUser(server),
                                                      new KytAPIMPUserExitAnchorList);
  error[0] = '\0';
  if (KytMPAPIMapFromNet(handle, networkText.c_str(), "", error, sizeof error)) {
    outcome.mapped = true;
    char result[1024];
    uint32_t resultLength = sizeof result;
    KytMPAPICheckMessage(handle, result, &resultLength);
    // A check that finds errors lists them: a size of 1 would be a failure with no text.
    if (resultLength == 1) outcome.silentFailure = "check";
    outcome.checkPassed = resultLength == 0;
    char* back = nullptr;
    if (KytMPAPIMapToNet(handle, "", &back, error, sizeof error)) {
      outcome.mappedBack = back;
      KytMPAPIFree(back);
    } else if (bufferText(error, sizeof error).empty()) {
      outcome.silentFailure = "mapping back";
    }
  } else {
    outcome.refusal = bufferText(error, sizeof error);
    if (outcome.refusal.empty()) outcome.silentFailure = "mapping";
  }
  KytMPAPIDestroy(handle);
  KytMPAPITerminateWorkingStorage(block.data(), error, sizeof error);
  return outcome;
}

} // namespace rulesfilerun
