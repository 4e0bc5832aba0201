#pragma once
// Rich-text markup parsed into plain text and styled runs. Understood tags:
// <b>, <i>, <color=yellow>, <color="green">, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <size=40>, <size=150%>, <size=1.5em>, <size=+4>, <size=-4>, <link="id">, <br>
// and the closing forms. Anything else between angle brackets, a tag with a bad
// value, or a closing tag with nothing open stays in the text as it was written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/render/TextRun.h"

namespace text {

class RichText {
public:
    /// Parses markup; never fails.
    static RichText Parse(std::string_view markup);

    /// The text without tags (line breaks kept).
    std::string plainText;
    /// Consecutive pieces of plainText with their styles.
    std::vector<engine::TextRun> runs;
    /// Identifiers of the links; a run's style.link indexes this list.
    std::vector<std::string> links;
};

}  // namespace text
