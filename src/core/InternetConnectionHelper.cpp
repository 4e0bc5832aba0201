/*
 * Reduces the platform's reachability report to yes or no; every state except NotReachable counts
 * as connected.
 */
#include "core/InternetConnectionHelper.h"

#include "platform/engine/Application.h"

bool InternetConnectionHelper::ConnectedToInternet() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}
