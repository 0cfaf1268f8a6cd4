// The fake message tree: field data stored by full address, everything else (sequences,
// repeatable sequences, occurrences, imbedded messages) derived from the fields that hold data,
// as the real tree holds nothing that is empty.
#include <testkit/FakeMessageTree.h>

#include <algorithm>
#include <stdexcept>

namespace testkit {

namespace {

using Item = MessageShape::Item;
using Kind = MessageShape::Kind;

std::vector<int> toVector(const HSequence<int>& numbers) {
  return {numbers.begin(), numbers.end()};
}

bool isPseudoName(const std::string& name) {
  return name == "message" || name == "category" || name == "version" || name == "release" ||
         name == "sequence" || name == "rs";
}

bool hasPrefix(const std::vector<int>& numbers, const std::vector<int>& prefix) {
  return numbers.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), numbers.begin());
}

void requireModeZero(int mode) {
  if (mode == 1 || mode == 2)
    throw std::logic_error("the fake message tree does not model multi-line modes");
}

} // namespace

int FakeMessageTree::calls(Call call) const {
  auto found = calls_.find(call);
  return found == calls_.end() ? 0 : found->second;
}

bool FakeMessageTree::beginCall(Call call, int& status,
                                KytAPIMessageManipulationReport& report) const {
  status = 0;
  report.clear();
  ++calls_[call];
  auto failure = failures_.find(call);
  if (failure == failures_.end()) return true;
  status = failure->second;
  failures_.erase(failure);
  return false;
}

bool FakeMessageTree::validate(int& status, const KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report, Target& target) const {
  const MessageShape* shape = shape_.get();
  target.levels.clear();
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel()) {
    const Item* message = shape ? shape->find("message", level.position()) : nullptr;
    if (!message) {
      status = messageLevelUnknown;
      return false;
    }
    if (shape->enclosingRepeatableSequences(*message).size() !=
        level.RSLevel().numberOfElements()) {
      status = messageLevelRSLevels;
      return false;
    }
    target.levels.emplace_back(level.position(), toVector(level.RSLevel()));
    shape = message->imbedded.get();
  }
  std::string name = reference.name().std();
  if (name == "category" || name == "version" || name == "release") name = "message";
  const Item* item = shape ? shape->find(name, reference.position()) : nullptr;
  if (!item) {
    status = notInIndex;
    return false;
  }
  target.shape = shape;
  target.item = item;
  target.chain = shape->enclosingRepeatableSequences(*item);
  HSequence<int> numbers;
  for (int n : target.chain) numbers.add(n);
  report.setRSNumbers(numbers);
  std::size_t levels = reference.RSLevel().numberOfElements();
  if (levels != target.chain.size() && !(name == "rs" && levels == target.chain.size() + 1)) {
    status = rsLevels;
    return false;
  }
  if (item->kind == Kind::field && !isPseudoName(name)) {
    report.setMaximumDataAreas(maximumDataAreas(*item, ""));
    report.setOptionList(item->options);
  }
  if (item->kind == Kind::sequence) report.setSequenceMandatory(item->mandatory ? 1 : 0);
  const Item* bounds = item->kind == Kind::repeatableSequence ? item : nullptr;
  if (!bounds && !target.chain.empty()) bounds = shape->find("rs", target.chain.back());
  if (bounds) {
    report.setMinimumOccurrences(bounds->minimumOccurrences);
    report.setMaximumOccurrences(bounds->maximumOccurrences);
  }
  return true;
}

// Occurrence numbers must be 1 or more, and for a write at most the repeatable sequence's
// maximum: 5 for those of a message level, 6 for the reference's own. Other operations meet the
// numbers only where data is, so a repeatable sequence without data answers 1 for any number.
bool FakeMessageTree::checkOccurrences(int& status, const KytAPIFieldReference& reference,
                                       const Target& target, bool writing) const {
  if (!writing && !pathHoldsData(target)) return true;
  const MessageShape* shape = shape_.get();
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel()) {
    const Item* message = shape->find("message", level.position());
    std::vector<int> chain = shape->enclosingRepeatableSequences(*message);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      int k = level.RSLevel().elementAtPosition(i + 1);
      if (k < 1 || (writing && k > shape->find("rs", chain[i])->maximumOccurrences)) {
        status = messageLevelOccurrence;
        return false;
      }
    }
    shape = message->imbedded.get();
  }
  const Item* item = shape->find(
      reference.name() == "category" ? "message" : reference.name().std(), reference.position());
  std::vector<int> chain = item ? shape->enclosingRepeatableSequences(*item) : std::vector<int>();
  if (item && item->kind == Kind::repeatableSequence) chain.push_back(item->position);
  for (std::size_t i = 0; i < reference.RSLevel().numberOfElements() && i < chain.size(); ++i) {
    int k = reference.RSLevel().elementAtPosition(i + 1);
    if (k < 1 || (writing && k > shape->find("rs", chain[i])->maximumOccurrences)) {
      status = occurrence;
      return false;
    }
  }
  return true;
}

bool FakeMessageTree::pathHoldsData(const Target& target) const {
  if (!target.levels.empty()) {
    int position = target.levels.front().first;
    bool any = false;
    for (const auto& [key, data] : fields_)
      any = any || (!key.levels.empty() && key.levels.front().first == position);
    if (!any) return false;
  }
  int outermost = target.chain.empty()
                      ? (target.item->kind == Kind::repeatableSequence ? target.item->position : 0)
                      : target.chain.front();
  if (outermost == 0) return true;
  return !occurrencesOf(target, target.shape->indexOf(*target.shape->find("rs", outermost)), {})
              .empty();
}

// A field whose definition asks for a letter has no addressable data without one.
bool FakeMessageTree::isGated(const Item& item, const FieldData& field) const {
  return !item.options.empty() && !item.emptyOptionAllowed && field.option.empty();
}

int FakeMessageTree::maximumDataAreas(const Item& item, const std::string& option) const {
  auto found = item.maximumDataAreas.find(option);
  if (found != item.maximumDataAreas.end()) return found->second;
  found = item.maximumDataAreas.find("");
  return found != item.maximumDataAreas.end() ? found->second : 1;
}

// The subfield number a reference names, 0 for the whole data area, -1 for none the field has.
int FakeMessageTree::resolveSubfield(const Item& item, const HString& subfield) const {
  if (subfield.isEmpty() || subfield == "0") return 0;
  if (subfield.isDigits()) {
    int n = subfield.asInt();
    return n >= 1 && n <= item.maximumSubfields ? n : -1;
  }
  auto alias = item.aliases.find(subfield.std());
  return alias == item.aliases.end() ? -1 : alias->second;
}

FakeMessageTree::Key FakeMessageTree::keyOf(const KytAPIFieldReference& reference) const {
  Key key;
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel())
    key.levels.emplace_back(level.position(), toVector(level.RSLevel()));
  key.rs = toVector(reference.RSLevel());
  key.name = reference.name().std();
  key.position = reference.position();
  return key;
}

bool FakeMessageTree::itemAtDepth(const Key& key, const Target& target, const Item*& item,
                                  const std::vector<int>*& rs) const {
  std::size_t depth = target.levels.size();
  if (key.levels.size() < depth ||
      !std::equal(target.levels.begin(), target.levels.end(), key.levels.begin()))
    return false;
  if (key.levels.size() > depth) {
    item = target.shape->find("message", key.levels[depth].first);
    rs = &key.levels[depth].second;
  } else {
    item = target.shape->find(key.name, key.position);
    rs = &key.rs;
  }
  return item != nullptr;
}

std::set<int> FakeMessageTree::occurrencesOf(const Target& target, int rsIndex,
                                             const std::vector<int>& outer) const {
  std::set<int> numbers;
  for (const auto& [key, data] : fields_) {
    const Item* item = nullptr;
    const std::vector<int>* rs = nullptr;
    if (!itemAtDepth(key, target, item, rs) || !target.shape->isInside(*item, rsIndex)) continue;
    if (!hasPrefix(*rs, outer) || rs->size() <= outer.size()) continue;
    numbers.insert((*rs)[outer.size()]);
  }
  return numbers;
}

bool FakeMessageTree::anyInside(const Target& target, int containerIndex,
                                const std::vector<int>& outer) const {
  for (const auto& [key, data] : fields_) {
    const Item* item = nullptr;
    const std::vector<int>* rs = nullptr;
    if (itemAtDepth(key, target, item, rs) && target.shape->isInside(*item, containerIndex) &&
        hasPrefix(*rs, outer))
      return true;
  }
  return false;
}

void FakeMessageTree::fillFieldReport(const FieldData* field, const KytAPIFieldReference& reference,
                                      KytAPIMessageManipulationReport& report) const {
  if (!field) return;
  report.setFieldPresent(1);
  report.setOption(field->option);
  report.setOptionPresent(field->option.empty() ? 0 : 1);
  report.setDataPresent(field->areas.empty() ? 0 : 1);
  report.setLastDataArea(field->areas.empty() ? 0 : field->areas.rbegin()->first);
  auto area = field->areas.find(reference.dataArea());
  if (area == field->areas.end()) return;
  report.setDataAreaPresent(1);
  report.setLastSubfield(area->second.empty() ? 0 : area->second.rbegin()->first);
}

void FakeMessageTree::fillInnermostOccurrences(const Target& target,
                                               const KytAPIFieldReference& reference,
                                               KytAPIMessageManipulationReport& report) const {
  if (target.chain.empty() || reference.name() == "rs") return;
  const Item* rs = target.shape->find("rs", target.chain.back());
  std::vector<int> outer = toVector(reference.RSLevel());
  outer.pop_back();
  std::set<int> numbers = occurrencesOf(target, target.shape->indexOf(*rs), outer);
  report.setNumberOfOccurrences(numbers.empty() ? 0 : *numbers.rbegin());
}

template <class Predicate>
int FakeMessageTree::removeKeys(Predicate predicate) {
  int removed = 0;
  for (auto at = fields_.begin(); at != fields_.end();) {
    if (predicate(at->first)) {
      at = fields_.erase(at);
      ++removed;
    } else {
      ++at;
    }
  }
  return removed;
}

// Moves the occurrences from number `from` up of one repeatable sequence by delta.
void FakeMessageTree::renumber(const Target& target, int rsIndex, const std::vector<int>& outer,
                               int from, int delta) {
  std::map<Key, FieldData> moved;
  for (auto at = fields_.begin(); at != fields_.end();) {
    const Item* item = nullptr;
    const std::vector<int>* rs = nullptr;
    if (!itemAtDepth(at->first, target, item, rs) || !target.shape->isInside(*item, rsIndex) ||
        !hasPrefix(*rs, outer) || rs->size() <= outer.size() || (*rs)[outer.size()] < from) {
      ++at;
      continue;
    }
    Key key = at->first;
    std::vector<int>& numbers =
        key.levels.size() > target.levels.size() ? key.levels[target.levels.size()].second : key.rs;
    numbers[outer.size()] += delta;
    moved.emplace(std::move(key), std::move(at->second));
    at = fields_.erase(at);
  }
  for (auto& entry : moved) fields_.insert(std::move(entry));
}

// The item a query or an erase names; the header's own names are not in the index.
bool FakeMessageTree::indexedTarget(int& status, const KytAPIFieldReference& reference,
                                    KytAPIMessageManipulationReport& report, Target& target) const {
  if (!shape_) return status = noDefinition, false;
  if (reference.name() == "category" || reference.name() == "version" ||
      reference.name() == "release")
    return status = notInIndex, false;
  return validate(status, reference, report, target) &&
         checkOccurrences(status, reference, target, false);
}

int FakeMessageTree::query(int& status, const KytAPIFieldReference& reference,
                           KytAPIMessageManipulationReport& report) const {
  if (!beginCall(Call::query, status, report)) return 0;
  Target target;
  if (!indexedTarget(status, reference, report, target)) return 0;
  const Item& item = *target.item;
  std::vector<int> rs = toVector(reference.RSLevel());
  switch (item.kind) {
    case Kind::message: {
      Key prefix = keyOf(reference);
      prefix.levels.emplace_back(reference.position(), rs);
      for (const auto& [key, data] : fields_)
        if (key.levels.size() >= prefix.levels.size() &&
            std::equal(prefix.levels.begin(), prefix.levels.end(), key.levels.begin()))
          report.setMessagePresent(1);
      return 1;
    }
    case Kind::sequence:
      report.setSequencePresent(anyInside(target, target.shape->indexOf(item), rs) ? 1 : 0);
      return 1;
    case Kind::repeatableSequence: {
      std::vector<int> outer(rs.begin(),
                             rs.begin() + static_cast<std::ptrdiff_t>(target.chain.size()));
      std::set<int> numbers = occurrencesOf(target, target.shape->indexOf(item), outer);
      report.setSequencePresent(numbers.empty() ? 0 : 1);
      report.setNumberOfOccurrences(numbers.empty() ? 0 : *numbers.rbegin());
      if (rs.size() > outer.size()) report.setOccurrencePresent(numbers.count(rs.back()) ? 1 : 0);
      return 1;
    }
    case Kind::field: {
      auto found = fields_.find(keyOf(reference));
      const FieldData* field = found == fields_.end() ? nullptr : &found->second;
      if (field && reference.option() != 1 && isGated(item, *field)) return 1;
      fillInnermostOccurrences(target, reference, report);
      fillFieldReport(field, reference, report);
      if (!field) return 1;
      report.setMaximumDataAreas(maximumDataAreas(item, field->option));
      int subfield = resolveSubfield(item, reference.subfield());
      auto area = field->areas.find(reference.dataArea());
      if (subfield > 0 && area != field->areas.end() && area->second.count(subfield))
        report.setSubfieldPresent(1);
      return 1;
    }
  }
  return 1;
}

int FakeMessageTree::read(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, HString& data, int mode,
                          int) const {
  data = HString();
  if (!beginCall(Call::read, status, report)) return 0;
  requireModeZero(mode);
  if (!shape_) return status = noDefinition, 0;
  if (reference.name() == "rs" || reference.name() == "sequence") return status = notInIndex, 0;
  if (reference.messageLevel().isEmpty()) {
    if (reference.name() == "category") return data = shape_->category, 1;
    if (reference.name() == "message") return data = shape_->messageType, 1;
    if (reference.name() == "version") return data = shape_->version, 1;
    if (reference.name() == "release") return data = shape_->release, 1;
  }
  Target target;
  if (!validate(status, reference, report, target)) return 0;
  if (!checkOccurrences(status, reference, target, false)) return 0;
  if (target.item->kind != Kind::field) return 1;
  auto found = fields_.find(keyOf(reference));
  fillInnermostOccurrences(target, reference, report);
  if (found == fields_.end()) return 1;
  const FieldData& field = found->second;
  if (reference.option() != 1 && isGated(*target.item, field)) return 1;
  fillFieldReport(&field, reference, report);
  report.setMaximumDataAreas(maximumDataAreas(*target.item, field.option));
  if (reference.option() == 1) return data = field.option, 1;
  if (reference.dataArea() < 1 ||
      reference.dataArea() > maximumDataAreas(*target.item, field.option))
    return status = dataAreaRange, 0;
  int subfield = resolveSubfield(*target.item, reference.subfield());
  if (subfield <= 0) return status = subfieldRange, 0;
  auto area = field.areas.find(reference.dataArea());
  if (area == field.areas.end()) return 1;
  auto value = area->second.find(subfield);
  if (value == area->second.end()) return 1;
  report.setSubfieldPresent(1);
  data = value->second;
  return 1;
}

int FakeMessageTree::write(int& status, const KytAPIFieldReference& reference,
                           KytAPIMessageManipulationReport& report, const HString& data, int mode,
                           int, int) {
  if (!beginCall(Call::write, status, report)) return 0;
  requireModeZero(mode);
  if (data.isEmpty() && defaultSettingActive_) return 1;
  if (!shape_) return status = noDefinition, 0;
  if (isPseudoName(reference.name().std())) return status = notInIndex, 0;
  Target target;
  if (!validate(status, reference, report, target)) return 0;
  if (!checkOccurrences(status, reference, target, true)) return 0;
  const Item& item = *target.item;
  Key key = keyOf(reference);
  auto found = fields_.find(key);
  FieldData field = found == fields_.end() ? FieldData() : found->second;

  if (reference.option() == 1) {
    std::string letter = data.std();
    if (letter.size() != 1 || item.options.find(letter) == std::string::npos)
      return status = optionNotAllowed, 0;
    if (!field.areas.empty() && field.option != letter) return status = optionChangeWithData, 0;
    if (field.option != letter) report.setOptionWritten(1);
    field.option = letter;
  } else {
    if (isGated(item, field)) return status = dataBeforeOption, 0;
    if (reference.dataArea() < 1 || reference.dataArea() > maximumDataAreas(item, field.option))
      return status = dataAreaRange, 0;
    int subfield = resolveSubfield(item, reference.subfield());
    if (subfield <= 0) return status = subfieldRange, 0;
    auto existing = field.areas.find(reference.dataArea());
    if (defaultSettingActive_ && existing != field.areas.end() && existing->second.count(subfield))
      return 1;
    if (field.areas.empty()) report.setFirstDataAreaCreated(1);
    if (!field.areas.count(reference.dataArea())) report.setDataAreaCreated(1);
    std::map<int, std::string>& area = field.areas[reference.dataArea()];
    if (!area.count(subfield)) report.setSubfieldCreated(1);
    area[subfield] = data.std();
    report.setSubfieldPresent(1);
  }

  if (!target.chain.empty()) {
    const Item* rs = target.shape->find("rs", target.chain.back());
    std::vector<int> outer(key.rs.begin(), key.rs.end() - 1);
    std::set<int> before = occurrencesOf(target, target.shape->indexOf(*rs), outer);
    if (!before.count(key.rs.back())) {
      report.setOccurrenceCreated(1);
      if (before.empty() || key.rs.back() > *before.rbegin()) report.setLastOccurrenceCreated(1);
    }
    report.setOccurrencePresent(1);
  }
  if (found == fields_.end()) report.setFieldCreated(1);
  fields_[key] = field;
  hasChanged_ = 1;
  fillInnermostOccurrences(target, reference, report);
  fillFieldReport(&fields_[key], reference, report);
  report.setMaximumDataAreas(maximumDataAreas(item, field.option));
  return 1;
}

int FakeMessageTree::erase(int& status, const KytAPIFieldReference& reference,
                           KytAPIMessageManipulationReport& report, int mode, int, int) {
  if (!beginCall(Call::erase, status, report)) return 0;
  requireModeZero(mode);
  Target target;
  if (!indexedTarget(status, reference, report, target)) return 0;
  const Item& item = *target.item;
  std::vector<int> rs = toVector(reference.RSLevel());

  if (item.kind == Kind::message) {
    std::vector<Level> prefix = target.levels;
    prefix.emplace_back(reference.position(), rs);
    if (removeKeys([&](const Key& key) {
          return key.levels.size() >= prefix.size() &&
                 std::equal(prefix.begin(), prefix.end(), key.levels.begin());
        }))
      hasChanged_ = 1;
    return 1;
  }
  if (item.kind == Kind::sequence) {
    int index = target.shape->indexOf(item);
    if (removeKeys([&](const Key& key) {
          const Item* at = nullptr;
          const std::vector<int>* numbers = nullptr;
          return itemAtDepth(key, target, at, numbers) && target.shape->isInside(*at, index) &&
                 hasPrefix(*numbers, rs);
        }))
      hasChanged_ = 1;
    return 1;
  }
  if (item.kind == Kind::repeatableSequence) {
    int index = target.shape->indexOf(item);
    std::vector<int> outer(rs.begin(),
                           rs.begin() + static_cast<std::ptrdiff_t>(target.chain.size()));
    std::set<int> before = occurrencesOf(target, index, outer);
    bool whole = rs.size() == outer.size();
    int k = whole ? 0 : rs.back();
    auto inScope = [&](const Key& key) {
      const Item* at = nullptr;
      const std::vector<int>* numbers = nullptr;
      return itemAtDepth(key, target, at, numbers) && target.shape->isInside(*at, index) &&
             hasPrefix(*numbers, rs);
    };
    const int last = before.empty() ? 0 : *before.rbegin();
    // A gap before the last occurrence holds nothing, but erasing it still moves the rest up.
    if (!removeKeys(inScope) && (whole || k > last)) {
      report.setNumberOfOccurrences(last);
      return 1;
    }
    hasChanged_ = 1;
    report.setOccurrenceErased(1);
    if (whole || k == *before.rbegin()) report.setLastOccurrenceErased(1);
    if (!whole) renumber(target, index, outer, k + 1, -1);
    std::set<int> after = occurrencesOf(target, index, outer);
    report.setNumberOfOccurrences(after.empty() ? 0 : *after.rbegin());
    return 1;
  }

  Key key = keyOf(reference);
  auto found = fields_.find(key);
  fillInnermostOccurrences(target, reference, report);
  if (found == fields_.end()) return 1;
  FieldData& field = found->second;
  if (reference.option() != 1 && isGated(item, field)) return 1;
  std::set<int> before;
  std::vector<int> outer;
  int rsIndex = -1;
  if (!target.chain.empty()) {
    rsIndex = target.shape->indexOf(*target.shape->find("rs", target.chain.back()));
    outer.assign(key.rs.begin(), key.rs.end() - 1);
    before = occurrencesOf(target, rsIndex, outer);
  }
  if (reference.option() == 1) {
    if (!field.areas.empty()) return status = optionChangeWithData, 0;
    if (!field.option.empty()) report.setOptionErased(1);
    field.option.clear();
  } else if (reference.dataArea() == 0) {
    if (reference.subfield() != "0") return 1;
    if (!field.option.empty()) report.setOptionErased(1);
    if (!field.areas.empty()) report.setDataAreaErased(1);
    field = FieldData();
  } else {
    auto area = field.areas.find(reference.dataArea());
    if (area == field.areas.end()) return 1;
    int subfield = resolveSubfield(item, reference.subfield());
    if (reference.subfield().isEmpty()) return 1;
    if (subfield < 0) return status = subfieldRange, 0;
    if (subfield == 0) {
      field.areas.erase(area);
      report.setDataAreaErased(1);
    } else if (area->second.erase(subfield)) {
      report.setSubfieldErased(1);
      if (area->second.empty()) {
        field.areas.erase(area);
        report.setDataAreaErased(1);
      }
    }
  }
  hasChanged_ = 1;
  if (!field.isEmpty()) {
    fillFieldReport(&field, reference, report);
    return 1;
  }
  fields_.erase(found);
  report.setFieldErased(1);
  if (rsIndex >= 0) {
    std::set<int> after = occurrencesOf(target, rsIndex, outer);
    if (!after.count(key.rs.back())) {
      report.setOccurrenceErased(1);
      if (key.rs.back() == *before.rbegin()) report.setLastOccurrenceErased(1);
    }
    report.setNumberOfOccurrences(after.empty() ? 0 : *after.rbegin());
  }
  return 1;
}

int FakeMessageTree::insertOccurrence(int& status, const KytAPIFieldReference& reference,
                                      KytAPIMessageManipulationReport& report) {
  if (!beginCall(Call::insertOccurrence, status, report)) return 0;
  if (!shape_) return status = noDefinition, 0;
  if (reference.name() != "rs") return status = insertNotRS, 0;
  Target target;
  if (!validate(status, reference, report, target)) return 0;
  std::vector<int> rs = toVector(reference.RSLevel());
  if (rs.size() == target.chain.size()) return status = occurrence, 0;
  if (!checkOccurrences(status, reference, target, false)) return 0;
  int index = target.shape->indexOf(*target.item);
  std::vector<int> outer(rs.begin(), rs.end() - 1);
  std::set<int> numbers = occurrencesOf(target, index, outer);
  if (numbers.empty()) return 1;
  int count = *numbers.rbegin();
  int k = rs.back();
  report.setNumberOfOccurrences(count);
  // At the maximum, or beyond the last occurrence, nothing is inserted; that is no failure.
  if (k > count || count == report.maximumOccurrences()) {
    report.setOccurrenceCreated(0);
    return 1;
  }
  renumber(target, index, outer, k, 1);
  report.setOccurrenceCreated(1);
  report.setNumberOfOccurrences(count + 1);
  hasChanged_ = 1;
  return 1;
}

int FakeMessageTree::getRSNumbers(const KytAPIFieldReference& reference,
                                  HSequence<int>& numbers) const {
  const MessageShape* shape = shape_.get();
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel()) {
    const Item* message = shape ? shape->find("message", level.position()) : nullptr;
    shape = message ? message->imbedded.get() : nullptr;
  }
  const Item* item = shape ? shape->find(reference.name().std(), reference.position()) : nullptr;
  if (!item) return 0;
  numbers.removeAll();
  for (int n : shape->enclosingRepeatableSequences(*item)) numbers.add(n);
  return 1;
}

HString FakeMessageTree::messageRule(const KytAPIFieldReference::MessageLevelList& levels) const {
  const MessageShape* shape = shape_.get();
  for (const KytAPIFieldReference::MessageLevel& level : levels) {
    const Item* message = shape ? shape->find("message", level.position()) : nullptr;
    shape = message ? message->imbedded.get() : nullptr;
  }
  return shape ? HString(shape->messageType) : HString();
}

} // namespace testkit
