#pragma once
// The app's data files (catalogue, settings, manifest): read whole, written whole.
// A file that exists but cannot be read as its record is set aside, never
// overwritten, so no bytes are lost.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Result.h"

/// What reading a data file found.
enum class RecordFileStatus {
    /// The file was read and parsed.
    Read,
    /// There is no file.
    Missing,
    /// The file could not be read or parsed; its bytes are kept under CorruptPath.
    SetAside,
    /// The file could not be read or parsed, nor be moved aside; it is left as it is.
    Unreadable,
};

class RecordFile {
public:
    /// Takes a file's text; returns an error text, empty when the text was taken.
    using Parser = std::function<std::string(const std::string& text)>;

    /// Reads the file at path and hands its text to parse. A file that cannot be read
    /// or parsed is renamed to CorruptPath(path), with a warning naming what it is.
    static RecordFileStatus Read(const std::string& path, std::string_view what, const Parser& parse);
    /// Writes the whole text to path, replacing the file only once every byte is
    /// written (through a temporary file beside it); logs an error and returns false
    /// when it cannot.
    static bool Write(const std::string& path, const std::string& text, std::string_view what);
    /// The whole text of a file, or why it cannot be read.
    static engine::Result<std::string> ReadText(const std::string& path);
    /// Where an unreadable file's bytes are kept: path + ".corrupt".
    static std::string CorruptPath(const std::string& path) { return path + ".corrupt"; }
};
