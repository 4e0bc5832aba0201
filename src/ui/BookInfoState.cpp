/*
 * Turns a book state into its enumerator's name, letter for letter, so UdpateNeeded keeps its
 * spelling.
 */
#include "ui/BookInfoState.h"

std::string_view BookInfoStateName(BookInfoState state) {
    switch (state) {
        case BookInfoState::NotDownloaded: return "NotDownloaded";
        case BookInfoState::Downloading: return "Downloading";
        case BookInfoState::UdpateNeeded: return "UdpateNeeded";
        case BookInfoState::Downloaded: return "Downloaded";
        case BookInfoState::Samples: return "Samples";
        case BookInfoState::AlreadyDownloaded: return "AlreadyDownloaded";
        case BookInfoState::Unavailable: return "Unavailable";
        case BookInfoState::Deleting: return "Deleting";
        case BookInfoState::None: return "None";
    }
    // Reached only by a number cast to the enum without a matching member, such as 9.
    return "";
}
