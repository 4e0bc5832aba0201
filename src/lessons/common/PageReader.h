#pragma once
// A page-through reader: a sequence of texts on a description label with a page
// counter, turned by FlipPage(step) from two buttons. Readers with narration hand
// each page's clip to the main channel; readers with models show the page's model
// with a pop-in. Each reader names its counter's total and what a page shows
// beyond its text.
#include <memory>
#include <string>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/Camera.h"

/// The pop-in is the reader's own transition (fTimer, fTransitionTime).
class PageReader : public engine::Behaviour, public TransitionTimer {
public:
    // ---- editor-set -------------------------------------------------------------------
    /// The description label and the page counter label.
    ObjectRef txtDesc, txtPgNum;
    /// The pages' texts (rich text).
    std::vector<std::string> descList;
    /// Narration, one clip per page (readers with narration).
    std::vector<std::shared_ptr<engine::AudioClip>> aQuote;
    /// One model per page, and the container that pops in (readers with models).
    std::vector<ObjectRef> modelList;
    ObjectRef modelContainer;

    // ---- run time ---------------------------------------------------------------------
    engine::Ref<engine::Camera> mainCam;
    int index = 0;

    /// index += step, wrapping both ways; then the page shows.
    void FlipPage(int step);
    /// Chooses the camera, hides all models but the first, shows page 1.
    void Awake() override;
    /// Runs the pop-in and turns the description label to the viewer.
    void Update() override;

    /// Registers the fields every reader has, FlipPage, and the narration or
    /// model fields of readers that use them.
    template <class T>
    static void DescribeReader(engine::TypeBuilder<T>& t, bool narration, bool models) {
        PAGELUME_FIELDS(t, txtDesc, txtPgNum, descList);
        if (narration) {
            PAGELUME_FIELDS(t, aQuote);
        }
        if (models) {
            PAGELUME_FIELDS(t, modelList, modelContainer, fTransitionTime);
        }
        t.Operation("FlipPage", &T::FlipPage);
    }

protected:
    /// The number of pages (the texts' count unless a reader counts otherwise).
    virtual int PageCount() const { return static_cast<int>(descList.size()); }
    /// What follows the page number on the counter, e.g. " / 4".
    virtual std::string CounterTotal() const = 0;
    /// What the page shows besides its text: nothing by default.
    virtual void ShowPageExtras() {}
    /// Hides every model, shows the page's own and restarts the pop-in.
    void ShowPageModel(int modelIndex);
    /// Plays the page's clip on the main channel (when the app has sound).
    void PlayPageNarration();
};
