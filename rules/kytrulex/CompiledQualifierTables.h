// The qualifier tables and block lists that kyt-qualgen writes from qualifiers/ into the build.
#pragma once

#include <kytrulex/QualifierTableSet.h>

extern const DQualifierTableSet kytCompiledQualifierTables;
