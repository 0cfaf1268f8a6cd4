// bin/kyt: the operator's client.
#include <kytmain/KytMainStartUp.h>

int main(int argc, char** argv) {
  KytMainStartUp startUp;
  return startUp.run(argc, argv);
}
