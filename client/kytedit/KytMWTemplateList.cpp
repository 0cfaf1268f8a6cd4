#include <kytedit/KytMWTemplateList.h>

#include <kytprim/Literals.h>

#include <halden/HException.h>

#include <set>

namespace {

constexpr const char* messageLibrary = "kytmpeu_";
constexpr int noTemplatesMessage = 2021;
constexpr int internalErrorMessage = 2040;
constexpr int leftOutMessage = 2056;
constexpr std::size_t typeWidth = 11;

[[noreturn]] void fail(int number, const std::vector<HString>& inserts = {}) {
  HALDEN_THROW(HException(getErrorMessage(messageLibrary, number, inserts).c_str(), 0,
                          HException::unrecoverable));
}

template <class Set, class Key> auto* locate(const Set& set, const Key& key) {
  return set.containsElementWithKey(key) ? &set.elementWithKey(key) : nullptr;
}

// The rank that orders a template category inside its application: its place among the rules'
// categories of the application, the last one and any not found there standing last.
std::size_t categoryRank(const DMessageApplication* rules, const HString& category) {
  if (rules == nullptr) return 0;
  const HSequence<HString>& categories = rules->categoryList();
  const std::size_t n = categories.numberOfElements();
  for (std::size_t i = 1; i < n; ++i)
    if (categories.elementAtPosition(i) == category) return i;
  return n;
}

void insertCategory(DMessageApplication& application, const DMessageApplication* rules,
                    const HString& category) {
  HSequence<HString>& sequence = application.categoryListReference();
  const std::size_t rank = categoryRank(rules, category);
  for (std::size_t i = 1; i <= sequence.numberOfElements(); ++i) {
    if (categoryRank(rules, sequence.elementAtPosition(i)) > rank) {
      sequence.addAtPosition(i, category);
      return;
    }
  }
  sequence.addAsLast(category);
}

bool holdsType(const DMessageCategory& category, const HString& type) {
  for (const DMessageType& t : category.messageList())
    if (t.messageId().messageType() == type) return true;
  return false;
}

// What the titles say of one entry; looked up again only for the part of the key that changed.
struct Resolution {
  HString application, category, type;
  bool started = false;
  const DMessageApplication* rulesApplication = nullptr;
  const DMessageCategory* rulesCategory = nullptr;
  bool typeFound = false;

  void resolve(const DMessageApplicationList& titles, const KytAPITemplateListEntry& entry) {
    const bool newApplication = !started || entry.application() != application;
    const bool newCategory = !started || entry.category() != category;
    const bool newType = newCategory || entry.type() != type;
    started = true;
    if (newApplication) {
      application = entry.application();
      rulesApplication = locate(titles, application);
    }
    if (newCategory) {
      category = entry.category();
      rulesCategory = locate(titles.categoryList(), category);
    }
    if (newType) {
      type = entry.type();
      typeFound = rulesCategory != nullptr && holdsType(*rulesCategory, type);
    }
  }
  bool matches() const { return rulesApplication != nullptr && rulesCategory != nullptr && typeFound; }
};

} // namespace

KytMWTemplateList::KytMWTemplateList(KytAPIServer* server) : KytAPITemplateList(server) {}

KytMWTemplateList::~KytMWTemplateList() = default;

DMessageApplicationList* KytMWTemplateList::createDisplayableTemplateList(
    const DMessageApplicationList* titles, HString& errorText,
    KytAPIListOfTemplateEntries& unmatched) {
  if (!retrieved()) retrieve(HString());
  const KytAPIListOfTemplateEntries& entries = templates();

  displayable_ = std::make_unique<DMessageApplicationList>();
  DMessageApplicationList& tree = *displayable_;
  if (entries.numberOfElements() == 0) fail(noTemplatesMessage);

  const DMessageApplicationList noTitles;
  const DMessageApplicationList& rules = titles != nullptr ? *titles : noTitles;
  std::set<std::string> leftOut;
  Resolution at;
  for (const KytAPITemplateListEntry& entry : entries) {
    at.resolve(rules, entry);
    if (!at.matches()) {
      leftOut.insert((entry.application() + "." + entry.category() + "." + entry.type()).std());
      unmatched.add(entry);
      continue;
    }
    DMessageType type;
    type.setMessageId(DMessageId(entry.id()))
        .setMessageTitle(HString(entry.type()).leftJustify(typeWidth) + entry.info());

    if (!tree.containsElementWithKey(entry.application())) {
      DMessageApplication application;
      application.setApplicationId(entry.application())
          .setApplicationTitle(at.rulesApplication->applicationTitle());
      application.categoryListReference().add(entry.category());
      tree.add(application);
    } else {
      DMessageApplication& application = tree.elementWithKey(entry.application());
      if (application.categoryList().contains(entry.category())) {
        DMessageCategory& category =
            tree.categoryListReference().elementWithKey(entry.category());
        // Every id in the tree has no version or release, so the key finds it.
        if (!category.messageListReference().add(type)) fail(internalErrorMessage, {"7"});
        continue;
      }
      insertCategory(application, at.rulesApplication, entry.category());
    }
    DMessageCategory category;
    category.setCategory(entry.category()).setCategoryTitle(at.rulesCategory->categoryTitle());
    category.messageListReference().add(type);
    // A category shared by two applications is already in the tree's category set.
    if (!tree.categoryListReference().add(category))
      tree.categoryListReference().elementWithKey(entry.category()).messageListReference().add(type);
  }

  if (!leftOut.empty()) {
    HString names;
    for (const std::string& name : leftOut) names += HString(name) + " ";
    errorText = getErrorMessage(messageLibrary, leftOutMessage, {names});
  }
  return displayable_.get();
}
