// bin/kyt: the operator's client.
#include <kytmain/KytMainStartUp.h>

#include <kytdesk/KytCFunctionList.h>
#include <kytdesk/KytCLogonUserProfile.h>

int main(int argc, char** argv) {
  // The logon window keeps the operator's last sign-on in the user profile.
  KytCLogonUserProfile::install();
  // After sign-on the client base makes the function list controller.
  KytCFunctionList::install();
  KytMainStartUp startUp;
  return startUp.run(argc, argv);
}
