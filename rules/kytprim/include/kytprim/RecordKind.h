// The kit of the arena classes: record codes, the generic list reader and the tagged reference.
//
// A new arena class derives from CArenaObject (so it is never copied), holds only arena members
// (ArenaSigned, ArenaText, ArenaRef<T>; all start as 0), names its record code and, when others
// share it, its shared kind (SharedKind.h), and reads its record in extractData:
//
//   class CThing : public CArenaObject {
//   public:
//     static constexpr RecordCode recordCode{"123"};
//     static constexpr SharedKindName sharedKind = SharedKindName::check; // only when shared
//     int extractData(HString& text, int& position, HString& error, DClientRules& rules) {
//       if (!skipRecordCode<CThing>(text, position)) return 0;
//       name_.set(this, rules.extractString(text, position));
//       flag_.set(getInteger(text, position));
//       CIntegerList* lengths = nullptr;
//       int read = extractSharedRule(lengths, text, position, error, rules); // CIntegerList's kind
//       lengths_.set(this, lengths);
//       return read;
//     }
//     HString name() const { return name_.text(this); }
//   private:
//     ArenaText name_;
//     ArenaSigned flag_;
//     ArenaRef<CIntegerList> lengths_;
//   };
//   static_assert(sizeof(CThing) == 12 && alignof(CThing) == 1);
//
// A list record ("code, count, elements") is class CThingList : public CRecordList<CThingList,
// CThing> with a recordCode of its own. A position that holds one of several records, chosen by
// their codes, is a CTaggedRecordRef (CExpressionPointer is the worked example). An element of a
// growable list has a move() built on ArenaRef::moveFrom and goes in by addByMoving. Kinds that a
// fuzz target or a tool reads by name are registered in RecordRegistry.h.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/ClientRules.h>
#include <kytprim/RuleText.h>
#include <kytprim/SharedKind.h>

#include <halden/HString.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

// The three characters that open a record.
struct RecordCode {
  char chars[3];
  constexpr RecordCode(const char (&code)[4]) : chars{code[0], code[1], code[2]} {}
  constexpr std::string_view view() const { return std::string_view(chars, 3); }
};

// What the kit knows of an arena class T from its members.
template <class T>
struct RecordKind {
  static_assert(!std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>,
                "arena classes are never copied");
  static_assert(alignof(T) == 1, "arena classes are unaligned");
  static constexpr std::string_view code = T::recordCode.view();
  static constexpr bool shared = requires { T::sharedKind; };
};

// True when the record code of T stands at position (a code past the end reads as blanks).
template <class T>
bool isRecordAt(const HString& text, int position) {
  std::string_view code = RecordKind<T>::code;
  std::string_view s = text.view();
  if (position < 1 || std::size_t(position - 1) + code.size() > s.size()) return false;
  return s.substr(std::size_t(position - 1), code.size()) == code;
}

// 1 and position past the code of T, or 0 with position unchanged.
template <class T>
int skipRecordCode(const HString& text, int& position) {
  if (!isRecordAt<T>(text, position)) return 0;
  position += 3;
  return 1;
}

// A count field; a negative count holds nothing, rather than a count that lies.
inline int readRecordCount(HString& text, int& position) {
  return std::max(getInteger(text, position), 0);
}

// Reads one element of a list record; an integer element is an integer field.
template <class Element>
int extractElement(Element& element, HString& text, int& position, HString& error,
                   DClientRules& rules) {
  return element.extractData(text, position, error, rules);
}
inline int extractElement(ArenaSigned& element, HString& text, int& position, HString&,
                          DClientRules&) {
  element.set(getInteger(text, position));
  return 1;
}

// Reads "code of List, count, count elements" into an inline list that is the last allocation,
// so that the elements follow its count; stops at the first failing element, leaving the later
// ones empty. 0 without moving for another code.
template <class List>
int readListRecord(List& list, HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<List>(text, position)) return 0;
  list.allocateElements(readRecordCount(text, position));
  for (auto& element : list)
    if (!extractElement(element, text, position, error, rules)) return 0;
  return 1;
}

// An inline list read as one record: List names its record code.
template <class List, class Element>
class CRecordList : public CArenaList<Element> {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules) {
    return readListRecord(static_cast<List&>(*this), text, position, error, rules);
  }
};

// A tag and a reference to one of Alternatives: the tag is the index of the alternative, and the
// alternatives' record codes choose it. Derived names its shared kind: identical records of one
// load are built once. Derived must hold nothing but this base, so that it is the holder.
template <class Derived, class... Alternatives>
class CTaggedRecordRef : public CArenaObject {
public:
  int tag() const { return tag_.get(); }
  // The target as an Alternative, null when the tag names another one or there is none.
  template <class Alternative>
  Alternative* get() const {
    if (tag() != static_cast<int>(indexOf<Alternative>())) return nullptr;
    return static_cast<Alternative*>(target_.get(this));
  }
  void setTarget(int tag, void* target) {
    tag_.set(tag);
    target_.set(this, target);
  }
  // Calls f with the target as its alternative; a tag of none of them or no target does nothing.
  template <class F>
  void visit(F&& f) const {
    const void* target = target_.get(this);
    if (target) visitAt(f, target, std::index_sequence_for<Alternatives...>());
  }
  // The load-time check (ArenaVerifier.h): a target has a tag of one of the alternatives and
  // lies in the image as one.
  template <class Verifier>
  void verifyArena(Verifier& verifier) const {
    if (!target_.get(this)) return;
    if (tag() < 0 || tag() >= static_cast<int>(sizeof...(Alternatives))) {
      verifier.fail(&tag_);
      return;
    }
    visit([&](const auto& target) { verifier.reached(&target_, &target); });
  }
  // Reads a shared field whose record is one of the alternatives: 1 read or shared with an
  // identical record read before; 0 for another code or a field too short to hold one (position
  // and tag unchanged), or when the new record fails.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules) {
    int tag = tagOfCodeAt(text, position + 5);
    if (tag < 0) return 0;
    // Records are shared by their field's text: a field shorter than the code would let records
    // of different kinds share one target, read then as the wrong alternative.
    if (readDecimal(text, position, 5) < 3) return 0;
    tag_.set(tag);
    constexpr SharedKindName kind = SharedKind<Derived>::kind;
    if (void* shared = rules.address(kind, text, position, HString())) {
      target_.set(this, shared);
      return 1;
    }
    HString ruleText = takeSharedRuleText(text, position);
    return createAt(tag, ruleText, text, position, error, rules,
                    std::index_sequence_for<Alternatives...>());
  }

private:
  template <class Alternative>
  static constexpr std::size_t indexOf() {
    constexpr bool matches[] = {std::is_same_v<Alternative, Alternatives>...};
    for (std::size_t i = 0; i < sizeof...(Alternatives); ++i)
      if (matches[i]) return i;
    return sizeof...(Alternatives);
  }
  static int tagOfCodeAt(const HString& text, int position) {
    int tag = -1;
    int index = 0;
    ((isRecordAt<Alternatives>(text, position) ? (tag = index, ++index) : ++index), ...);
    return tag;
  }
  template <class F, std::size_t... I>
  void visitAt(F& f, const void* target, std::index_sequence<I...>) const {
    int t = tag();
    ((t == static_cast<int>(I) ? (f(*static_cast<const Alternatives*>(target)), 0) : 0), ...);
  }
  // A new record is registered once it has read, so that a later identical one links to it and
  // none links to a refused one.
  template <std::size_t... I>
  int createAt(int tag, const HString& ruleText, HString& text, int& position, HString& error,
               DClientRules& rules, std::index_sequence<I...>) {
    int result = 0;
    ((tag == static_cast<int>(I)
          ? (result = createOne<Alternatives>(ruleText, text, position, error, rules), 0)
          : 0),
     ...);
    return result;
  }
  template <class Alternative>
  int createOne(const HString& ruleText, HString& text, int& position, HString& error,
                DClientRules& rules) {
    auto* target = new Alternative;
    target_.set(this, target);
    if (!target->extractData(text, position, error, rules)) {
      target_.clear();
      return 0;
    }
    rules.setAddress(SharedKind<Derived>::kind, ruleText, target, HString());
    return 1;
  }

  ArenaSigned tag_;
  ArenaReference target_;
};
