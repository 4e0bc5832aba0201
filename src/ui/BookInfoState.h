#pragma once
// The states of the book view: what a book needs and which action it offers.
#include <cstdint>
#include <string_view>

enum class BookInfoState : std::int32_t {
    NotDownloaded = 0,
    Downloading = 1,
    UdpateNeeded = 2,
    Downloaded = 3,
    Samples = 4,
    AlreadyDownloaded = 5,
    Unavailable = 6,
    Deleting = 7,
    None = 8,
};

/// The member's name ("NotDownloaded", ...), "" for a value that is none of them.
std::string_view BookInfoStateName(BookInfoState state);
