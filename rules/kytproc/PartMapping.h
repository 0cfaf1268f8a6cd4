// Shared steps of the host message mapping and the part operations.
#pragma once

#include <halden/HString.h>

class KytMAPI;

// The envelope id of a host message's envelope item: the text between the first ":ZANTO:" and
// the first X'FF' after it; empty without either.
HString envelopeIdOf(const HString& item);
// Maps the text into the part; reached is the character position the mapping got to.
int mapPartFromNet(KytMAPI& part, const HString& text, const HString& network, HString& error,
                   unsigned long& reached);
