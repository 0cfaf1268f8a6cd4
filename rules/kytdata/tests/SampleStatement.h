// A small MT 940 of the sample tables: two data areas in :25P:, and two statement lines, each an
// occurrence of the repeatable sequence its ":61:" opens, their optional subfields partly absent.
#pragma once

#include <string>

inline const std::string sampleStatementOfTwoLines =
    "{1:F01BANKBEBBAXXX0000000000}{2:I940BANKDEFFXXXXN}{4:\r\n"
    ":20:STMT-0001\r\n"
    ":25P:ACCOUNT-1\r\nBANKBEBB\r\n"
    ":28C:1/1\r\n"
    ":60F:C240115EUR1000,00\r\n"
    ":61:2401150115C100,00NTRFNONREF\r\n"
    ":61:2401160116D50,00NTRFREF2\r\n"
    ":62F:C240116EUR1050,00\r\n"
    "-}";
