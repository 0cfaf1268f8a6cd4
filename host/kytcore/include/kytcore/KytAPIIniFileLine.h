// One line of a profile file as read, kept so that a line of an application this process never
// loaded is written back as it was; and the coding of line ends inside a line.
//
// A name or value may hold line breaks while its application stays on one line: a CR LF pair is
// written as "<CRLF_INDICATION_PLACEHOLDER>", a lone LF as "<LF_INDICATION_PLACEHOLDER>" and a
// lone CR as "<CR_INDICATION_PLACEHOLDER>". Readers that know only the first still see one line
// that parses, with the other two as plain text.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIIniFileLine {
public:
  // The name is the text before the first "(" when that stands at position 2 or later; the text
  // is the whole line. Otherwise the line belongs to no application: both are empty.
  explicit KytAPIIniFileLine(const HString& line);
  KytAPIIniFileLine(const KytAPIIniFileLine& other);

  // Equality and order compare the names only.
  virtual bool operator==(const KytAPIIniFileLine& other) const;
  virtual bool operator<(const KytAPIIniFileLine& other) const;
  virtual KytAPIIniFileLine& operator=(const KytAPIIniFileLine& other);
  virtual ~KytAPIIniFileLine();

  const HString& name() const { return name_; }
  const HString& text() const { return text_; }

  static const char* const CrLfPlaceholder;
  static const char* const LfPlaceholder;
  static const char* const CrPlaceholder;

  // Line breaks to placeholders, in one pass from the left.
  static HString encodeLineEnds(const HString& text);
  // Placeholders back to line breaks, in one pass from the left.
  static HString decodeLineEnds(const HString& text);
  // A line as read, without its line end, to the text kept in memory: decoded and ending with
  // a line feed, which is added unless the decoded text already ends with CR LF.
  static HString fromFile(const HString& raw);
  // The text kept in memory back to the line to write, without its line end.
  static HString toFile(const HString& text);

private:
  HString name_;
  HString text_;
};

KYT_EXPORT const HString& key(const KytAPIIniFileLine& element);

// Unique names in ascending byte order; plain adding keeps the element already there.
using KytAPIIniFileLines = HKeySortedSet<KytAPIIniFileLine, HString>;
