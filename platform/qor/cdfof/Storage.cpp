// The server's rules storage. Until the shared rules section exists on this platform there is no
// storage to give: the call answers null with the reason (text 1 of qorcdfof.msg).
#include "../common/ServerDir.h"
#include "../common/Texts.h"

#include <qor/qorcdfof.h>

KYT_EXTERN_C CMessageProcessing* QorMPGetStorage(char* errorText, int size) {
  if (errorText && size > 0)
    qor::copyField(
        errorText, static_cast<std::size_t>(size),
        qor::catalogueText("qorcdfof", 1, reinterpret_cast<const void*>(&QorMPGetStorage)));
  return nullptr;
}

KYT_EXTERN_C void QorMPFreeStorage(void) {}
