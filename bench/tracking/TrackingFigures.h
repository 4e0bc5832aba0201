#pragma once
// The figures of the tracking documentation: every goal measured on synthetic sequences.
#include <string>

namespace tracking::bench {

/// Measures everything, prints the table and writes it into the document at `docPath`
/// (between its figure markers); with an `evalFolder` that exists, the real-picture figures
/// too. Returns the process exit code.
int WriteFigures(const std::string& docPath, const std::string& evalFolder);

}  // namespace tracking::bench
