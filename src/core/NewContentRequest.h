#pragma once
// One file of the content server fetched by the start-up check for new content:
// a GET with the app's time-out that no cache on the way may answer unchecked
// (Cache-Control: no-cache), repeated through the retry questions, until it
// is answered with 200 or the user declines to retry.
#include <optional>
#include <string>

#include "platform/engine/FrameTask.h"

class NewContentRequest {
public:
    /// waitFrameAfterCompletion: one more frame passes between a request's end and
    /// looking at its answer.
    NewContentRequest(std::string url, bool waitFrameAfterCompletion);

    /// Sends requests until one is answered with 200 or a retry is declined. An
    /// error seen while a request runs asks "...network problem... Retry?" ("Yes"
    /// waits one second of real time and goes on waiting for it); a request ended
    /// with another status (a time-out included) asks "...problem... Retry?" ("Yes"
    /// sends a new one). Once declined, nothing more is asked.
    engine::FrameTask Run();

    /// The UTF-8 body of the answer with 200, when one came.
    std::optional<std::string> body;
    /// Whether the user answered "No" to a retry question.
    bool declined = false;

private:
    std::string url;
    bool waitFrameAfterCompletion;
};
