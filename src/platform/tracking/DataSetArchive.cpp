/*
 * Saves a dataset as an XML description with a zip database beside it, and loads such a pair back.
 * Loading parses the XML first, because its target names and their order say which database
 * entries to expect; the header, the vocabulary and the target entries follow, and the search
 * index is built last. Saving writes both files under temporary names and then renames them. The
 * target index ties the two files together: it is the position in the XML and the number in the
 * entry names. Errors found while decoding entries travel as ByteStreamError until ParseDatabase
 * turns them into text.
 */
#include "platform/tracking/DataSetArchive.h"

#include <pugixml.hpp>
#include <zip.h>

#include "platform/tracking/DatabaseFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

namespace tracking {
namespace {

namespace fs = std::filesystem;

// There is no terminating zero, so sizeof gives exactly the eight bytes that are written and
// compared.
constexpr char kMagic[8] = {'P', 'L', 'U', 'M', 'E', 'D', 'A', 'T'};
constexpr float kPointScale = 32.0f;  // positions are stored in 1/32 pixel

std::string TargetEntry(std::size_t i) { return "targets/" + std::to_string(i); }
std::string ImageEntryName(std::size_t i) { return "images/" + std::to_string(i) + ".jpg"; }
std::string PictureEntryName(std::size_t i) { return "pictures/" + std::to_string(i) + ".jpg"; }

void ParseHeader(ByteReader& in, std::uint32_t& targetCount) {
    if (std::memcmp(in.Take(sizeof kMagic), kMagic, sizeof kMagic) != 0) throw ByteStreamError("not a dataset database");
    auto version = in.Get<std::uint32_t>();
    // The version is tested before the rest of the header is read, since a newer format may lay it
    // out differently.
    if (version > DataSetArchive::kFormatVersion)
        throw ByteStreamError("written in format " + std::to_string(version) + ", newer than this build reads (" +
                              std::to_string(DataSetArchive::kFormatVersion) + ")");
    if (version == 0) throw ByteStreamError("format version 0 is not valid");
    targetCount = in.Get<std::uint32_t>();
}

void WriteTarget(ByteWriter& out, const TargetModel& t) {
    out.PutString(t.name);
    out.Put(static_cast<std::uint32_t>(t.imageWidth));
    out.Put(static_cast<std::uint32_t>(t.imageHeight));
    out.Put(static_cast<std::uint32_t>(t.points.size()));
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        // Rounding to the 1/32 grid moves a coordinate by at most 1/64 pixel: 100.3 becomes 3210
        // and reads back as 100.3125.
        out.Put(static_cast<std::uint16_t>(std::lround(t.points[i].x * kPointScale)));
        out.Put(static_cast<std::uint16_t>(std::lround(t.points[i].y * kPointScale)));
        out.Put(static_cast<std::uint16_t>(t.words[i]));
    }
    out.PutBytes(t.descriptors.data, t.points.size() * 32);
}

// Fills in a target whose name ParseDescription has already set. The read order has to mirror
// WriteTarget: name, picture size, count, then position and word feature by feature, then the
// descriptors as one block.
void ParseTarget(ByteReader& in, TargetModel& t, std::uint32_t wordCount) {
    std::string name = in.GetString();
    if (name != t.name) throw ByteStreamError("holds target '" + name + "' where '" + t.name + "' was expected");
    t.imageWidth = static_cast<int>(in.Get<std::uint32_t>());
    t.imageHeight = static_cast<int>(in.Get<std::uint32_t>());
    // A stored size beyond the int range turns negative in the cast above, so the first two tests
    // refuse it as well.
    if (t.imageWidth <= 0 || t.imageHeight <= 0 || t.imageWidth > 4096 || t.imageHeight > 4096)
        throw ByteStreamError("target '" + name + "' has an impossible picture size");
    // One feature takes 38 bytes: three 16-bit values (x, y, word) and a 32-byte descriptor.
    std::uint32_t n = in.GetCount(6 + 32);
    t.points.resize(n);
    t.words.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        t.points[i].x = in.Get<std::uint16_t>() / kPointScale;
        t.points[i].y = in.Get<std::uint16_t>() / kPointScale;
        t.words[i] = in.Get<std::uint16_t>();
        // BuildIndex uses the word as an index into the postings without a check of its own, so
        // the bound has to be enforced here.
        if (t.words[i] >= wordCount) throw ByteStreamError("target '" + name + "' names an unknown word");
    }
    t.descriptors = cv::Mat(static_cast<int>(n), 32, CV_8U);
    if (n > 0) std::memcpy(t.descriptors.data, in.Take(n * 32), n * 32);
    if (!in.AtEnd()) throw ByteStreamError("target '" + name + "' has trailing data");
}

bool ParseDescription(const std::string& xmlPath, DataSetContent& content, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(xmlPath.c_str());
    if (!parsed) {
        error = xmlPath + " is not a valid dataset description (" + parsed.description() + ")";
        return false;
    }
    pugi::xml_node root = doc.child("dataset");
    if (!root) {
        error = xmlPath + " is not a dataset description (no <dataset> element)";
        return false;
    }
    // A missing or non-numeric attribute reads as 0 and is refused together with a literal 0.
    unsigned format = root.attribute("format").as_uint(0);
    if (format == 0 || format > DataSetArchive::kFormatVersion) {
        error = xmlPath + " has format " + std::string(root.attribute("format").as_string("(none)")) +
                "; this build reads formats 1 to " + std::to_string(DataSetArchive::kFormatVersion);
        return false;
    }
    std::set<std::string> names;
    for (pugi::xml_node node : root.children("target")) {
        TargetModel t;
        t.name = node.attribute("name").as_string();
        t.width = node.attribute("width").as_float(0);
        t.height = node.attribute("height").as_float(0);
        // The form !(x > 0) also refuses NaN, which x <= 0 would let through; isfinite is there
        // for infinity.
        if (t.name.empty() || !(t.width > 0) || !(t.height > 0) || !std::isfinite(t.width) ||
            !std::isfinite(t.height)) {
            error = xmlPath + " has a target without a name or a positive printed size";
            return false;
        }
        if (!names.insert(t.name).second) {
            error = xmlPath + " names target '" + t.name + "' twice";
            return false;
        }
        content.targets.push_back(std::move(t));
    }
    return true;
}

// Needs the targets from ParseDescription, because their number and names are compared with the
// database. The open file is stored in content only after everything has parsed; on failure the
// vocabulary and some targets may already be filled, so the caller has to drop content.
bool ParseDatabase(const std::string& datPath, DataSetContent& content, std::string& error) {
    auto database = DatabaseFile::Open(datPath, error);
    if (!database) return false;
    std::vector<std::uint8_t> bytes;
    try {
        // A failed read is thrown as well, so that the catch block puts the file path in front of
        // it as it does for parse errors.
        if (!database->Read("header", bytes, error)) throw ByteStreamError(error);
        ByteReader header(bytes.data(), bytes.size());
        std::uint32_t count = 0;
        ParseHeader(header, count);
        if (count != content.targets.size())
            throw ByteStreamError("holds " + std::to_string(count) + " targets, the description lists " +
                                  std::to_string(content.targets.size()));
        // The vocabulary is read before the targets because its word count limits the words
        // ParseTarget accepts.
        if (!database->Read("vocabulary", bytes, error)) throw ByteStreamError(error);
        ByteReader vocabulary(bytes.data(), bytes.size());
        content.vocabulary = Vocabulary::Read(vocabulary);
        for (std::size_t i = 0; i < content.targets.size(); ++i) {
            if (!database->Read(TargetEntry(i), bytes, error)) throw ByteStreamError(error);
            ByteReader in(bytes.data(), bytes.size());
            ParseTarget(in, content.targets[i], content.vocabulary.WordCount());
        }
    } catch (const ByteStreamError& e) {
        error = datPath + " cannot be loaded: " + e.what();
        return false;
    }
    content.database = std::move(database);
    return true;
}

// The last argument of zip_source_buffer is 0, so libzip neither copies nor frees the bytes: data
// must stay alive and unchanged until the archive is closed or discarded.
bool AddEntry(zip_t* zip, const std::string& name, const std::vector<std::uint8_t>& data, bool compress) {
    zip_source_t* src = zip_source_buffer(zip, data.data(), data.size(), 0);
    if (!src) return false;
    zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds; after a failure it still has
        // to be freed here.
        zip_source_free(src);
        return false;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    return true;
}

bool WriteDatabase(const std::string& path, const DataSetContent& content,
                   const std::vector<std::vector<std::uint8_t>>& images,
                   const std::vector<std::vector<std::uint8_t>>& pictures, std::string& error) {
    // Keeps the encoded parts alive until zip_close. Slot 0 is the header, slot 1 the vocabulary
    // and slot 2 + i target i, so target 3 sits in slot 5.
    std::vector<std::vector<std::uint8_t>> buffers;
    buffers.reserve(2 + content.targets.size());
    ByteWriter header;
    header.PutBytes(kMagic, sizeof kMagic);
    header.Put(DataSetArchive::kFormatVersion);
    header.Put(static_cast<std::uint32_t>(content.targets.size()));
    buffers.push_back(std::move(header.bytes));
    ByteWriter vocabulary;
    content.vocabulary.Write(vocabulary);
    buffers.push_back(std::move(vocabulary.bytes));
    for (const TargetModel& t : content.targets) {
        ByteWriter w;
        WriteTarget(w, t);
        buffers.push_back(std::move(w.bytes));
    }
    int code = 0;
    // ZIP_TRUNCATE ignores the contents of a leftover file with this name, so none of its entries
    // are carried over.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        error = "cannot create " + path;
        return false;
    }
    bool ok = AddEntry(zip, "header", buffers[0], false) && AddEntry(zip, "vocabulary", buffers[1], true);
    // JPEG data is already compressed, so the pictures are stored without deflating them. When
    // there are no page pictures, the index test is true at once and that entry is left out.
    for (std::size_t i = 0; ok && i < content.targets.size(); ++i)
        ok = AddEntry(zip, TargetEntry(i), buffers[2 + i], true) && AddEntry(zip, ImageEntryName(i), images[i], false) &&
             (i >= pictures.size() || AddEntry(zip, PictureEntryName(i), pictures[i], false));
    if (!ok) {
        // The message belongs to the archive handle, so it is copied before zip_discard frees it.
        error = "cannot write " + path + ": " + zip_strerror(zip);
        zip_discard(zip);
        return false;
    }
    // libzip writes the data only at this point, so a full disk shows up here. A failed zip_close
    // leaves the handle open, which is why it is discarded afterwards.
    if (zip_close(zip) != 0) {
        error = "cannot write " + path + ": " + zip_strerror(zip);
        zip_discard(zip);
        return false;
    }
    return true;
}

// "0.2" rather than "0.200000003": the shortest text that reads back as the same float.
std::string ShortestText(float value) {
    char buffer[32];
    // to_chars adds no terminating zero, so the returned pointer marks where the text ends. It
    // also ignores the locale, which keeps the decimal separator a dot.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

bool WriteDescription(const std::string& path, const DataSetContent& content, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("dataset");
    root.append_attribute("format") = DataSetArchive::kFormatVersion;
    // The elements must keep the order of content.targets, since a reader numbers the database
    // entries by it.
    for (const TargetModel& t : content.targets) {
        pugi::xml_node node = root.append_child("target");
        node.append_attribute("name") = t.name.c_str();
        node.append_attribute("width") = ShortestText(t.width).c_str();
        node.append_attribute("height") = ShortestText(t.height).c_str();
    }
    if (!doc.save_file(path.c_str(), "  ")) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// Only the last extension is replaced: "a/book.xml" gives "a/book.dat", and a name without an
// extension gets ".dat" appended.
std::string DataSetArchive::DatabasePath(const std::string& xmlPath) {
    return fs::path(xmlPath).replace_extension(".dat").string();
}

bool DataSetArchive::Write(const std::string& xmlPath, const DataSetContent& content,
                           const std::vector<std::vector<std::uint8_t>>& jpegImages, std::string& error,
                           const std::vector<std::vector<std::uint8_t>>& pagePictures) {
    if (jpegImages.size() != content.targets.size() ||
        (!pagePictures.empty() && pagePictures.size() != content.targets.size())) {
        error = "one reference picture (and one page picture, when any) per target is needed";
        return false;
    }
    std::string datPath = DatabasePath(xmlPath);
    // The temporary files lie in the same folder as the final ones, so a rename does not have to
    // cross file systems.
    std::string xmlTemp = xmlPath + ".part", datTemp = datPath + ".part";
    bool ok = WriteDatabase(datTemp, content, jpegImages, pagePictures, error) &&
              WriteDescription(xmlTemp, content, error);
    std::error_code ec;
    if (ok) fs::rename(datTemp, datPath, ec);
    if (ok && !ec) fs::rename(xmlTemp, xmlPath, ec);
    // The message has to be taken before the removals below, because they reuse ec.
    if (ok && ec) error = "cannot move the dataset into place: " + ec.message();
    // After successful renames these names no longer exist and nothing is removed; after a failure
    // this clears what was left behind.
    fs::remove(xmlTemp, ec);
    fs::remove(datTemp, ec);
    return ok && error.empty();
}

std::shared_ptr<DataSetContent> DataSetArchive::Read(const std::string& xmlPath, std::string& error) {
    auto content = std::make_shared<DataSetContent>();
    if (!fs::is_regular_file(xmlPath)) {
        error = xmlPath + " does not exist";
        return nullptr;
    }
    std::string datPath = DatabasePath(xmlPath);
    if (!fs::is_regular_file(datPath)) {
        error = datPath + " does not exist";
        return nullptr;
    }
    if (!ParseDescription(xmlPath, *content, error) || !ParseDatabase(datPath, *content, error)) return nullptr;
    // Postings and idf are not stored in the file, so they are computed from the words just read.
    content->BuildIndex();
    return content;
}

std::string DataSetArchive::ImageEntry(std::size_t index) { return ImageEntryName(index); }

std::string DataSetArchive::PagePictureEntry(std::size_t index) { return PictureEntryName(index); }

}  // namespace tracking
