// The network rules of a list's elements, found once per list and id: each position of the list
// answers what the element's own lookup answers, and a position outside the list answers none.
#include "../NetRulesById.h"
#include "FieldRecords.h"

#include <kytnet/FieldNet.h>

#include <kytdefs/Subfield.h>

#include <gtest/gtest.h>

using namespace nettest;

namespace {

class NetRulesOfListTest : public FieldNetTest {};

TEST_F(NetRulesOfListTest, EachPositionAnswersItsElementsRulesAndNoneOutsideTheList) {
  // The second data area has no rule under "N", the second subfield of the first none either.
  CField* definition = field({{.first = 1, .last = 1, .subfields = {SubfieldRule{}, std::nullopt}},
                              {.first = 2, .last = 2, .rule = std::nullopt}});
  ASSERT_NE(definition, nullptr);
  const CDataAreaList& areas = *definition->dataAreaList();
  ASSERT_EQ(areas.count(), 2);
  const CSubfieldList& subfields = *areas.elementAtPosition(1)->subfieldList();
  ASSERT_EQ(subfields.count(), 2);
  const HString id("N");

  kytnet::DataAreaNetRules areaRules(areas, id);
  ASSERT_NE(kytnet::dataAreaNet(*areas.elementAtPosition(1), id), nullptr);
  for (int n = 1; n <= areas.count(); ++n)
    EXPECT_EQ(areaRules.at(n), kytnet::dataAreaNet(*areas.elementAtPosition(n), id))
        << "data area " << n;
  kytnet::SubfieldNetRules subfieldRules(subfields, id);
  ASSERT_NE(kytnet::subfieldNet(*subfields.elementAtPosition(1), id), nullptr);
  for (int n = 1; n <= subfields.count(); ++n)
    EXPECT_EQ(subfieldRules.at(n), kytnet::subfieldNet(*subfields.elementAtPosition(n), id))
        << "subfield " << n;

  for (int outside : {0, -1, 3, 1000}) {
    EXPECT_EQ(areaRules.at(outside), nullptr) << "data area " << outside;
    EXPECT_EQ(subfieldRules.at(outside), nullptr) << "subfield " << outside;
  }
}

} // namespace
