// The tests' own tables over the sample tables, for processing objects of whole messages: the
// network's envelope messages and their envelope table, related data with and without a
// reference field, comments and acknowledgements; and a stand-in for the network mapping of
// message parts.
//
// The stand-in's network text: items separated by X'FF'. A ":ZANTO:<tag>" item is the host's
// tag; the first other item is "<category>/<type>"; then "<field>=<value>" items, each written
// to the field's first data area and subfield. An item "FAIL" refuses the mapping at its place.
#pragma once

#include <kytdata/KytMAPI.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

#include <set>
#include <string>
#include <vector>

namespace testkit {

// The sample tables the own tables build on.
const std::vector<std::string>& processingSampleTables();
// The own tables, YAML documents.
const std::string& processingTestTables();

// The field's first occurrence, data area and subfield "1".
KytAPIFieldReference firstDataReference(const HString& name);

// Items of the stand-in's network text, joined.
std::string netText(std::initializer_list<std::string> items);

class StandInPartServices : public KytMAPIPartServices {
public:
  int mapFromNet(DMessage& message, const HString& network, const HString& text, HString& error,
                 int& position, int callExit) override;
  int mapToNet(const DMessage& message, const HString& network, HString& text,
               HString& error) override;
  int checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors) override;

  // Part names whose mapping to network text fails.
  std::set<std::string> failToNet;
  // Part names whose check throws a failure that is not the processing API's.
  std::set<std::string> throwOnCheck;
  // Part names whose check finds one error.
  std::set<std::string> errorOnCheck;
  std::vector<std::string> textsMappedFrom;
  std::vector<std::string> networksMappedTo;
  // The part names checked, in order.
  std::vector<std::string> partsChecked;
  int mappedToNet = 0;
};

} // namespace testkit
