#pragma once
// The app from its first scene's objects: GameManager configured for a content
// server on 127.0.0.1 serving `served/` of the data folder, MasterController, and
// the menu manager with the built-in templates, whose shelf runs the start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/ContentServer.h"
#include "support/TestWorld.h"

class BookButtonInfo;

class ShelfFixture : public ::testing::Test {
protected:
    ShelfFixture();
    ~ShelfFixture() override;

    /// Writes a file below `served/`, or below the data folder.
    void WriteServed(const std::string& relative, const std::string& content) const;
    void WriteData(const std::string& relative, const std::string& content) const;
    /// Serves the manifest (entries of these books) and the catalogue of these books (id → title).
    void ServeBooks(const std::vector<std::pair<std::string, std::string>>& books,
                    const std::vector<std::string>& faults = {});
    /// The device's catalogue: the sample book and these books (id → title).
    void LocalBooks(const std::vector<std::pair<std::string, std::string>>& books) const;
    /// Starts the app's first-scene objects; the shelf's start-up begins.
    void StartApp();
    /// Runs until the start-up has opened, then closed the splash and shown the shelf.
    bool RunUntilShelfShown(double seconds = 60);
    /// How many requests reached a served path.
    std::size_t Requests(const std::string& relative) const;
    /// Waits for the question, checks it, clicks the answer.
    void Answer(const std::string& message, bool yes, const std::string& yesText = "Yes",
                const std::string& noText = "No");
    /// The shelf's buttons in child order, and their ids.
    static std::vector<BookButtonInfo*> Buttons();
    static std::vector<std::string> ButtonIds();

    TestWorld test;
    std::filesystem::path served;
    std::unique_ptr<tools::ContentServer> server;
};
