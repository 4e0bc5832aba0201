/*
 * Exposes OpenLink as an operation that passes the configured address to OpenWebAddress.
 */
#include "toolkit/URLLink.h"

#include "toolkit/WebAddress.h"

void URLLink::Describe(engine::TypeBuilder<URLLink>& t) {
    t.Field("enabled", &URLLink::enabled);
    PAGELUME_FIELDS(t, linkURL);
    PAGELUME_OPERATIONS(t, OpenLink);
}

void URLLink::OpenLink() { OpenWebAddress(linkURL); }
