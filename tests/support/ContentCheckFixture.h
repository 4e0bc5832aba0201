#pragma once
// The world of the start-up content check: a test world with a content server on
// 127.0.0.1 serving `served/` of the data folder, the screen stack with the
// message box, and a component that hosts the tasks under test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "server/ContentServer.h"
#include "support/TestWorld.h"

class ContentCheckFixture : public ::testing::Test {
protected:
    ContentCheckFixture();
    ~ContentCheckFixture() override;

    /// Writes a file below `served/`.
    void WriteServed(const std::string& relative, const std::string& content) const;
    /// Starts the content server with `--fault` texts.
    void Serve(const std::vector<std::string>& faults = {});
    /// How many requests reached a served path ("android-dev-1-2-0/bookList.json").
    std::size_t Requests(const std::string& relative) const;
    /// Starts a task on the host component.
    engine::TaskRef Start(engine::FrameTask task);
    /// Waits for the question to pop in, checks its text and answer labels, then
    /// clicks the yes or the no button.
    void Answer(const std::string& message, bool yes, const std::string& yesText = "Yes",
                const std::string& noText = "No");
    /// Runs frames until the task ends; false when it has not ended in `seconds`.
    bool RunUntilDone(const engine::TaskRef& task, double seconds = 60);

    TestWorld test;
    std::filesystem::path served;
    std::unique_ptr<tools::ContentServer> server;
    engine::Behaviour* host = nullptr;
};
