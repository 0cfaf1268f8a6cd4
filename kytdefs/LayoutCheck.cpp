/*
 * Gives LayoutCheck's destructor its one definition, outside the header.
 */
#include <kytdefs/LayoutCheck.h>

LayoutCheck::~LayoutCheck() = default;
