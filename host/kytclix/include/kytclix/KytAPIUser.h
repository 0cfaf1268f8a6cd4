// The batch companion's placeholder user object: the user's data, kept and given back, with no
// sign-on behind it.
#pragma once

#include <halden/HString.h>

class KytAPIServer;

class KytAPIUser {
public:
  explicit KytAPIUser(KytAPIServer* server);
  virtual ~KytAPIUser();
  virtual const HString& id() const;
  virtual KytAPIUser& setId(const HString& id);
  virtual HString& name();
  virtual KytAPIUser& setName(const HString& name);
  virtual HString& language();
  virtual KytAPIUser& setLanguage(const HString& language);
  virtual HString& origin();
  virtual KytAPIUser& setOrigin(const HString& origin);

private:
  HString name_;
  HString language_;
  HString origin_;
  HString id_;
  [[maybe_unused]] KytAPIServer* server_; // not owned, not used
};
