// pagelume-content build SOURCE OUT: a content source tree into a server folder.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "content/ServerFolderBuild.h"
#include "content/TrackableMerge.h"

namespace tools {
namespace {

struct BuildArguments {
    BuildOptions options;
    std::string mergeTrackables;
};

// Builds first and merges afterwards. Warnings are printed and do not stop the run, while faults
// end it with exit code 1 before any merge. A fault in the merge also gives exit code 1, but by
// then the server folder has been written and stays.
void RunBuild(const BuildArguments& arguments) {
    const BuildOutcome outcome = BuildServerFolder(arguments.options);
    for (const std::string& warning : outcome.warnings) std::cerr << "build: warning: " << warning << "\n";
    for (const std::string& fault : outcome.faults) std::cerr << "build: error: " << fault << "\n";
    if (!outcome.ok()) {
        std::cerr << "build: nothing was written (" << outcome.faults.size() << " error(s))\n";
        throw CLI::RuntimeError(1);
    }
    std::cout << "built " << arguments.options.out.string() << ": " << outcome.books << " book(s), " << outcome.bundles
              << " bundle(s)\n";
    if (arguments.mergeTrackables.empty()) return;
    // MergeTrackables reports through its return value: an empty string means success, anything
    // else is the message to print.
    const std::string fault = MergeTrackables(arguments.options.out / kTrackablesFile, arguments.mergeTrackables);
    if (!fault.empty()) {
        std::cerr << "build: error: " << fault << "\n";
        throw CLI::RuntimeError(1);
    }
    std::cout << "merged the target-table entries into " << arguments.mergeTrackables << "\n";
}

}  // namespace

void AddBuildCommand(CLI::App& app) {
    // The options write into this object when the command line is parsed, after this function has
    // returned. The callback's copy of the shared pointer keeps it alive until then.
    auto arguments = std::make_shared<BuildArguments>();
    auto* cmd = app.add_subcommand("build", "Build a server folder from a content source tree");
    cmd->add_option("SOURCE", arguments->options.source, "The content source tree (with content.json)")->required();
    cmd->add_option("OUT", arguments->options.out, "The server folder to make or replace")->required();
    cmd->add_option("--platform-folder", arguments->options.platformFolders,
                    "A server folder to write (repeatable; default: content.json's platformFolders)");
    cmd->add_option("--manifest", arguments->options.manifestName, "The manifest's file name (default: content.json's)");
    cmd->add_flag("--page-pictures", arguments->options.pagePictures,
                  "Store the page pictures in colour in the datasets, for the app's synthetic camera");
    cmd->add_option("--merge-trackables", arguments->mergeTrackables,
                    "Also merge the books' target-table entries into this table file");
    cmd->callback([arguments] {
        try {
            RunBuild(*arguments);
        } catch (const std::exception& e) {  // a file system fault the checks did not foresee
            // CLI::Error derives from std::exception, so the RuntimeError that RunBuild throws on
            // purpose lands here too. Passing it on keeps its exit code and avoids a second
            // message for a fault already printed.
            if (dynamic_cast<const CLI::Error*>(&e)) throw;
            std::cerr << "build: error: " << e.what() << "\n";
            throw CLI::RuntimeError(1);
        }
    });
}

}  // namespace tools
