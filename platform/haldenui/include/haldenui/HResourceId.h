// A numbered resource of a resource library: a text of its catalogue (share/kyt/texts), or a
// bitmap or icon from share/kyt/resources/<stem>/<number>.png. Without a library named, the
// application's user resource library is meant.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <QIcon>
#include <QPixmap>

class KYT_EXPORT HBitmap {
public:
  HBitmap() = default;
  explicit HBitmap(const QPixmap& pixmap) : pixmap_(pixmap) {}
  bool isValid() const { return !pixmap_.isNull(); }
  const QPixmap& asQPixmap() const { return pixmap_; }

private:
  QPixmap pixmap_;
};

class KYT_EXPORT HIcon {
public:
  HIcon() = default;
  explicit HIcon(const QIcon& icon) : icon_(icon) {}
  bool isValid() const { return !icon_.isNull(); }
  const QIcon& asQIcon() const { return icon_; }

private:
  QIcon icon_;
};

class KYT_EXPORT HResourceId {
public:
  HResourceId(unsigned long id, const char* library = nullptr);
  unsigned long id() const { return id_; }
  operator unsigned long() const { return id_; }
  // The library's name; the user resource library's when none was named.
  HString library() const;
  // The text; "<stem>#<number>" (for instance "kytresus#12") when the catalogue lacks it.
  HString string() const;
  // The catalogue has the text.
  bool hasString() const;
  // Null when the file is missing.
  HBitmap bitmap() const;
  HIcon icon() const;

private:
  unsigned long id_;
  HString library_;
};
