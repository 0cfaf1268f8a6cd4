// Definition table files: what every table kind shares before its own body.
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <iterator>

namespace {

// Turns a kind digit into a table kind, builds the table's file name from it, reads the file's
// first line and checks the header there. The header holds marker, level, stamp and code in that
// order, and checkTableHeader moves one shared position across them. Rows are indexed by digit, so
// row n must stay the one whose character is n.
constexpr TableKind tableKinds[] = {
    {'0', "", "Zanto_Application", "581"},
    {'1', ".EDT", "Zanto_Envelope", "551"},
    {'2', ".MDT", "Zanto_Message", "502"},
    {'3', ".FDT", "Zanto_Field", "008"},
    {'4', ".CDT", "Zanto_CodeWord", "191"},
    {'5', ".DMT", "Zanto_MessageDetermination", "591"},
    {'6', ".DST", "Zanto_DefaultSetting", "562"},
    {'7', ".CST", "Zanto_CharacterSet", "017"},
};

constexpr int stampWidth = 12;
constexpr int levelWidth = 5;
constexpr int codeWidth = 3;
constexpr int categoryWidth = 8;

} // namespace

// Takes the number, not the character: 3 gives the .FDT row, while 8 or -1 gives null.
const TableKind* tableKind(int digit) {
  if (digit < 0 || digit >= static_cast<int>(std::size(tableKinds))) return nullptr;
  return &tableKinds[digit];
}

HString tableFileName(const HString& directory, const HString& category, const TableKind& kind) {
  HString path(directory);
  // An empty directory gets no slash, which would turn a relative name into one at the root.
  if (!path.isEmpty() && !path.endsWith("/")) path += '/';
  return path + category + kind.extension;
}

bool readTableLine(const HString& path, HString& line) {
  fileio::FileError error;
  std::optional<std::string> content =
      fileio::readRegularFile(path.std(), fileio::kReadLimit, error);
  // On failure line keeps its old value and the reason in error is dropped.
  if (!content) return false;
  std::string_view rest = *content;
  std::string_view first;
  fileio::nextLine(rest, first);
  // Copies the text, since first only views content, which ends with this function.
  line = HString(std::string(first));
  return true;
}

HString loadedTableEntry(const TableKind& kind, const HString& category, const HString& stamp) {
  return HString(kind.digit) + category.subString(1, categoryWidth) +
         stamp.subString(1, stampWidth);
}

// On ok, position is just past the code: for Zanto_Field starting at 1, level is at 12, stamp at
// 17, code at 29, and it ends at 32. A wrong marker leaves position unmoved.
TableHeaderResult checkTableHeader(const TableKind& kind, HString& text, int& position,
                                   const HString& category, HString& error,
                                   LoadedTableSet& loadedTables) {
  const int markerLength = static_cast<int>(std::char_traits<char>::length(kind.marker));
  if (fieldCharacters(text, position, markerLength) != kind.marker)
    return TableHeaderResult::wrongMarker;
  position += markerLength;
  int level = readDecimal(text, position, levelWidth);
  position += levelWidth;
  if (level != tableFormatLevel) {
    // Of the three refusals, only this one fills error.
    error = getErrorMessage("kytmtg", kytmtg::formatLevel,
                            {category + kind.extension, HString(tableFormatLevel)});
    return TableHeaderResult::wrongFormatLevel;
  }
  HString stamp = fieldCharacters(text, position, stampWidth);
  position += stampWidth;
  // Recorded before the code is compared, so a wrongTableCode result still leaves the entry in the
  // set.
  loadedTables.insert(loadedTableEntry(kind, category, stamp));
  if (fieldCharacters(text, position, codeWidth) != kind.code)
    return TableHeaderResult::wrongTableCode;
  position += codeWidth;
  return TableHeaderResult::ok;
}
