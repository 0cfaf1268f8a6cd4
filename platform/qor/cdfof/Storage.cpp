// The server's rules storage. Until the shared rules section exists on this platform there is no
// storage to give: the call answers null with the reason.
#include <qor/qorcdfof.h>

#include <cstring>

KYT_EXTERN_C CMessageProcessing* QorMPGetStorage(char* errorText, int size) {
  static const char reason[] = "the shared rules section of the server is not available";
  if (errorText && size > 0) {
    std::size_t n = std::strlen(reason) < static_cast<std::size_t>(size) - 1 ? std::strlen(reason)
                                                                             : static_cast<std::size_t>(size) - 1;
    std::memcpy(errorText, reason, n);
    errorText[n] = '\0';
  }
  return nullptr;
}

KYT_EXTERN_C void QorMPFreeStorage(void) {}
