// Marks what a library makes visible: everything else is hidden (-fvisibility=hidden).
#pragma once

#define KYT_EXPORT __attribute__((visibility("default")))
#define KYT_HIDDEN __attribute__((visibility("hidden")))

#ifdef __cplusplus
#define KYT_EXTERN_C extern "C" KYT_EXPORT
#else
#define KYT_EXTERN_C KYT_EXPORT
#endif
