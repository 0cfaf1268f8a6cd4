// The shipped exits' source as a customer copies it, but for the cross-field and read exits, which
// this copy writes anew (ChangedExits.cpp): the shipped two are renamed out of the way.
#define KytXUserCrossFieldCheck KytXUserCrossFieldCheckAsShipped
#define KytXUserRead KytXUserReadAsShipped
#include "DefaultExits.cpp"
