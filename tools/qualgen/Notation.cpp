// The two notations, read strictly: one spelling for each key and list, so that the sources
// can be compared line by line with what they transcribe.
#include "Notation.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace qualgen {

namespace {

bool isSequenceName(const std::string& s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool isDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "20" or "20/2" of the sequence's fields.
FieldKey fieldOf(const std::string& sequence, const std::string& word) {
  std::string number = word;
  int position = 1;
  if (std::size_t slash = word.find('/'); slash != std::string::npos) {
    number = word.substr(0, slash);
    std::string at = word.substr(slash + 1);
    if (!isDigits(at) || at.size() > 2 || std::stoi(at) < 2)
      throw std::invalid_argument("\"" + word + "\": a position above 1 is written /2 to /99");
    position = std::stoi(at);
  }
  if (!isDigits(number) || number.size() < 2 || number.size() > 3)
    throw std::invalid_argument("\"" + word + "\": a field is its number of two or three digits");
  return {sequence, "SW" + number, position};
}

bool isBlockName(const std::string& s) {
  if (s.empty() || s.front() == ':' || s.back() == ':' || s.find("::") != std::string::npos)
    return false;
  for (char c : s)
    if (!(std::isupper(static_cast<unsigned char>(c)) ||
          std::isdigit(static_cast<unsigned char>(c)) || c == ':'))
      return false;
  return true;
}

} // namespace

std::vector<FieldKey> parseKeyList(const std::string& text) {
  std::vector<FieldKey> keys;
  std::istringstream in(text);
  for (std::string segment; std::getline(in, segment, ';');) {
    std::vector<std::string> w = words(segment);
    if (w.empty()) throw std::invalid_argument("an empty sequence between \";\"");
    if (!isSequenceName(w[0]))
      throw std::invalid_argument("\"" + w[0] +
                                  "\" is no sequence name (a letter, then letters and digits)");
    if (w.size() == 1) throw std::invalid_argument("the sequence " + w[0] + " has no fields");
    for (std::size_t i = 1; i < w.size(); ++i) keys.push_back(fieldOf(w[0], w[i]));
  }
  if (!text.empty() && text.back() == ';') throw std::invalid_argument("the list ends in \";\"");
  if (keys.empty()) throw std::invalid_argument("an empty key list");
  return keys;
}

FieldKey parseKey(const std::string& text) {
  std::vector<std::string> w = words(text);
  if (w.size() != 2 || !isSequenceName(w[0]))
    throw std::invalid_argument("\"" + text +
                                "\": a key is a sequence name and one field (\"A1 20/2\")");
  return fieldOf(w[0], w[1]);
}

std::vector<std::string> expandBlockList(const std::string& text) {
  std::vector<std::string> names;
  std::vector<std::string> open; // the blocks whose parentheses are open
  std::string name;
  bool justOpened = false;
  auto checkName = [&] {
    if (!isBlockName(name))
      throw std::invalid_argument(
          "\"" + name + "\" is no block name (capitals, digits, \":\" between alternatives)");
  };
  auto endName = [&] {
    if (name.empty()) return;
    checkName();
    names.push_back(name);
    names.push_back(name);
    name.clear();
    justOpened = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') {
      if (name.empty()) throw std::invalid_argument("\"(\" without a block name before it");
      checkName();
      open.push_back(name);
      names.push_back(name);
      name.clear();
      justOpened = true;
    } else if (c == ')') {
      endName();
      if (open.empty()) throw std::invalid_argument("\")\" without its \"(\"");
      if (justOpened) throw std::invalid_argument("the block " + open.back() + " holds nothing");
      names.push_back(open.back());
      open.pop_back();
    } else if (c == ' ') {
      endName();
    } else {
      name += c;
    }
  }
  endName();
  if (!open.empty()) throw std::invalid_argument("the block " + open.back() + " is not closed");
  if (names.empty()) throw std::invalid_argument("an empty block list");
  return names;
}

std::string keyText(const FieldKey& key) {
  std::string text = key.sequence + " " + key.fieldName.substr(2);
  if (key.position > 1) text += "/" + std::to_string(key.position);
  return text;
}

} // namespace qualgen
