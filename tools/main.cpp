// pagelume-content: builds, serves and verifies a content server folder.
#include "commands/Commands.h"

// Each Add function hooks its subcommand into one CLI11 app, and parsing then picks the one that
// was named. Exactly one is required; on a parse failure the macro returns CLI11's exit code.
int main(int argc, char** argv) {
    CLI::App app{"pagelume-content: build, serve and verify Pagelume content"};
    app.require_subcommand(1);
    tools::AddVersionCommand(app);
    tools::AddServeCommand(app);
    tools::AddLipsyncCommand(app);
    tools::AddDatasetCommand(app);
    tools::AddBuildCommand(app);
    tools::AddVerifyCommand(app);
    tools::AddTypesCommand(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
