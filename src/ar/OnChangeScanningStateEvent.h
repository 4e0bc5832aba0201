#pragma once
// The AR session's scanning-state event: true when scanning has just been turned
// off, false when it has just been turned on. Its listeners are wired in content.
#include "platform/engine/CallbackList.h"

using OnChangeScanningStateEvent = engine::CallbackList<bool>;
