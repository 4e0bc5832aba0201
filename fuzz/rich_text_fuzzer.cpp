// Rich-text markup from content on arbitrary bytes: parsed, laid out in a box
// (auto-sized, spaced, aligned, line-limited and clipped by the first bytes) and
// searched for links.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/text/RichTextBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size < 3) return 0;
    static text::RichTextBlock block;
    engine::TextLayoutSettings settings;
    settings.fontSize = 4.0f + data[0] % 64;
    settings.enableAutoSizing = data[1] & 1;
    settings.wordWrap = data[1] & 2;
    settings.characterSpacing = static_cast<float>(static_cast<std::int8_t>(data[2]));
    settings.alignment = static_cast<engine::TextAlignment>(data[1] / 4 % 9);
    settings.boxSize = {40.0f + data[0] * 2, 20.0f + data[2]};
    settings.maxLines = data[2] % 4;
    settings.clip = data[2] & 4;
    settings.keepEndInView = data[2] & 8;
    block.SetSettings(settings);
    block.SetText(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    block.Layout();
    block.FindLinkAt({settings.boxSize.x / 2, -settings.boxSize.y / 2});
    return 0;
}
