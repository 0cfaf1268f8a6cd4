// Code word tables for check tests: the records of a ".CDT" file, and the categories of the rules
// being built, set for as long as the object lives.
#pragma once

#include <kytcheck/CodeWordTable.h>

#include <kytprim/ClientRules.h>

#include <testkit/RuleRecordBuilder.h>

#include <string>
#include <utility>
#include <vector>

using CodeWords = std::vector<std::pair<std::string, std::string>>;

inline testkit::RuleRecordBuilder codeWordList(const CodeWords& words) {
  testkit::RuleRecordBuilder list("019");
  list.integer(static_cast<int>(words.size()));
  for (const auto& [word, text] : words)
    list.record(testkit::RuleRecordBuilder("018").text(word).text(text));
  return list;
}

inline testkit::RuleRecordBuilder codeWordTable(const std::string& name, const CodeWords& words) {
  return testkit::RuleRecordBuilder("190").text(name).shared(codeWordList(words));
}

inline HString codeWordFile(const std::vector<testkit::RuleRecordBuilder>& tables,
                            std::string_view stamp = "T2024010101A", int formatLevel = 11) {
  return testkit::tableText(4, stamp, tables, formatLevel);
}

// Must live inside the arena it allocates from. Given a loading context, serves its readers as
// the categories of the rules being built, until destroyed.
class CodeWordCategories {
public:
  explicit CodeWordCategories(DClientRules* rules = nullptr)
      : list_(new CCodeWordTableCategoryList), rules_(rules) {
    if (rules_) rules_->setCodeWordCategories(list_);
  }
  ~CodeWordCategories() {
    if (rules_) rules_->setCodeWordCategories(nullptr);
  }
  CodeWordCategories(const CodeWordCategories&) = delete;
  CodeWordCategories& operator=(const CodeWordCategories&) = delete;

  CCodeWordTableCategoryList& list() { return *list_; }
  // Adds a category read from the text of its file, as if loaded: 1, or 0 with error set.
  int add(DClientRules& rules, const HString& category, HString text, HString& error) {
    rules.setCodeWordCategory(category);
    auto* tables = new CCodeWordTableList;
    if (!tables->get(text, error, rules)) return 0;
    auto* element = new CCodeWordTableCategory(rules.getString(category), tables);
    list_->addByMoving(*element);
    return 1;
  }

private:
  CCodeWordTableCategoryList* list_;
  DClientRules* rules_;
};
