#pragma once
// A button's web link: opens linkURL.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"

class URLLink final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<URLLink>& t);

    /// Editor-set: the address opened.
    std::string linkURL;

    /// Opens linkURL (http and https only).
    void OpenLink();
};
