// pagelume-content dataset: builds a target dataset pair from page pictures and rates each one.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "commands/Commands.h"
#include "platform/tracking/DataSetBuilder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// A width of 0 means that --width was not given; a page then needs its own entry in sizes.
struct DatasetArguments {
    std::string output;
    std::vector<std::string> inputs;
    float width = 0;
    std::vector<std::string> sizes;
    bool pagePictures = false;
};

// Being marked noreturn, it can end a branch without a return after it, and callers may rely on
// the checked condition from there on.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "dataset: " << message << "\n";
    throw CLI::RuntimeError(1);
}

// Compares the extension in lower case, so "Page.JPG" counts as a picture. The unsigned char
// parameter matters because std::tolower is undefined for negative values.
bool IsPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// The picture files named on the command line, folders expanded to their pictures in name order.
std::vector<fs::path> PictureFiles(const std::vector<std::string>& inputs) {
    std::vector<fs::path> files;
    for (const auto& input : inputs) {
        // The error_code overloads keep file system errors from throwing; a path that cannot be
        // examined ends up in the last branch and is reported there.
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<fs::path> inFolder;
            for (const auto& entry : fs::directory_iterator(input, ec))
                if (entry.is_regular_file(ec) && IsPicture(entry.path())) inFolder.push_back(entry.path());
            // A directory iterator gives entries in no fixed order, so sorting makes the order of
            // the targets repeatable. Only pictures within one folder are sorted; the inputs
            // themselves keep their command-line order.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::is_regular_file(input, ec)) {
            // A file named directly is taken whatever its extension, and loading it later decides
            // whether it is a picture.
            files.emplace_back(input);
        } else {
            Fail(input + " does not exist");
        }
    }
    if (files.empty()) Fail("no page pictures were given");
    return files;
}

// "NAME=WIDTH" pairs giving a page its own printed width.
std::map<std::string, float> ParseSizes(const std::vector<std::string>& sizes) {
    std::map<std::string, float> out;
    for (const auto& s : sizes) {
        // Splitting at the last '=' lets a name contain one itself: "a=b=12" gives the page "a=b"
        // a width of 12.
        auto eq = s.rfind('=');
        float width = 0;
        if (eq != std::string::npos) {
            std::istringstream in(s.substr(eq + 1));
            in >> width;
        }
        // Written as !(width > 0), the test also rejects NaN, and text that is not a number, since
        // the failed read leaves 0.
        if (eq == std::string::npos || eq == 0 || !(width > 0) || !std::isfinite(width))
            Fail("--size expects NAME=WIDTH with a positive width, not '" + s + "'");
        // When a name is given twice, the later width replaces the earlier one.
        out[s.substr(0, eq)] = width;
    }
    return out;
}

void PrintQuality(const tracking::ImageQuality& q) {
    std::cout << std::left << std::setw(24) << q.name << " rating " << q.rating << "/5  features " << q.featureCount
              << "  spread " << std::lround(q.spread * 100) << "%  repeated " << std::lround(q.repeatedShare * 100)
              << "%\n";
    for (const auto& w : q.warnings) std::cout << "    warning: " << w << "\n";
}

// Checks the output name and the sizes before any picture is loaded, then adds every picture to
// the builder and builds once at the end. The first failure ends the run through Fail, so Build is
// reached only when all the pictures were accepted.
void RunDataset(const DatasetArguments& a) {
    if (fs::path(a.output).extension() != ".xml") Fail("the output must be a .xml path, not " + a.output);
    auto sizes = ParseSizes(a.sizes);
    tracking::DataSetBuilder builder;
    builder.SetPagePictures(a.pagePictures);
    for (const auto& file : PictureFiles(a.inputs)) {
        // The target's name is the file name without its extension: "page1.png" becomes "page1",
        // and --size has to use that form.
        std::string name = file.stem().string();
        auto size = sizes.find(name);
        // A page's own width wins over the common one; without either the value stays 0 and the
        // next line stops the run.
        float width = size != sizes.end() ? size->second : a.width;
        if (!(width > 0)) Fail("no printed width for " + name + " (give --width or --size " + name + "=W)");
        std::string error;
        tracking::Image image = tracking::LoadImageFile(file.string(), error);
        if (image.Empty()) Fail(error);
        if (!builder.Add(name, image, width)) Fail(builder.LastError());
    }
    tracking::BuildReport report;
    if (!builder.Build(a.output, report)) Fail(builder.LastError());
    for (const auto& q : report.images) PrintQuality(q);
    // The size is rounded up to whole KiB: 1025 bytes give (1025 + 1023) / 1024 = 2.
    std::cout << "wrote " << a.output << " and " << fs::path(a.output).replace_extension(".dat").string() << " ("
              << report.images.size() << " targets, " << (report.databaseBytes + 1023) / 1024 << " KiB)\n";
}

}  // namespace

void AddDatasetCommand(CLI::App& app) {
    // Shared with the callback, because parsing fills the fields only after this function has
    // returned.
    auto arguments = std::make_shared<DatasetArguments>();
    auto* cmd = app.add_subcommand("dataset", "Build a target dataset pair (.xml and .dat) from page pictures");
    cmd->add_option("OUTPUT", arguments->output, "The dataset's .xml path; the .dat is written beside it")->required();
    cmd->add_option("PICTURES", arguments->inputs, "Page pictures (PNG/JPEG) or folders of them; a target is "
                                                   "named after its file, case kept")
        ->required();
    cmd->add_option("--width", arguments->width, "Printed width of every page, in scene units");
    cmd->add_option("--size", arguments->sizes, "NAME=WIDTH: printed width of one page (repeatable)");
    cmd->add_flag("--page-pictures", arguments->pagePictures,
                  "Also store the page pictures in colour, for the app's synthetic camera");
    cmd->callback([arguments] { RunDataset(*arguments); });
}

}  // namespace tools
