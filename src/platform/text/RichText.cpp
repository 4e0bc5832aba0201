/*
 * Parses markup in a single scan that copies plain stretches out as styled runs and lets tags
 * change the current style. A bracketed piece is first split into name and value, then offered to
 * the parser, which either applies it or refuses it without changing its state; a refused piece
 * stays in the text. Bold and italic are counters, while colours, sizes and links are stacks, so
 * tags of different kinds may overlap freely. Text before a tag must be written out before the tag
 * is applied, or it would take on the new style.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace text {
namespace {

struct Tag {
    bool closing = false;
    std::string name;   // lower case
    std::string value;  // quotes removed
    // Tells "<b>" from "<b=>", whose value is present but empty.
    bool hasValue = false;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits "name=value" / "/name"; nullopt when the value's quotes do not match.
std::optional<Tag> SplitTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
    }
    const std::size_t equals = inside.find('=');
    const std::string_view name = inside.substr(0, equals);
    const auto nameChar = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; };
    // The name is not trimmed, so "<b >" or "a < b > c" is no tag and stays text.
    if (name.empty() || !std::all_of(name.begin(), name.end(), nameChar)) return std::nullopt;
    tag.name.resize(name.size());
    std::transform(name.begin(), name.end(), tag.name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (equals == std::string_view::npos) return tag;
    std::string_view value = Trim(inside.substr(equals + 1));
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        // The size check catches a lone quote, which would otherwise match itself as both the
        // opening and the closing one.
        if (value.size() < 2 || value.back() != value.front()) return std::nullopt;
        value = value.substr(1, value.size() - 2);
    }
    tag.hasValue = true;
    tag.value = value;
    return tag;
}

std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requires the whole string to be used up, so "12abc" is refused rather than read as 12.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A size value applied on top of the current size: absolute ("40", "40px"),
// relative ("150%", "1.5em") or an offset ("+4", "-4").
std::optional<engine::TextStyle> ApplySize(engine::TextStyle style, std::string_view value) {
    auto strip = [&](std::string_view suffix) {
        // Something must remain before the suffix, so a bare "%" is not stripped and then fails as
        // a number.
        if (value.size() > suffix.size() && value.ends_with(suffix)) {
            value.remove_suffix(suffix.size());
            return true;
        }
        return false;
    };
    const bool offset = !value.empty() && (value.front() == '+' || value.front() == '-');
    const bool percent = strip("%");
    const bool em = !percent && strip("em");
    if (!percent && !em) strip("px");
    const auto number = ParseNumber(value);
    if (!number || (!offset && *number < 0)) return std::nullopt;
    if (percent || em) {
        // Scale and offset are both multiplied, so a relative size also applies to an absolute or
        // shifted one. From "40" (scale 0, offset 40), "150%" gives offset 60, and "+4" inside
        // that gives 64.
        const float factor = percent ? *number / 100 : *number;
        style.sizeScale *= factor;
        style.sizeOffset *= factor;
    } else if (offset) {
        style.sizeOffset += *number;
    } else {
        // Clearing the scale leaves the offset alone to set the size, whatever the enclosing tags
        // did.
        style.sizeScale = 0;
        style.sizeOffset = *number;
    }
    return style;
}

// The parse state: the open tags of each kind, each kind closed on its own.
class Parser {
public:
    explicit Parser(RichText& out) : out_(out) {}

    void Text(std::string_view s) {
        if (s.empty()) return;
        const engine::TextStyle style = Current();
        // A new run starts only when the style differs, so "a<b></b>c" gives one run. The runs
        // joined together equal plainText, as both grow here by the same piece.
        if (out_.runs.empty() || !(out_.runs.back().style == style)) out_.runs.push_back({std::string(), style});
        out_.runs.back().text += s;
        out_.plainText += s;
    }

    // Applies a tag; false when it is not one this markup knows (it is then text).
    bool Apply(const Tag& tag) {
        if (tag.name == "br") {
            if (tag.closing || tag.hasValue) return false;
            Text("\n");
            return true;
        }
        if (tag.name == "b") return Toggle(bold_, tag);
        if (tag.name == "i") return Toggle(italic_, tag);
        if (tag.name == "color") return Stack(colors_, tag, [](const std::string& v) { return engine::Color::Parse(v); });
        // Each entry is worked out from the current style and holds the full result, so nested
        // sizes build on each other and closing one restores the outer size by a plain pop.
        if (tag.name == "size") return Stack(sizes_, tag, [this](const std::string& v) { return ApplySize(Current(), v); });
        if (tag.name == "link") return Stack(links_, tag, [this](const std::string& v) { return NewLink(v); });
        return false;
    }

private:
    // Counts nesting: in "<b><b>x</b>y</b>" the y is still bold, because the depth only falls from
    // 2 to 1.
    bool Toggle(int& depth, const Tag& tag) {
        if (tag.hasValue || (tag.closing && depth == 0)) return false;
        depth += tag.closing ? -1 : 1;
        return true;
    }

    template <typename T, typename Make>
    bool Stack(std::vector<T>& stack, const Tag& tag, Make make) {
        if (tag.closing) {
            if (tag.hasValue || stack.empty()) return false;
            stack.pop_back();
            return true;
        }
        if (!tag.hasValue || tag.value.empty()) return false;
        // `make` may have side effects, as NewLink appends to the list, so it runs only once the
        // tag is known to have a value.
        const auto value = make(tag.value);
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    // Each opening tag gets its own entry, even for a repeated id: two links to "a" have indexes 0
    // and 1.
    std::optional<int> NewLink(const std::string& id) {
        out_.links.push_back(id);
        return static_cast<int>(out_.links.size() - 1);
    }

    engine::TextStyle Current() const {
        engine::TextStyle style = sizes_.empty() ? engine::TextStyle{} : sizes_.back();
        // A stacked size also carries the font, colour and link in force when its tag opened, so
        // these three are always set afresh from their own state.
        style.font = {bold_ > 0, italic_ > 0};
        style.color = colors_.empty() ? std::nullopt : std::optional(colors_.back());
        style.link = links_.empty() ? -1 : links_.back();
        return style;
    }

    RichText& out_;
    int bold_ = 0, italic_ = 0;
    std::vector<engine::Color> colors_;
    std::vector<engine::TextStyle> sizes_;  // only the size fields are used
    std::vector<int> links_;
};

}  // namespace

RichText RichText::Parse(std::string_view markup) {
    RichText result;
    Parser parser(result);
    std::size_t textStart = 0, i = 0;
    while (i < markup.size()) {
        // Without a closing bracket the "<" is ordinary text.
        const std::size_t close = markup[i] == '<' ? markup.find('>', i + 1) : std::string_view::npos;
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : markup.substr(i + 1, close - i - 1);
        std::optional<Tag> tag;
        // Another "<" inside means that the tag can only start later: in "a < b<i>" the first
        // bracket is text and "<i>" is still found.
        if (close != std::string_view::npos && inside.find('<') == std::string_view::npos) tag = SplitTag(inside);
        if (!tag) {
            ++i;
            continue;
        }
        parser.Text(markup.substr(textStart, i - textStart));
        if (parser.Apply(*tag)) {
            // Both move past the tag, so its characters reach neither the runs nor plainText.
            textStart = i = close + 1;
        } else {
            // The text before the tag is already written, so the pending stretch restarts at the
            // "<" itself, while the scan moves on by one to avoid trying it again.
            textStart = i;  // an unknown tag stays as text
            ++i;
        }
    }
    // Writes what follows the last applied tag, or the whole markup if there was none.
    parser.Text(markup.substr(textStart));
    return result;
}

}  // namespace text
