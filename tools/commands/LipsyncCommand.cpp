/*
 * Turns a speech recording, with or without its words, into a document of timed mouth shapes. The
 * words are read first, then the sound's path is worked out relative to the document, and only
 * then is the sound loaded and analysed. The resulting keys go into the document, which is written
 * under a temporary name and renamed into place. Failures found on the way print one message and
 * end the command with exit code 1, while words that do not fit the sound only cause a notice.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "commands/Commands.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/lipsync/LipSyncDocument.h"
#include "platform/lipsync/MouthShapeTrack.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

struct LipsyncArguments {
    std::string audio;
    std::string text;
    std::string out;
};

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "lipsync: " << message << "\n";
    throw CLI::RuntimeError(1);
}

// The words spoken: the argument itself, or the contents of the file named after an '@'.
std::string SpokenText(const std::string& argument) {
    // "@words.txt" reads the file words.txt, and any other argument, the empty one included, is
    // itself the text.
    if (!argument.starts_with("@")) return argument;
    std::ifstream in(argument.substr(1), std::ios::binary);
    if (!in) Fail("cannot read the text file " + argument.substr(1));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sound's path as the document names it: relative to the document's folder, inside it.
std::string AudioPathFrom(const fs::path& audio, const fs::path& out) {
    // Both paths are made absolute with links resolved, or the relative path between them could be
    // wrong. The weak form is needed because the document may not exist yet. For example, sound
    // /c/audio/a.wav and document /c/a.json give "audio/a.wav".
    const fs::path relative = fs::weakly_canonical(fs::absolute(audio))
                                  .lexically_relative(fs::weakly_canonical(fs::absolute(out)).parent_path());
    if (!lipsync::LipSyncDocument::IsConfinedPath(relative.generic_string()))
        Fail("the document " + out.string() + " must be in the folder of " + audio.string() +
             " or a folder above it, so that it can name its sound");
    return relative.generic_string();
}

// Writes the whole text under a temporary name first, so a failure leaves no half-written document.
void WriteWhole(const fs::path& out, const std::string& text) {
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system and can replace an older document in one step.
    const fs::path temporary = out.string() + ".partial";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing pushes the buffered text out, so a failed open or a full disk is noticed here,
        // before an existing document is replaced.
        if (!file.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            Fail("cannot write " + out.string());
        }
    }
    std::error_code error;
    // The stream's scope has ended by now, so the file is closed before it is renamed.
    fs::rename(temporary, out, error);
    if (error) {
        fs::remove(temporary, error);
        Fail("cannot write " + out.string());
    }
}

void RunLipsync(const LipsyncArguments& arguments) {
    const std::string text = SpokenText(arguments.text);
    lipsync::LipSyncDocument document;
    // This check comes before the loading and analysis, so a badly placed document is refused
    // without that work.
    document.audio = AudioPathFrom(arguments.audio, arguments.out);
    auto audio = engine::AudioClip::Load(arguments.audio);
    if (!audio) Fail(audio.error());
    const lipsync::MouthShapeTrack track = lipsync::MouthShapeTrack::Make(*audio.value(), text);
    // Only words that were given and could not be used are reported; an empty text asks for the
    // sound alone.
    if (!text.empty() && !track.pacedByText)
        std::cerr << "lipsync: the text could not be fitted to the sound; the shapes follow the sound alone\n";
    document.shapes = track.keys;
    WriteWhole(arguments.out, document.Write());
    std::cout << "wrote " << arguments.out << ": " << track.keys.size() << " mouth shapes over "
              << audio.value()->length() << " s" << (track.pacedByText ? ", paced by the text" : "") << "\n";
}

}  // namespace

void AddLipsyncCommand(CLI::App& app) {
    // The callback holds a copy of this pointer, which keeps the option targets alive until the
    // command line is parsed and the command runs.
    auto arguments = std::make_shared<LipsyncArguments>();
    auto* cmd = app.add_subcommand("lipsync", "Make a lip-sync clip's mouth-shape track from its sound");
    cmd->add_option("AUDIO", arguments->audio, "The speech recording (WAV, OGG or FLAC)")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_option("TEXT", arguments->text,
                    "The words spoken, \"\" when not given, or @FILE to read them from a text file")
        ->required();
    cmd->add_option("OUT", arguments->out,
                    "The lip-sync document to write, in AUDIO's folder or above it (NAME.lipsync.json)")
        ->required();
    cmd->footer(
        "Prints \"wrote OUT: N mouth shapes over S s\" and, when the text set the shapes, \", paced by the "
        "text\". A text that cannot be fitted to the sound is reported and the sound alone is used.");
    cmd->callback([arguments] { RunLipsync(*arguments); });
}

}  // namespace tools
