/*
 * Runs a content server over one folder until the process is told to stop. The fault rules are
 * parsed first, then the stop signals are blocked, and only after that is the server created, so
 * that its threads inherit the blocked signals. The main thread then does nothing but wait for a
 * signal and stop the server. Request logging and the start message share one locked print
 * function.
 */
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "commands/Commands.h"
#include "server/ContentServer.h"

namespace tools {
namespace {

struct ServeArguments {
    std::string dir;
    std::string host = "127.0.0.1";
    int port = 0;
    std::vector<std::string> faults;
};

// One malformed rule ends the whole parse: the exception passes through to RunServe, so the server
// does not start with only some of its rules.
std::vector<FaultRule> ParseFaults(const std::vector<std::string>& texts) {
    std::vector<FaultRule> rules;
    for (const std::string& text : texts) rules.push_back(FaultRule::Parse(text));
    return rules;
}

// Blocks SIGINT and SIGTERM in this thread and every thread started after it, so
// that the main thread can wait for them with sigwait.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void PrintLine(const std::string& line) {
    // The lock keeps lines whole when several threads print, and std::endl flushes each one so
    // that a program reading the output through a pipe sees it at once.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::cout << line << std::endl;
}

void RunServe(const ServeArguments& arguments) {
    ContentServer::Options options;
    options.root = arguments.dir;
    options.host = arguments.host;
    options.port = arguments.port;
    options.log = PrintLine;
    try {
        options.faults = ParseFaults(arguments.faults);
    } catch (const std::invalid_argument& e) {
        std::cerr << "serve: " << e.what() << "\n";
        // A bad fault rule exits with 2, whereas a server that cannot be created exits with 1, so
        // a script can tell them apart.
        throw CLI::RuntimeError(2);
    }
    // This must precede the server's creation. A thread started with the signals unblocked could
    // receive one, and its default action would end the process without reaching Stop.
    sigset_t stopSignals = BlockStopSignals();
    std::unique_ptr<ContentServer> server;
    try {
        server = std::make_unique<ContentServer>(options);
    } catch (const std::runtime_error& e) {
        std::cerr << "serve: " << e.what() << "\n";
        throw CLI::RuntimeError(1);
    }
    // The address comes from the server and not from the arguments, because port 0 leaves the
    // choice of the real port until the server is listening.
    PrintLine("serving " + arguments.dir + " on " + server->Url());
    int received = 0;
    // A signal that arrives before this call stays pending while blocked, so it is not lost.
    // Either signal leads to the same stop, and its number is not used.
    sigwait(&stopSignals, &received);
    server->Stop();
}

}  // namespace

void AddServeCommand(CLI::App& app) {
    auto arguments = std::make_shared<ServeArguments>();
    auto* cmd = app.add_subcommand("serve", "Serve a content server folder over HTTP/1.1 until SIGINT or SIGTERM");
    cmd->add_option("DIR", arguments->dir, "The folder to serve")->required()->check(CLI::ExistingDirectory);
    cmd->add_option("--host", arguments->host, "Address to listen on")->capture_default_str();
    cmd->add_option("--port", arguments->port, "Port to listen on; 0 picks a free one")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    // Each --fault takes exactly one value, so in "--fault RULE DIR" the folder is not swallowed
    // as a second rule.
    cmd->add_option("--fault", arguments->faults,
                    "GLOB=SPEC, repeatable: requests whose path matches GLOB get SPEC, one of "
                    "status:N, delay:SECONDS, hang, truncate:BYTES, reset, fail-first:N:STATUS")
        ->allow_extra_args(false);
    cmd->footer(
        "Prints \"serving DIR on http://HOST:PORT/\" first, then one line per request: METHOD PATH STATUS "
        "BYTES (status 0 when a fault left the request unanswered). Paths outside DIR get 403, missing "
        "files 404. Files carry an ETag and Last-Modified and a single Range is answered with 206 (If-Range "
        "honoured); truncate:BYTES counts the bytes of each answer. A GLOB without a leading '/' matches the path without it, and '*' also matches '/'.");
    cmd->callback([arguments] { RunServe(*arguments); });
}

}  // namespace tools
