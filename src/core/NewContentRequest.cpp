/*
 * Fetches one file as a frame task, asking the user before a retry. Run sends a request, polls it
 * once a frame and then judges it by its response code. Callers should test body rather than
 * declined, because a request refused midway can still finish with 200 and fill body.
 */
#include "core/NewContentRequest.h"

#include <memory>

#include "core/PagelumeHelper.h"
#include "core/WebRequestSettings.h"
#include "platform/engine/net/WebRequest.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr const char* kNetworkProblem =
    "Whoopsies!\n There was a network problem when we were checking for new content. Retry?";
constexpr const char* kProblem = "Whoopsies!\n There was a problem when checking for new content. Retry?";

/// A running request that already shows an HTTP error status or a transport error.
bool ReportsError(const engine::WebRequest& request) {
    return request.Result() == engine::WebRequestResult::ProtocolError ||
           request.Result() == engine::WebRequestResult::ConnectionError;
}

}  // namespace

NewContentRequest::NewContentRequest(std::string url, bool waitFrameAfterCompletion)
    : url(std::move(url)), waitFrameAfterCompletion(waitFrameAfterCompletion) {}

engine::FrameTask NewContentRequest::Run() {
    bool continueRequest = true;
    while (continueRequest) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        request->timeout = WebRequestSettings::timeoutSeconds;
        // A cache between the app and the server must ask the server again: a
        // stale manifest or catalogue would hide new content.
        request->SetRequestHeader("Cache-Control", "no-cache");
        request->Send();
        while (!request->IsDone()) {
            // "Yes" keeps the same request and only pauses, so an error that is still reported on
            // the next pass asks again. After "No" the loop goes on polling without questions
            // until the request is done.
            if (!declined && ReportsError(*request)) {
                co_await MessageBoxPanel::ShowAndWaitForResponse(kNetworkProblem);
                if (MessageBoxPanel::isChoiceYes()) {
                    co_await PagelumeHelper::staticWFSR_1sec;
                } else {
                    declined = true;
                    continueRequest = false;
                }
            }
            co_await engine::NextFrame();
        }
        if (waitFrameAfterCompletion) co_await engine::NextFrame();
        // With a 404, "Yes" leaves continueRequest true and the next pass sends a new request,
        // while "No" ends the loop. If the user had already declined during polling, a 404 asks
        // nothing and the loop ends.
        if (request->ResponseCode() == 200) {
            continueRequest = false;
            body = request->Text();
        } else if (!declined) {
            co_await MessageBoxPanel::ShowAndWaitForResponse(kProblem);
            if (!MessageBoxPanel::isChoiceYes()) {
                declined = true;
                continueRequest = false;
            }
        }
        request->Release();
        co_await engine::NextFrame();
    }
}
