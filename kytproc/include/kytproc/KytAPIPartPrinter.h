// How the printout prints one part through a screen layout: by default the part's own print;
// tests install their own. With none installed every part print fails with the part's text 1033.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytMAPI;

class KYT_EXPORT KytAPIPartPrinter {
public:
  virtual ~KytAPIPartPrinter();
  // Appends the part's print to printout: 1, or 0 with the text in error.
  virtual int print(const KytMAPI& part, HString& printout, const HString& layoutId,
                    int onlyFieldsWithData, HString& error) = 0;
};

// Installs the part print (null: none); returns the one it replaces.
KYT_EXPORT KytAPIPartPrinter* setPartPrinter(KytAPIPartPrinter* printer);
