// The heap routines for DBD data buffers: one C runtime heap for the whole process, so that a
// buffer the transport replaces can be freed by whoever holds the descriptor afterwards.
#include <kyttran/services.h>

#include <cstdlib>

extern "C" void* kyttran_malloc(uint32_t size) { return std::malloc(size); }

extern "C" void* kyttran_realloc(void* p, uint32_t size) { return std::realloc(p, size); }

extern "C" void kyttran_free(void* p) { std::free(p); }
