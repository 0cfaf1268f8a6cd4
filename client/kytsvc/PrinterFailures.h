// The printing layer's failures, with the texts, ids and throw locations its callers know; each
// is written to the exception log before it is thrown.
#pragma once

namespace printerfailure {

[[noreturn]] void throwQueueNotFound();
[[noreturn]] void throwOpenFailed(int error);
[[noreturn]] void throwNoDeviceContext();

} // namespace printerfailure
