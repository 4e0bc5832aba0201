/*
 * Passes the reset to the controller by method name before switching it off.
 */
#include "lessons/enablers/ARFrogEatLoader.h"

void ARFrogEatLoader::OnDisable() {
    CallController("ResetField");
    SetControllerEnabled(false);
}
