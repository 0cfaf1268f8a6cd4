// Which entries of the live processing objects are processing objects of this library.
#pragma once

class KytAPIMessageProcessing;

// Nonzero for a live processing object built here; 0 for anything else that entered itself in
// the live set under that address (stand-ins of tests and tools), and for null.
int isOwnProcessingObject(const KytAPIMessageProcessing* processing);
