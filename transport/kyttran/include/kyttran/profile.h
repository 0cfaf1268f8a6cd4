// The transport profile's lines taken apart, and the directory service and the profile check
// on a profile text in memory (what kyttds and kyttdc do once the file is open).
#pragma once

#include <kyttran/areas.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kyttran {

// Limits of a profile line: the whole line, its first and second word and its rest.
inline constexpr std::size_t kProfileLineMax = 255;
inline constexpr std::size_t kProfileWordMax = 64;
inline constexpr std::size_t kProfileRestMax = 128;
// Values that take the rest of the line are cut to this length.
inline constexpr std::size_t kProfileRestValueMax = 64;

enum class ProfileLineKind { Blank, Comment, Group, Assignment, Other, TooLong };
enum class ProfileGroup { None, LNode, SNode, CNode, Appl };

// Whether the rest of a line also stops at an apostrophe (filling) or only at the line end.
enum class RestMode { LineEnd, Apostrophe };

struct ProfileLine {
  ProfileLineKind kind = ProfileLineKind::Blank;
  ProfileGroup group = ProfileGroup::None; // for Group lines
  std::string keyword;                     // first word
  std::string value;                       // first word of the rest
  std::string rest;                        // the rest, cut by the mode, trailing blanks removed
};

// Takes one line (without its line feed; a trailing CR is dropped) apart.
KYT_EXPORT ProfileLine parseProfileLine(std::string_view line, RestMode mode);

// The lines of a profile, from an open file or a text. A last line without a line feed is not
// returned. A line keeps at most a little more than kProfileLineMax characters; its full length
// is reported, so an over-long line is never mistaken for a shorter one.
class KYT_EXPORT ProfileLines {
public:
  explicit ProfileLines(std::FILE* file) : file_(file) {}
  explicit ProfileLines(std::string_view text) : text_(text) {}
  // Next line without its line end; false at the end of the input.
  bool next(std::string& line, std::size_t& length);

private:
  int get();
  std::FILE* file_ = nullptr;
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The directory service's reading of a profile into the SPPA for its primitive (1, 6 or 110),
// without the defaults. Primitive 110 needs appl_list to hold KYTT_APPL_LIST_MAX entries.
KYT_EXPORT void readProfile(ProfileLines& lines, SPPA& sppa);
// The defaults for every field still empty after reading.
KYT_EXPORT void applyProfileDefaults(SPPA& sppa);

// Result of checking a profile's content.
struct ProfileCheckResult {
  uint32_t rc = 0;        // 0 or the profile check's code
  unsigned line = 0;      // line number of the error
  std::string errorLine5; // "In the resource group of ..." or empty
};

// The profile check's rules (server side for primitive 6) over the lines of a profile.
KYT_EXPORT ProfileCheckResult checkProfile(ProfileLines& lines, bool serverSide);

} // namespace kyttran
