// The editor's final action carried out on the host.
#include <kytdesk/KytCActiveMessage.h>

void KytCActiveMessage::handleMessageProcessed(const HNotificationEvent*) {}
void KytCActiveMessage::handleMessageServerActionCompleted() {}
void KytCActiveMessage::handleTemplateServerActionCompleted() {}
void KytCActiveMessage::handlePrintMessage() {}
