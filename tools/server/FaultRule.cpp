/*
 * Turns a GLOB=SPEC text into a rule and tests request paths against its glob. Parse cuts the text
 * at the last "=", and ParseFault splits the SPEC at its colons, checks the number of arguments
 * and fills just the fields that kind uses. Bad input raises std::invalid_argument deep inside,
 * and Parse rethrows it with the whole rule text in front.
 */
#include "server/FaultRule.h"

#include <fnmatch.h>

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tools {
namespace {

std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    // The rest is added even when empty, so the result has at least one part and parts[0] is
    // valid.
    parts.push_back(text.substr(start));
    return parts;
}

template <typename T>
T ParseNumber(const std::string& text, const std::string& what) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "5x" stops at the x and is refused.
    if (text.empty() || error != std::errc() || ptr != end)
        throw std::invalid_argument(what + " must be a number, got \"" + text + "\"");
    return value;
}

int ParseStatus(const std::string& text) {
    int status = ParseNumber<int>(text, "status");
    if (status < 100 || status > 599)
        throw std::invalid_argument("status must be between 100 and 599, got " + text);
    return status;
}

void ExpectArguments(const std::vector<std::string>& parts, std::size_t count) {
    // The name is a part as well: "fail-first:2:503" has three parts for two arguments.
    if (parts.size() != count + 1)
        throw std::invalid_argument("\"" + parts[0] + "\" takes " + std::to_string(count) +
                                    " argument(s) separated by ':'");
}

void ParseFault(const std::string& fault, FaultRule& rule) {
    std::vector<std::string> parts = SplitColons(fault);
    const std::string& name = parts[0];
    if (name == "status") {
        ExpectArguments(parts, 1);
        rule.kind = FaultRule::Kind::Status;
        rule.status = ParseStatus(parts[1]);
    } else if (name == "delay") {
        ExpectArguments(parts, 1);
        rule.kind = FaultRule::Kind::Delay;
        rule.seconds = ParseNumber<double>(parts[1], "delay");
        // from_chars also reads "inf" and "nan", and a NaN would pass the sign test alone.
        if (!std::isfinite(rule.seconds) || rule.seconds < 0)
            throw std::invalid_argument("delay must be a non-negative number of seconds");
    } else if (name == "hang") {
        ExpectArguments(parts, 0);
        rule.kind = FaultRule::Kind::Hang;
    } else if (name == "truncate") {
        ExpectArguments(parts, 1);
        rule.kind = FaultRule::Kind::Truncate;
        // The unsigned type makes "-1" fail in parsing, so no range check is needed.
        rule.bytes = ParseNumber<std::uint64_t>(parts[1], "truncate");
    } else if (name == "reset") {
        ExpectArguments(parts, 0);
        rule.kind = FaultRule::Kind::Reset;
    } else if (name == "fail-first") {
        ExpectArguments(parts, 2);
        rule.kind = FaultRule::Kind::FailFirst;
        rule.count = ParseNumber<int>(parts[1], "fail-first count");
        if (rule.count < 0) throw std::invalid_argument("fail-first count must not be negative");
        rule.status = ParseStatus(parts[2]);
    } else {
        throw std::invalid_argument("unknown fault \"" + name +
                                    "\" (status:N, delay:SECONDS, hang, truncate:BYTES, reset, "
                                    "fail-first:N:STATUS)");
    }
}

}  // namespace

FaultRule FaultRule::Parse(const std::string& text) {
    // Searching from the end lets the glob contain "=": "a=b.json=hang" gives the glob "a=b.json"
    // and the fault "hang".
    std::size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        throw std::invalid_argument("fault \"" + text + "\" is not GLOB=SPEC");
    FaultRule rule;
    rule.glob = text.substr(0, equals);
    try {
        ParseFault(text.substr(equals + 1), rule);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("fault \"" + text + "\": " + e.what());
    }
    return rule;
}

bool FaultRule::Matches(const std::string& path) const {
    std::string subject = (!glob.starts_with('/') && path.starts_with('/')) ? path.substr(1) : path;
    return fnmatch(glob.c_str(), subject.c_str(), 0) == 0;
}

}  // namespace tools
