/*
 * Checks the verifier by building a sound server folder, spoiling one thing in it and looking for
 * the matching fault. Each case goes through the library call and through the command line, which
 * has to turn any fault into exit code 1. The edits work on the built files in out/, never on the
 * source tree, so the next build restores everything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "commands/Commands.h"
#include "content/FileFacts.h"
#include "content/ServerFolderVerify.h"
#include "tools/content/ContentTreeFixture.h"

using namespace tools;
namespace fs = std::filesystem;

namespace {

class ServerFolderVerifyTest : public ContentTreeFixture {
protected:
    /// Changes the manifest of the first platform folder.
    void EditManifest(const std::function<void(nlohmann::ordered_json&)>& edit) const {
        const fs::path file = platform() / "Manifest.json";
        // The ordered JSON type keeps the members in the order they were read, so the manifest
        // written back differs in content only by the edit.
        nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(Read("out/android-1-2-0/Manifest.json"));
        edit(manifest);
        std::ofstream(file, std::ios::binary) << manifest.dump(4);
    }
    // Returns a reference into the manifest, so assigning to a member of the result changes the
    // document that EditManifest writes back. A misspelled name throws instead of leaving the
    // folder unspoiled.
    static nlohmann::ordered_json& EntryNamed(nlohmann::ordered_json& manifest, const std::string& name) {
        for (auto& entry : manifest["assetbundles"])
            if (entry["name"] == name) return entry;
        throw std::runtime_error("no entry " + name);
    }
    /// Runs `pagelume-content verify OUT` in-process; its exit code.
    int RunVerifyCommand() const {
        CLI::App app;
        AddVerifyCommand(app);
        std::vector<std::string> args{out().string(), "verify"};  // CLI11 takes them last first
        // Keeps the command's report out of the test output. The capture has to be ended on both
        // paths, with and without an exception, which is why it ends after the try block.
        testing::internal::CaptureStdout();
        int code = 0;
        // CLI11 reports an exit code other than 0 by throwing; a parse that returns normally
        // leaves the code at 0.
        try {
            app.parse(args);
        } catch (const CLI::Error& e) {
            code = e.get_exit_code();
        }
        testing::internal::GetCapturedStdout();
        return code;
    }
};

TEST_F(ServerFolderVerifyTest, AFolderJustBuiltPasses) {
    ASSERT_TRUE(Build().ok());
    const VerifyReport report = VerifyServerFolder(out());
    EXPECT_TRUE(report.ok()) << report.faults.front();
    // The counts add up over the platform folders: 2 folders with 2 books and 5 bundles each give
    // 4 books and 10 bundles.
    EXPECT_EQ(report.platformFolders, 2u);
    EXPECT_EQ(report.books, 4u) << "two books in each platform folder";
    EXPECT_EQ(report.bundles, 10u);
    EXPECT_EQ(RunVerifyCommand(), 0);
}

TEST_F(ServerFolderVerifyTest, EachFaultIsReportedAndTheCommandFails) {
    struct Case {
        std::string expected;
        std::function<void()> spoil;
    };
    // The two hash cases spoil opposite sides: one edits the manifest's hash, the other appends a
    // byte to the bundle. Either way the two no longer agree.
    const std::vector<Case> cases = {
        {"bundle 'sci-p1': the hash does not match the file",
         [&] { EditManifest([](nlohmann::ordered_json& m) { EntryNamed(m, "sci-p1")["hash"] = std::string(64, '0'); }); }},
        {"bundle 'common': the hash does not match the file", [&] { std::ofstream(platform() / "common", std::ios::app) << "x"; }},
        {"the size \"9.99\" does not match the file", [&] { EditManifest([](nlohmann::ordered_json& m) { EntryNamed(m, "sci-p2")["size"] = "9.99"; }); }},
        {"the dependency \"shared\" is no other bundle of the manifest",
         [&] { EditManifest([](nlohmann::ordered_json& m) { EntryNamed(m, "math-p1")["dependencies"] = {"shared"}; }); }},
        {"\"sub/sci-p2\" is not a single file-name part",
         [&] { EditManifest([](nlohmann::ordered_json& m) { EntryNamed(m, "sci-p2")["file"] = "sub/sci-p2"; }); }},
        {"dependency: \"..\" is not a single file-name part",
         [&] { EditManifest([](nlohmann::ordered_json& m) { EntryNamed(m, "sci-p1")["dependencies"] = {".."}; }); }},
        {"the file", [&] { fs::remove(platform() / "extra"); }},
        {"assetBundleListHash does not match", [&] { EditManifest([](nlohmann::ordered_json& m) { m["assetBundleListHash"] = "changed"; }); }},
        {"the dataset file math.dat is missing", [&] { fs::remove(platform() / "math.dat"); }},
        {"bookList.json: not valid JSON", [&] { std::ofstream(platform() / "bookList.json") << "{ cut"; }},
        {"the bundle does not open", [&] {
             // Cutting the bundle in half alone would already show up as a wrong hash. Writing the
             // hash of the cut file into the manifest gets past that check, so the expected fault
             // can only come from opening the bundle.
             fs::resize_file(platform() / "sci-p2", fs::file_size(platform() / "sci-p2") / 2);
             EditManifest([&](nlohmann::ordered_json& m) { EntryNamed(m, "sci-p2")["hash"] = Sha256OfFile(platform() / "sci-p2").value(); });
         }},
        {"shows the bundle 'gone', which no manifest lists",
         [&] { std::ofstream(out() / "PagelumeTrackableList.json") << R"({ "list": [ { "trackableName": "X", "assetBundleName": "gone" } ] })"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Building again replaces the folder spoiled by the case before, so faults do not pile up.
        // This needs the spoiled folder to still pass as one made by the tool, or the build would
        // refuse it.
        ASSERT_TRUE(Build().ok());
        c.spoil();
        const VerifyReport report = VerifyServerFolder(out());
        EXPECT_FALSE(report.ok());
        bool found = false;
        // One change may cause several faults, so the expected one may stand anywhere in the list.
        for (const auto& fault : report.faults) found = found || fault.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << (report.faults.empty() ? "no fault" : report.faults.front());
        EXPECT_EQ(RunVerifyCommand(), 1);
    }
}

}  // namespace
