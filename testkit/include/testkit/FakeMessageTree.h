// An in-memory message tree for the tests of the definition, check and mapping layers: it stores
// field data by the full address of each field (message levels, occurrences, name, position) on a
// MessageShape and answers like the real data tree, so the layers above can be tested before, and
// independently of, the real one. It can be told to refuse the next call of an operation.
// Multi-line modes 1 and 2 are not modelled: they throw std::logic_error.
#pragma once

#include <testkit/MessageShape.h>
#include <testkit/MessageTree.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

class FakeMessageTree : public MessageTree {
public:
  enum class Call { read, write, query, erase, insertOccurrence };

  // A tree without definition: every access answers status 13.
  FakeMessageTree() = default;
  explicit FakeMessageTree(std::shared_ptr<const MessageShape> shape) : shape_(std::move(shape)) {}

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode,
           int modeValue) const override;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int eraseChangedImbeddedMessages) override;
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const override;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            int eraseChangedImbeddedMessages) override;
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) override;
  int getRSNumbers(const KytAPIFieldReference& reference, HSequence<int>& numbers) const override;
  HString messageRule(const KytAPIFieldReference::MessageLevelList& levels) const override;

  int hasChanged() const override { return hasChanged_; }
  void setHasChanged(int changed) { hasChanged_ = changed; }
  int defaultSettingActive() const override { return defaultSettingActive_; }
  void setDefaultSettingActive(int active) override { defaultSettingActive_ = active; }
  int mappingFromNetActive() const override { return mappingFromNetActive_; }
  void setMappingFromNetActive(int active) { mappingFromNetActive_ = active; }
  int requestType() const override { return requestType_; }
  void setRequestType(int type) { requestType_ = type; }

  // The next call of that operation returns 0 with this status and changes nothing.
  void failNext(Call call, int status) { failures_[call] = status; }
  // How often each operation was called.
  int calls(Call call) const;

  // Status codes of the tree.
  enum Status {
    messageLevelUnknown = 1,
    messageLevelRSLevels = 2,
    notInIndex = 3,
    rsLevels = 4,
    messageLevelOccurrence = 5,
    occurrence = 6,
    dataAreaRange = 7,
    subfieldRange = 8,
    optionChangeWithData = 9,
    optionNotAllowed = 10,
    dataBeforeOption = 11,
    insertNotRS = 12,
    noDefinition = 13,
  };

private:
  using Level = std::pair<int, std::vector<int>>;
  struct Key {
    std::vector<Level> levels;
    std::vector<int> rs;
    std::string name;
    int position = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct FieldData {
    std::string option;
    std::map<int, std::map<int, std::string>> areas;
    bool isEmpty() const { return option.empty() && areas.empty(); }
  };
  // Where a reference ends: the definition of its message and the item there.
  struct Target {
    const MessageShape* shape = nullptr;
    const MessageShape::Item* item = nullptr;
    std::vector<Level> levels;
    std::vector<int> chain;
  };

  bool beginCall(Call call, int& status, KytAPIMessageManipulationReport& report) const;
  bool validate(int& status, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report, Target& target) const;
  bool checkOccurrences(int& status, const KytAPIFieldReference& reference, const Target& target,
                        bool writing) const;
  bool indexedTarget(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, Target& target) const;
  // True when the imbedded message and the outermost repeatable sequence the target passes
  // through hold data: only there do occurrence numbers meet the data.
  bool pathHoldsData(const Target& target) const;
  int resolveSubfield(const MessageShape::Item& item, const HString& subfield) const;
  int maximumDataAreas(const MessageShape::Item& item, const std::string& option) const;
  bool isGated(const MessageShape::Item& item, const FieldData& field) const;
  // The item a stored key belongs to at the depth of the target's message, and its occurrences.
  bool itemAtDepth(const Key& key, const Target& target, const MessageShape::Item*& item,
                   const std::vector<int>*& rs) const;
  // Occurrence numbers present of the repeatable sequence at index rsIndex of the target's shape,
  // within the outer occurrences given.
  std::set<int> occurrencesOf(const Target& target, int rsIndex,
                              const std::vector<int>& outer) const;
  bool anyInside(const Target& target, int containerIndex, const std::vector<int>& outer) const;
  void fillFieldReport(const FieldData* field, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const;
  void fillInnermostOccurrences(const Target& target, const KytAPIFieldReference& reference,
                                KytAPIMessageManipulationReport& report) const;
  template <class Predicate>
  int removeKeys(Predicate predicate);
  void renumber(const Target& target, int rsIndex, const std::vector<int>& outer, int from,
                int delta);
  Key keyOf(const KytAPIFieldReference& reference) const;

  std::shared_ptr<const MessageShape> shape_;
  std::map<Key, FieldData> fields_;
  int hasChanged_ = 0;
  int defaultSettingActive_ = 0;
  int mappingFromNetActive_ = 0;
  int requestType_ = create;
  mutable std::map<Call, int> failures_;
  mutable std::map<Call, int> calls_;
};

} // namespace testkit
