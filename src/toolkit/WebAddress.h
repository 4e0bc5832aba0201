#pragma once
// Opening web addresses from content: only http and https addresses are handed
// to the platform's opener; anything else is refused with a log line.
#include <string>

/// True for an address whose scheme is http or https (any case).
bool IsWebAddress(const std::string& address);
/// Opens a web address; returns false (and logs why) for any other address.
bool OpenWebAddress(const std::string& address);
