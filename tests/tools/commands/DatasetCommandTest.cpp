// The dataset command, run in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "commands/Commands.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/PageGenerator.h"

namespace tools::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder with two generated pages, page0.png and page1.png, whose
// stems become the target names. The process id in the folder name keeps test programs running at
// the same time apart. Tests within one process reuse the name, which works because TearDown
// removes the folder.
class DatasetCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pagelume-dataset-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir / "pages");
        std::string error;
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(tracking::SaveImageFile(tracking::PageGenerator::Page(i, 283, 400),
                                                (dir / "pages" / ("page" + std::to_string(i) + ".png")).string(), error));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `pagelume-content dataset ARGS...`; returns its exit code.
    int Run(std::vector<std::string> args) {
        // A new App for each call, so no option values carry over from an earlier parse.
        CLI::App app;
        AddDatasetCommand(app);
        args.insert(args.begin(), "dataset");
        // The vector overload of CLI::App::parse takes its arguments last to first, so {"dataset",
        // "Book.xml", "pages"} has to go in as {"pages", "Book.xml", "dataset"}.
        std::reverse(args.begin(), args.end());
        try {
            app.parse(args);
        } catch (const CLI::ParseError& e) {
            // A failing command arrives here as a ParseError, and its exit code becomes the
            // result.
            return e.get_exit_code();
        }
        return 0;
    }

    fs::path dir;
};

TEST_F(DatasetCommandTest, BuildsALoadablePairFromAFolder) {
    std::string xml = (dir / "out/Book.xml").string();
    ::testing::internal::CaptureStdout();
    // The setup does not make the "out" folder, so the command has to create it. The --size entry
    // replaces the common width for page1 only: page0 keeps 0.2 and page1 gets 0.25.
    ASSERT_EQ(Run({xml, (dir / "pages").string(), "--width", "0.2", "--size", "page1=0.25"}), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("page0"), std::string::npos);
    EXPECT_NE(out.find("rating"), std::string::npos);
    EXPECT_NE(out.find("2 targets"), std::string::npos);
    tracking::DataSet ds;
    ASSERT_TRUE(ds.Load(xml, tracking::StorageType::Absolute)) << ds.LastError();
    ASSERT_EQ(ds.Targets().size(), 2u);
    EXPECT_EQ(ds.Targets()[0].name, "page0");
    EXPECT_FLOAT_EQ(ds.Targets()[0].width, 0.2f);
    EXPECT_FLOAT_EQ(ds.Targets()[1].width, 0.25f);
    EXPECT_EQ(ds.PagePicture("page0")->channels, 1) << "no colour page pictures unless asked";

    const std::string withPictures = (dir / "out/Shown.xml").string();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(Run({withPictures, (dir / "pages").string(), "--width", "0.2", "--page-pictures"}), 0);
    ::testing::internal::GetCapturedStdout();
    tracking::DataSet shown;
    ASSERT_TRUE(shown.Load(withPictures, tracking::StorageType::Absolute)) << shown.LastError();
    EXPECT_EQ(shown.PagePicture("page1")->channels, 3);
}

TEST_F(DatasetCommandTest, BadInputFailsAndWritesNothing) {
    // Placed beside the pages folder and not in it, so the cases that pass the whole folder do not
    // pick it up.
    std::ofstream(dir / "broken.png") << "not a picture";
    // The same file name in a second place gives two inputs that would both become the target
    // page0.
    fs::copy_file(dir / "pages/page0.png", dir / "page0.png");
    std::string xml = (dir / "Book.xml").string();
    const std::vector<std::vector<std::string>> cases = {
        {xml, (dir / "missing.png").string(), "--width", "0.2"},
        {xml, (dir / "broken.png").string(), "--width", "0.2"},
        {xml, (dir / "pages").string()},                                    // no width
        {xml, (dir / "pages").string(), "--width", "0.2", "--size", "page0"},  // malformed size
        {xml, (dir / "pages").string(), (dir / "page0.png").string(), "--width", "0.2"},  // a name twice
        {(dir / "Book.dat").string(), (dir / "pages").string(), "--width", "0.2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1]);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(args), 1);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("dataset: "), std::string::npos);
        // The output is a pair of files, so both halves are checked: a failure must not leave one
        // of them behind.
        EXPECT_FALSE(fs::exists(dir / "Book.xml"));
        EXPECT_FALSE(fs::exists(dir / "Book.dat"));
    }
}

}  // namespace
}  // namespace tools::testing
