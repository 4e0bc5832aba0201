// Cover photos of the shelf's book buttons through the one cover queue.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "support/ContentCheckFixture.h"
#include "ui/BookButtonInfo.h"

namespace {

/// A small PNG of one colour.
std::string Png(engine::Color colour, int size = 4) {
    const auto bytes = engine::Texture2D(size, size, colour).EncodeToPNG();
    return std::string(bytes.begin(), bytes.end());
}

class CoverPhotoTest : public ContentCheckFixture {
protected:
    // The server has to run before the document text is built, because its address is pasted into
    // GoogleCloudURL.
    CoverPhotoTest() {
        Serve();
        const std::string document = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager",
            "fields": {"currentUpdateJsonFileName": "PagelumeUpdate.json", "GoogleCloudURL": ")" +
                                     server->Url() + R"("}}]}]})";
        engine::DocumentLoadOptions options;
        options.documentName = "game manager";
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // cannot do with a value.
        EXPECT_TRUE(engine::LoadDocumentText(document, options).ok());
        prefab = engine::Resources::Load<engine::Template>("menus/BookButton");
    }
    /// A book button from the app's template, its cover asked for.
    BookButtonInfo* Button(const std::string& bookID) {
        auto* button = engine::Instantiate(*prefab)->GetComponent<BookButtonInfo>();
        // Set before SetBookInfo, which asks for the cover, so the notification cannot come first.
        // The id is captured by value because the callback outlives this call.
        button->onCoverPhotoLoaded = [this, bookID] { loaded.push_back(bookID); };
        button->SetBookInfo(PublicationInfo{"Book " + bookID, "Science", bookID, ""});
        return button;
    }
    std::filesystem::path LocalCover(const std::string& bookID) const {
        return test.dataPath() / "coverphotos" / (bookID + ".png");
    }
    // Reduces a button to one word for comparing. "photo" needs a sprite named after the button's
    // own book, so a missing sprite or one with another name counts as "loading".
    static std::string Cover(const BookButtonInfo& button) {
        if (button.hasNoImageCover()) return "no-image";
        return button.coverPhotoSprite() && button.coverPhotoSprite()->name == button.bookID ? "photo" : "loading";
    }

    std::shared_ptr<engine::Template> prefab;
    std::vector<std::string> loaded;
};

TEST_F(CoverPhotoTest, CoversComeFromTheDeviceOrTheServerOrAreTheNoImagePicture) {
    struct Case {
        std::string bookID;
        bool onDevice, onServer;
        std::string cover;
        std::size_t requests;
        bool written;
    };
    const std::vector<Case> cases = {
        {"LOCAL", true, true, "photo", 0, true},      // read from the device, not rewritten
        {"SERVED", false, true, "photo", 1, true},    // fetched and kept
        {"MISSING", false, false, "no-image", 1, false},  // 404: nothing written
        {"*SAMPLES", false, true, "no-image", 0, false},  // the sample book never asks
    };
    // The two pictures differ in colour and size, so both the bytes and the width tell where a
    // cover came from. LOCAL has one in each place and must keep the device's; SERVED must end up
    // 6 pixels wide.
    const std::string devicePng = Png(engine::Color::Red()), serverPng = Png(engine::Color::Blue(), 6);
    for (const Case& c : cases) {
        if (c.onDevice) WriteFile(LocalCover(c.bookID), devicePng);
        if (c.onServer) WriteServed("coverphotos/" + c.bookID + ".png", serverPng);
    }
    // Taken before a button exists, so that writing the same bytes again would still show as a
    // later time.
    const auto deviceTime = std::filesystem::last_write_time(LocalCover("LOCAL"));
    std::vector<BookButtonInfo*> buttons;
    for (const Case& c : cases) buttons.push_back(Button(c.bookID));
    // Also guards the wait below: if no download were running, its condition would hold at once
    // and nothing would have been waited for.
    EXPECT_TRUE(AssetBundleManager::isDownloading) << "one task for the whole queue";
    ASSERT_TRUE(test.RunUntil([] { return !AssetBundleManager::isDownloading; }));
    test.RunFrames(2);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.bookID);
        EXPECT_EQ(Cover(*buttons[i]), c.cover);
        EXPECT_FALSE(buttons[i]->loadingCoverPanel->activeSelf()) << "the wait ended either way";
        // The server does hold a picture for *SAMPLES, so zero requests shows that its no-image
        // cover is a decision and not a failed fetch. MISSING is asked for once and not tried
        // again.
        EXPECT_EQ(Requests("coverphotos/" + c.bookID + ".png"), c.requests);
        EXPECT_EQ(std::filesystem::exists(LocalCover(c.bookID)), c.written);
        // With these cases the callback must have run for LOCAL and SERVED, and not for MISSING or
        // *SAMPLES.
        EXPECT_EQ(std::find(loaded.begin(), loaded.end(), c.bookID) != loaded.end(), c.cover == "photo")
            << "onCoverPhotoLoaded runs for a photo only";
    }
    EXPECT_EQ(ReadFile(LocalCover("LOCAL")), devicePng);
    EXPECT_EQ(std::filesystem::last_write_time(LocalCover("LOCAL")), deviceTime) << "not rewritten";
    EXPECT_EQ(ReadFile(LocalCover("SERVED")), serverPng) << "the bytes as received";
    EXPECT_EQ(buttons[1]->coverPhotoSprite()->texture->width(), 6);
    // A cover that failed has to leave the queue just like one that arrived.
    EXPECT_TRUE(AssetBundleManager::photoCoverDownloadQueue().empty());
}

TEST_F(CoverPhotoTest, ALocalAddressMadeLoopbackIsReadAsAFile) {
    EXPECT_EQ(AssetBundleManager::NormalizeLocalFileUrl("http://localhost/data/coverphotos/B1.png"),
              "file:///data/coverphotos/B1.png");
    EXPECT_EQ(AssetBundleManager::NormalizeLocalFileUrl("/data/coverphotos/B1.png"), "/data/coverphotos/B1.png");
    EXPECT_EQ(AssetBundleManager::NormalizeLocalFileUrl("http://localhost:8080/x.png"), "http://localhost:8080/x.png");
}

}  // namespace
