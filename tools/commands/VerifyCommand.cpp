// pagelume-content verify OUT: checks a server folder as the app will use it.
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "content/ServerFolderVerify.h"

namespace tools {

void AddVerifyCommand(CLI::App& app) {
    // Parsing fills this string after the function has returned, so the callback's shared pointer
    // has to keep it alive.
    auto folder = std::make_shared<std::string>();
    auto* cmd = app.add_subcommand("verify", "Check a server folder: names, files, hashes, sizes, dependencies, documents");
    cmd->add_option("OUT", *folder, "The server folder")->required();
    cmd->callback([folder] {
        VerifyReport report;
        try {
            report = VerifyServerFolder(*folder);
        } catch (const std::exception& e) {  // a file system fault met while reading
            // The throw leaves `report` unassigned: this fault is then its only one, and the
            // counts printed below are the defaults.
            report.faults.push_back(e.what());
        }
        for (const std::string& warning : report.warnings) std::cout << "warning: " << warning << "\n";
        for (const std::string& fault : report.faults) std::cout << "FAULT: " << fault << "\n";
        std::cout << *folder << ": " << report.platformFolders << " platform folder(s), " << report.books << " book(s), "
                  << report.bundles << " bundle(s): ";
        if (report.ok()) {
            std::cout << "OK\n";
            return;
        }
        std::cout << report.faults.size() << " fault(s)\n";
        // Thrown last, as nothing after it would be printed; it leaves through CLI11's parse call
        // and carries exit code 1.
        throw CLI::RuntimeError(1);
    });
}

}  // namespace tools
