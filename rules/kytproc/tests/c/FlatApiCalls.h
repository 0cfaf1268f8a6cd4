/* The flat processing functions called from a C translation unit: the tests go through these,
 * so the header is compiled as C and every function is reached with C's view of its types. */
#ifndef KYTPROC_TESTS_FLATAPICALLS_H
#define KYTPROC_TESTS_FLATAPICALLS_H

#include <kytproc/KytMPAPI.h>

#ifdef __cplusplus
extern "C" {
#endif

KytMPAPIHandle c_create(void* workingStorage, const char* userId);
KytMPAPIHandle c_createForLocalBatch(void* workingStorage, char* errorText, uint32_t errorLength);
void c_destroy(KytMPAPIHandle handle);
int32_t c_createMessage(KytMPAPIHandle handle, const char* category, const char* messageType,
                        char* errorText, uint32_t errorLength, const char* relatedData);
int32_t c_mapFromNet(KytMPAPIHandle handle, const char* text, const char* network, char* errorText,
                     uint32_t errorLength);
int32_t c_mapToNet(KytMPAPIHandle handle, const char* network, char** text, char* errorText,
                   uint32_t errorLength);
/* The message is built here, in C: a text is given when its length is greater than 0. */
int32_t c_mapMessageFromNet(KytMPAPIHandle handle, int32_t bodyLength, const char* body,
                            int32_t relatedDataLength, const char* relatedData, int32_t firstLength,
                            const char* first, int32_t secondLength, const char* second,
                            char* errorText, uint32_t errorLength);
int32_t c_checkMessage(KytMPAPIHandle handle, char* errorText, uint32_t* errorLength);
int32_t c_print(KytMPAPIHandle handle, const char* printText, char** printout, char* errorText,
                uint32_t errorLength);
int32_t c_printMessage(KytMPAPIHandle handle, char** printout, char* errorText,
                       uint32_t errorLength);
void* c_workingStorageAddress(KytMPAPIHandle handle);
int32_t c_lengthOfWorkingStorage(const char* path);
int32_t c_initializeWorkingStorage(void* address, int32_t length, const char* directory,
                                   const char* fileName, char* errorText, uint32_t errorLength);
int32_t c_terminateWorkingStorage(void* address, char* errorText, uint32_t errorLength);
int32_t c_initializeInSharedMemory(const char* directory, const char* fileName, void** address,
                                   char* errorText, uint32_t errorLength);
int32_t c_terminateInSharedMemory(void* address, char* errorText, uint32_t errorLength);
void c_free(void* text);

#ifdef __cplusplus
}
#endif

#endif
