// A user of a processing object that answers without a host: an operator signed on with an
// origin, or one not signed on, as a processing object that works with no operator has (mapping
// on the batch road). As a real user's, the origin of one not signed on cannot be read.
#pragma once

#include <kytconn/KytAPIUser.h>

#include <halden/HString.h>

#include <stdexcept>

namespace testkit {

class StandInUser : public KytAPIUser {
public:
  explicit StandInUser(const HString& origin = HString(), bool signedOn = true)
      : KytAPIUser(nullptr), origin_(origin), signedOn_(signedOn) {}
  int signedOn() override { return signedOn_ ? 1 : 0; }
  const HString& origin() override {
    if (!signedOn_) throw std::logic_error("the origin of a user who is not signed on");
    return origin_;
  }

private:
  HString origin_;
  bool signedOn_;
};

// The user no one signed on: for processing objects whose user is never asked for more.
inline KytAPIUser* userNotSignedOn() {
  static StandInUser user(HString(), false);
  return &user;
}

} // namespace testkit
