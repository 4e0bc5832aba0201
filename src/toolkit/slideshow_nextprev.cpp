/*
 * Resets the counter to -1 and hides the previous button, if one is set.
 */
#include "toolkit/slideshow_nextprev.h"

void slideshow_nextprev::Awake() {
    ctr = -1;
    if (prevbtn) prevbtn->SetActive(false);
}
