// Which entries of the live processing objects are processing objects of this library.
#pragma once

#include <memory>

class ImbeddedMessageProcessing;
class KytAPIMessageProcessing;

// Nonzero for a live processing object built here; 0 for anything else that entered itself in
// the live set under that address (stand-ins of tests and tools), and for null.
int isOwnProcessingObject(const KytAPIMessageProcessing* processing);

// A second processing object on the rules, server, user and anchors of a real one; null for any
// other, or when it cannot be made.
std::unique_ptr<ImbeddedMessageProcessing> makeSecondProcessing(
    const KytAPIMessageProcessing& processing);
