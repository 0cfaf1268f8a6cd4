/* Plain C: nothing here may need a C++ compiler. */
#include "FlatApiCalls.h"

#include <stddef.h>

/* These thin C wrappers keep no state: each hands its arguments to one KytMPAPI function and
   passes back any result as it came. Where the API takes more than the tests vary, the wrapper
   fills in fixed values, and one wrapper builds the API's message struct from loose arguments. A
   handle from either create function goes into the message calls and ends in c_destroy. */
KytMPAPIHandle c_create(void* workingStorage, const char* userId) {
  return KytMPAPICreate(workingStorage, userId);
}

KytMPAPIHandle c_createForLocalBatch(void* workingStorage, char* errorText, uint32_t errorLength) {
  return KytMPAPICreateForLocalBatch(workingStorage, errorText, errorLength);
}

void c_destroy(KytMPAPIHandle handle) { KytMPAPIDestroy(handle); }

int32_t c_createMessage(KytMPAPIHandle handle, const char* category, const char* messageType,
                        char* errorText, uint32_t errorLength, const char* relatedData) {
  /* The two arguments after the message type are fixed as empty strings, so a test going through
     here cannot vary them. */
  return KytMPAPICreateMessage(handle, category, messageType, "", "", errorText, errorLength,
                               relatedData);
}

int32_t c_mapFromNet(KytMPAPIHandle handle, const char* text, const char* network, char* errorText,
                     uint32_t errorLength) {
  return KytMPAPIMapFromNet(handle, text, network, errorText, errorLength);
}

int32_t c_mapToNet(KytMPAPIHandle handle, const char* network, char** text, char* errorText,
                   uint32_t errorLength) {
  return KytMPAPIMapToNet(handle, network, text, errorText, errorLength);
}

int32_t c_mapMessageFromNet(KytMPAPIHandle handle, int32_t bodyLength, const char* body,
                            int32_t relatedDataLength, const char* relatedData, int32_t firstLength,
                            const char* first, int32_t secondLength, const char* second,
                            char* errorText, uint32_t errorLength) {
  /* The struct has no initializer, so its members are indeterminate until assigned below; a member
     added to KytMPAPINetMessage needs its assignment here too. */
  KytMPAPINetMessage message;
  message.bodyLength = bodyLength;
  message.relatedDataLength = relatedDataLength;
  message.firstEnvelopeLength = firstLength;
  message.secondEnvelopeLength = secondLength;
  message.body = body;
  message.relatedData = relatedData;
  message.firstEnvelope = first;
  message.secondEnvelope = second;
  /* The struct lives on this function's stack and holds only pointers to the caller's texts, so
     its address is good for the duration of this call and no longer. */
  return KytMPAPIMapMessageFromNet(handle, &message, errorText, errorLength);
}

/* Unlike the other calls, the length goes by pointer: the caller sets it to the buffer's size and
   reads it afterwards as the length of the error text, 0 when the check found nothing. */
int32_t c_checkMessage(KytMPAPIHandle handle, char* errorText, uint32_t* errorLength) {
  return KytMPAPICheckMessage(handle, errorText, errorLength);
}

int32_t c_print(KytMPAPIHandle handle, const char* printText, char** printout, char* errorText,
                uint32_t errorLength) {
  return KytMPAPIPrint(handle, printText, 0, printout, errorText, errorLength);
}

int32_t c_printMessage(KytMPAPIHandle handle, char** printout, char* errorText,
                       uint32_t errorLength) {
  /* Only the handle and the output arguments come from the caller; the layout values and the
     heading "Title" are the same for every test. */
  return KytMPAPIPrintMessage(handle, printout, 0, 0, "", 1, 60, "Title", "", "", "", errorText,
                              errorLength);
}

void* c_workingStorageAddress(KytMPAPIHandle handle) {
  return KytMPAPIWorkingStorageAddress(handle);
}

int32_t c_lengthOfWorkingStorage(const char* path) {
  return KytMPAPIGetLengthOfWorkingStorage(path);
}

int32_t c_initializeWorkingStorage(void* address, int32_t length, const char* directory,
                                   const char* fileName, char* errorText, uint32_t errorLength) {
  /* The empty string between directory and file name is fixed here. */
  return KytMPAPIInitializeWorkingStorage(address, length, directory, "", fileName, errorText,
                                          errorLength);
}

int32_t c_terminateWorkingStorage(void* address, char* errorText, uint32_t errorLength) {
  return KytMPAPITerminateWorkingStorage(address, errorText, errorLength);
}

int32_t c_initializeInSharedMemory(const char* directory, const char* fileName, void** address,
                                   char* errorText, uint32_t errorLength) {
  return KytMPAPIInitializeWorkingStorageInSharedMemory(directory, fileName, address, errorText,
                                                        errorLength);
}

int32_t c_terminateInSharedMemory(void* address, char* errorText, uint32_t errorLength) {
  return KytMPAPITerminateWorkingStorageInSharedMemory(address, errorText, errorLength);
}

void c_free(void* text) { KytMPAPIFree(text); }
