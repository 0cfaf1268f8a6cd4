/*
 * Gives the controller's destructor its one definition, with no work of its own.
 */
#include <kytedit/KytMWSelectMessageTypeController.h>

KytMWSelectMessageTypeController::~KytMWSelectMessageTypeController() = default;
