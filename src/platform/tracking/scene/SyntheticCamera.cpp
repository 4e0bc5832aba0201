/*
 * Plays the camera with pages taken from the active datasets. ShowPage looks up a page, hands its
 * picture to the synthetic source on first use, and then shows it at a pose computed from the
 * wanted coverage and tilt. At most one page is recorded as shown, and HidePage takes it away. The
 * sources from MakeSource are built on the same shared synthetic source that ShowPage changes.
 */
#include "platform/tracking/scene/SyntheticCamera.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/tracking/SharedFrameSource.h"
#include "platform/tracking/scene/TrackingSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tracking {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

struct FoundPage {
    std::shared_ptr<DataSet> dataSet;
    ImageTargetInfo info;
};

// An exact name in any active dataset wins, even after a match that differs in case; the first
// such match is kept as the fallback.
std::optional<FoundPage> FindPage(const std::string& name) {
    std::optional<FoundPage> ignoringCase;
    for (const auto& dataSet : engine::World::Current().System<TrackingSystem>().ActiveDataSets())
        for (const ImageTargetInfo& target : dataSet->Targets()) {
            if (target.name == name) return FoundPage{dataSet, target};
            if (!ignoringCase && SameIgnoringCase(target.name, name)) ignoringCase = FoundPage{dataSet, target};
        }
    return ignoringCase;
}

}  // namespace

SyntheticCamera::SyntheticCamera(const CameraIntrinsics& intrinsics)
    : source_(std::make_shared<SyntheticSource>(intrinsics)) {}

std::unique_ptr<FrameSource> SyntheticCamera::MakeSource() const { return std::make_unique<SharedFrameSource>(source_); }

std::vector<ImageTargetInfo> SyntheticCamera::Pages() {
    std::vector<ImageTargetInfo> pages;
    for (const auto& dataSet : engine::World::Current().System<TrackingSystem>().ActiveDataSets())
        for (const ImageTargetInfo& target : dataSet->Targets()) pages.push_back(target);
    return pages;
}

bool SyntheticCamera::HasPage(const std::string& name) { return FindPage(name).has_value(); }

bool SyntheticCamera::ShowPage(const std::string& name, double coverage, double tiltDegrees, std::string& error) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; the
    // tilt check below works the same way.
    if (!(coverage > 0 && coverage <= 1)) {
        error = "the coverage must be above 0 and at most 1";
        return false;
    }
    if (!(std::abs(tiltDegrees) <= 75)) {
        error = "the tilt must be between -75 and 75 degrees";
        return false;
    }
    const auto page = FindPage(name);
    if (!page) {
        error = "no active dataset has a page \"" + name + "\"";
        return false;
    }
    const ImageTargetInfo& info = page->info;
    if (std::find(added_.begin(), added_.end(), info.name) == added_.end()) {
        const auto picture = page->dataSet->PagePicture(info.name);
        if (!picture) {
            error = "the picture of page \"" + info.name + "\" cannot be read";
            return false;
        }
        source_->AddPage(info.name, *picture, info.width, info.height);
        added_.push_back(info.name);
    }
    // Comes after the last failure return, so a refused request leaves the current page on view.
    HidePage();
    // The share of the width at which the page covers `coverage` of the frame's area.
    const CameraIntrinsics& k = source_->Intrinsics();
    // A page s of the frame wide covers s * s * k.width * info.height / (info.width * k.height) of
    // its area when seen face on; this solves for s. For a 640x480 frame, a page 0.2 by 0.3 and
    // coverage 0.5, s is sqrt(0.25) = 0.5: 320 by 480 pixels, half the frame.
    const double widthShare = std::sqrt(coverage * k.height * info.width / (k.width * info.height));
    source_->Show(info.name, engine::Time::realtimeSinceStartup(),
                  source_->PoseForWidth(info.width, widthShare, {0.5f, 0.5f}, tiltDegrees));
    shown_ = info.name;
    return true;
}

void SyntheticCamera::HidePage() {
    // With no page recorded there is nothing to hide, which lets ShowPage call this
    // unconditionally.
    if (shown_.empty()) return;
    source_->Hide(shown_, engine::Time::realtimeSinceStartup());
    shown_.clear();
}

}  // namespace tracking
