// The server program's entry for the transport: connect, deliver and disconnect indications of a
// local or batch connection, with its failure report, trace lines and signal handler.
#pragma once

#include <kyttran/areas.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <stdint.h>

class KytAPIServerComm;

// Result 0 and status word 0 when done; else result 9, the status word holds the failure kind
// (1 storage, 2 exception, 3 unknown primitive, 4 missing area, 5 registration, 6 server start)
// and the EI_A, when given, is filled.
KYT_EXTERN_C uint32_t kytasi(SPPA* sppa, DBD* dbd, EI_A* eia, uint32_t* rc);

// Writes a text of any length into the five text lines of an EI_A.
void setEiA(EI_A* eia, const HString& text);
// One sign-on key byte, never 0.
char generateKey();
// Handler of the termination signals: ends the connection's work and the process (exit code 99).
void signalHandler(int signal);

namespace kythost {
// The executor of the current connection, null outside one (tests).
KytAPIServerComm* currentExecutor();
} // namespace kythost
