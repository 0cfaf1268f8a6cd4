// The placeholder user object of the batch companion.
#include <kytclix/KytAPIUser.h>

// Keeps four strings and a server pointer for the caller. The setters assign and return the
// object, so calls chain; name, language and origin are also writable through their getters, while
// id changes only through setId.
KytAPIUser::KytAPIUser(KytAPIServer* server) : server_(server) {}
KytAPIUser::~KytAPIUser() = default;

const HString& KytAPIUser::id() const { return id_; }
HString& KytAPIUser::name() { return name_; }
HString& KytAPIUser::language() { return language_; }
HString& KytAPIUser::origin() { return origin_; }

KytAPIUser& KytAPIUser::setId(const HString& id) {
  id_ = id;
  return *this;
}

KytAPIUser& KytAPIUser::setName(const HString& name) {
  name_ = name;
  return *this;
}

KytAPIUser& KytAPIUser::setLanguage(const HString& language) {
  language_ = language;
  return *this;
}

KytAPIUser& KytAPIUser::setOrigin(const HString& origin) {
  origin_ = origin;
  return *this;
}
