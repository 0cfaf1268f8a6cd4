// The in-process lock: a recursive mutex, as callers re-enter it from notify functions.
#include <halden/HResource.h>

HResource::~HResource() = default;

HPrivateResource::HPrivateResource() = default;
HPrivateResource::~HPrivateResource() = default;
void HPrivateResource::lock() { mutex_.lock(); }
void HPrivateResource::unlock() { mutex_.unlock(); }
