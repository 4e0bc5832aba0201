// Dataset pairs: building, rating, loading, and every kind of broken file.
#include "TrackingFixture.h"

#include "platform/tracking/DataSet.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/PageGenerator.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>

namespace tracking::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Changes the first match only. The assertion catches a text that is no longer in the file, where
// the damage would otherwise silently not happen; it ends this helper, not the calling test.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(p, text.replace(at, from.size(), to));
}

// Replaces one entry of the database archive by what `edit` makes of its bytes.
void EditEntry(const fs::path& dat, const char* entry, const std::function<void(std::vector<char>&)>& edit) {
    int error = 0;
    zip_t* zip = zip_open(dat.c_str(), 0, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat(zip, entry, 0, &st), 0);
    // Sized from the archive's directory, so one read must return the whole unpacked entry.
    std::vector<char> bytes(st.size);
    zip_file_t* f = zip_fopen(zip, entry, 0);
    ASSERT_EQ(zip_fread(f, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    zip_fclose(f);
    edit(bytes);
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only when the
    // archive is closed. `bytes` must therefore live, and keep its size, until zip_close returns.
    zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(zip, entry, src, ZIP_FL_OVERWRITE), 0);
    // The archive is rewritten here, so a failure to store the changed entry shows up at this
    // call.
    ASSERT_EQ(zip_close(zip), 0);
}

void SetDatabaseVersion(const fs::path& dat, std::uint32_t version) {
    // The version is a 32-bit number at byte 8 of the header entry; the bytes around it stay
    // valid, so only the version can be refused.
    EditEntry(dat, "header", [&](std::vector<char>& b) { std::memcpy(b.data() + 8, &version, sizeof version); });
}

// Keeps the length and changes the content. The fixed seed gives the same bytes on every run.
void Scramble(std::vector<char>& bytes) {
    std::mt19937 rng(11);
    for (char& c : bytes) c = static_cast<char>(rng());
}

TEST(DataSetTest, BuiltPairLoadsWithNamesSizesAndPictures) {
    DataSet ds;
    ASSERT_TRUE(DataSet::Exists(SharedDataSet(), StorageType::Absolute));
    ASSERT_TRUE(ds.Load(SharedDataSet(), StorageType::Absolute)) << ds.LastError();
    auto targets = ds.Targets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1].name, "page1");  // written in lower case, kept so
    EXPECT_FLOAT_EQ(targets[0].width, kPageWidth);
    // The height follows from the picture's shape: 400 / 283 is about 1.413 times the printed
    // width.
    EXPECT_NEAR(targets[0].height, kPageWidth * 400 / 283, 1e-4);
    EXPECT_TRUE(ds.Contains("page1"));
    EXPECT_FALSE(ds.Contains("PAGE1"));
    auto picture = ds.ReferenceImage("PAGE2");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->channels, 1);
    // The longer side of the reference picture is 240 pixels, whatever the shape of the page.
    EXPECT_EQ(std::max(picture->width, picture->height), 240);
    EXPECT_FALSE(ds.Load(SharedDataSet(), StorageType::Absolute)) << "a dataset loads once";
}

TEST(DataSetTest, PagePicturesAreKeptInColourWhenAskedElseTheReferencePictureStandsIn) {
    // An unloaded dataset answers with an empty result and not with an error.
    EXPECT_EQ(DataSet().PagePicture("PAGE2"), std::nullopt) << "nothing before loading";
    DataSet plain;
    ASSERT_TRUE(plain.Load(SharedDataSet(), StorageType::Absolute));
    const auto reference = plain.PagePicture("PAGE2");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->channels, 1) << "a dataset without page pictures shows its reference picture";

    TempFolder folder;
    const Image page = PageGenerator::Page(5, 900, 1200);
    ASSERT_EQ(page.channels, 3);
    DataSetBuilder builder;
    // Colour page pictures must be asked for; the dataset loaded above was built without them.
    builder.SetPagePictures(true);
    ASSERT_TRUE(builder.Add("Coloured", page, kPageWidth));
    BuildReport report;
    const std::string xml = (folder.path() / "Pictures.xml").string();
    ASSERT_TRUE(builder.Build(xml, report)) << builder.LastError();
    DataSet withPictures;
    ASSERT_TRUE(withPictures.Load(xml, StorageType::Absolute)) << withPictures.LastError();
    const auto picture = withPictures.PagePicture("Coloured");
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->channels, 3);
    // The longer side takes the full size and the shorter one keeps the shape, here 900 / 1200,
    // three quarters of it.
    EXPECT_EQ(picture->width, DataSetBuilder::kPagePictureSize * 900 / 1200);
    EXPECT_EQ(picture->height, DataSetBuilder::kPagePictureSize);
    // The middle pixel keeps its colour (a JPEG's tolerance), in RGB order.
    const auto pixel = [](const Image& image, int x, int y, int c) {
        // Pixels are stored row by row with three bytes each, so channel c of (x, y) is at (y *
        // width + x) * 3 + c.
        return int(image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3 + c]);
    };
    // The two pictures differ in size, so the same relative place is compared: the middle, which
    // is (450, 600) in the original.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pixel(*picture, picture->width / 2, picture->height / 2, c), pixel(page, 450, 600, c), 40) << c;
    EXPECT_EQ(withPictures.PagePicture("Missing"), std::nullopt);
}

TEST(DataSetTest, PackagedPathsResolveInsideTheResourcesFolder) {
    TempFolder resources;
    fs::create_directories(resources.path() / "Vuforia");
    fs::path xml = SharedDataSet();
    fs::copy_file(xml, resources.path() / "Vuforia/Tutorial.xml");
    fs::copy_file(fs::path(xml).replace_extension(".dat"), resources.path() / "Vuforia/Tutorial.dat");
    // The root is shared by the whole process, so it is put back at the end for the tests that
    // follow. The checks in between are non-fatal, which lets the test reach that line.
    std::string previous = DataSet::PackagedRoot();
    DataSet::SetPackagedRoot(resources.path().string());
    EXPECT_TRUE(DataSet::Exists("Vuforia/Tutorial.xml", StorageType::Packaged));
    EXPECT_FALSE(DataSet::Exists("Vuforia/Tutorial.xml", StorageType::Absolute));
    // Refused although it leads back to an existing file inside the folder: any ".." counts as
    // leaving. An absolute path to the same file is refused as well.
    EXPECT_FALSE(DataSet::Exists("Vuforia/../Vuforia/Tutorial.xml", StorageType::Packaged));
    EXPECT_FALSE(DataSet::Exists((resources.path() / "Vuforia/Tutorial.xml").string(), StorageType::Packaged));
    DataSet ds;
    EXPECT_TRUE(ds.Load("Vuforia/Tutorial.xml", StorageType::Packaged)) << ds.LastError();
    DataSet escaping;
    EXPECT_FALSE(escaping.Load("../x/Tutorial.xml", StorageType::Packaged));
    EXPECT_NE(escaping.LastError().find("inside the resources folder"), std::string::npos);
    DataSet::SetPackagedRoot(previous);
}

// One way to damage a good pair, with a part of the error that Load must then report. `exists` is
// what Exists should say afterwards: it looks only for the two files, so a damaged pair still
// exists.
struct BrokenCase {
    const char* what;
    std::function<void(const fs::path& xml, const fs::path& dat)> damage;
    const char* errorFragment;
    bool exists;
};

TEST(DataSetTest, BrokenFilesAreClearErrors) {
    const BrokenCase cases[] = {
        {"missing xml", [](auto& xml, auto&) { fs::remove(xml); }, "does not exist", false},
        {"missing dat", [](auto&, auto& dat) { fs::remove(dat); }, "does not exist", false},
        {"truncated dat", [](auto&, auto& dat) { fs::resize_file(dat, fs::file_size(dat) / 2); },
         "not a readable dataset database", true},
        {"empty dat", [](auto&, auto& dat) { fs::resize_file(dat, 0); }, "not a readable dataset database", true},
        {"garbage dat",
         [](auto&, auto& dat) {
             // A fixed seed makes the same 4096 bytes on every run, so a failure can be repeated.
             std::mt19937 rng(7);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(rng());
             Write(dat, bytes);
         },
         "not a readable dataset database", true},
        {"newer dat", [](auto&, auto& dat) { SetDatabaseVersion(dat, 99); }, "newer than this build reads", true},
        {"target entry cut short",
         [](auto&, auto& dat) { EditEntry(dat, "targets/1", [](auto& b) { b.resize(b.size() / 2); }); },
         "count too large", true},
        {"target entry with trailing bytes",
         [](auto&, auto& dat) { EditEntry(dat, "targets/1", [](auto& b) { b.push_back('x'); }); }, "trailing data",
         true},
        {"scrambled vocabulary", [](auto&, auto& dat) { EditEntry(dat, "vocabulary", Scramble); }, "cannot be loaded",
         true},
        {"missing entry",
         [](auto&, auto& dat) {
             // Deletes one entry and leaves the archive itself valid, so the error has to come
             // from looking up the target and not from opening the file.
             int error = 0;
             zip_t* zip = zip_open(dat.c_str(), 0, &error);
             zip_delete(zip, zip_name_locate(zip, "targets/2", 0));
             zip_close(zip);
         },
         "entry targets/2 is missing", true},
        {"garbage xml", [](auto& xml, auto&) { Write(xml, "\x01\x02 not xml <<<"); }, "not a valid dataset description",
         true},
        {"xml of another kind", [](auto& xml, auto&) { Write(xml, "<config><target name=\"a\"/></config>"); },
         "no <dataset> element", true},
        {"newer xml", [](auto& xml, auto&) { Replace(xml, "format=\"1\"", "format=\"2\""); }, "has format 2", true},
        {"xml lists another target",
         [](auto& xml, auto&) {
             // The added target is well formed, so the only thing wrong is the count: four in the
             // description against three in the database.
             Replace(xml, "</dataset>", "<target name=\"Extra\" width=\"0.2\" height=\"0.3\" /></dataset>");
         },
         "the description lists 4", true},
        {"xml renames a target", [](auto& xml, auto&) { Replace(xml, "\"page1\"", "\"Page1\""); },
         "where 'Page1' was expected", true},
        {"xml without size", [](auto& xml, auto&) { Replace(xml, "width=\"0.2\"", "width=\"-1\""); },
         "positive printed size", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy, as the shared pair is used by other tests.
        TempFolder folder;
        fs::path xml = folder.path() / "Book.xml", dat = folder.path() / "Book.dat";
        fs::copy_file(SharedDataSet(), xml);
        fs::copy_file(fs::path(SharedDataSet()).replace_extension(".dat"), dat);
        c.damage(xml, dat);
        EXPECT_EQ(DataSet::Exists(xml.string(), StorageType::Absolute), c.exists);
        DataSet ds;
        EXPECT_FALSE(ds.Load(xml.string(), StorageType::Absolute));
        // A failed load must leave the dataset empty, even when the fault is found after some
        // targets were read.
        EXPECT_FALSE(ds.IsLoaded());
        EXPECT_NE(ds.LastError().find(c.errorFragment), std::string::npos) << ds.LastError();
        EXPECT_TRUE(ds.Targets().empty());
    }
}

TEST(DataSetTest, BuilderRatesPagesAndWarnsAboutPoorOnes) {
    struct Case {
        PageStyle style;
        int minRating, maxRating;
        const char* warning;  // nullptr: none expected
    };
    const Case cases[] = {
        {PageStyle::Textbook, 2, 5, nullptr},
        {PageStyle::Sparse, 0, 1, "too little texture"},
        {PageStyle::Repeated, 0, 2, "repeated patterns"},
    };
    for (const auto& c : cases) {
        // The same page number and size for every style, so that only the style can change the
        // rating.
        ImageQuality q = DataSetBuilder::Rate("p", PageGenerator::Page(3, 283, 400, c.style));
        SCOPED_TRACE(static_cast<int>(c.style));
        EXPECT_GE(q.rating, c.minRating);
        EXPECT_LE(q.rating, c.maxRating);
        if (!c.warning) {
            // Calling front() is fine with an empty list, because the streamed message is
            // evaluated only when the expectation fails.
            EXPECT_TRUE(q.warnings.empty()) << q.warnings.front();
            continue;
        }
        bool found = false;
        // Other warnings may stand beside the expected one, so the whole list is searched.
        for (const auto& w : q.warnings) found |= w.find(c.warning) != std::string::npos;
        EXPECT_TRUE(found) << c.warning;
    }
}

TEST(DataSetTest, BuilderRefusesBadInputAndLeavesNoHalfWrittenPair) {
    DataSetBuilder builder;
    Image page = TestPage(1);
    EXPECT_FALSE(builder.Add("", page, 0.2f));
    EXPECT_FALSE(builder.Add("A", Image{}, 0.2f));
    EXPECT_FALSE(builder.Add("A", page, 0.0f));
    // Not a number compares false with everything, so a plain check for "zero or less" would let
    // it through.
    EXPECT_FALSE(builder.Add("A", page, std::numeric_limits<float>::quiet_NaN()));
    // The refused attempts must not have reserved the name "A", or this valid page would count as
    // given twice.
    EXPECT_TRUE(builder.Add("A", page, 0.2f));
    EXPECT_FALSE(builder.Add("A", page, 0.2f));
    EXPECT_NE(builder.LastError().find("given twice"), std::string::npos);

    TempFolder folder;
    BuildReport report;
    DataSetBuilder empty;
    // A builder without pages has nothing to write and must fail.
    EXPECT_FALSE(empty.Build((folder.path() / "x.xml").string(), report));
    fs::path blocked = folder.path() / "blocked";
    fs::create_directories(blocked / "Book.dat.part");  // a directory where the temporary file would go
    // This builder holds one valid page, so the blocked temporary file is what makes it fail.
    // Neither file of the pair may appear then, as one without the other could not be loaded.
    EXPECT_FALSE(builder.Build((blocked / "Book.xml").string(), report));
    EXPECT_FALSE(fs::exists(blocked / "Book.xml"));
    EXPECT_FALSE(fs::exists(blocked / "Book.dat"));
}

}  // namespace
}  // namespace tracking::testing
