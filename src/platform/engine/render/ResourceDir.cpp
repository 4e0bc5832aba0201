/*
 * Picks the resource folder at run time, treating an empty PAGELUME_RESOURCES as unset.
 */
#include "platform/engine/render/ResourceDir.h"

#include <cstdlib>

namespace engine {

std::string ResourceDir() {
    if (const char* dir = std::getenv("PAGELUME_RESOURCES"); dir && *dir) return dir;
    return PAGELUME_SOURCE_DIR "/resources";
}

}  // namespace engine
