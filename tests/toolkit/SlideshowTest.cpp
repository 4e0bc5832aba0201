/*
 * Checks a picture slideshow, a text list that follows it, and two item steppers, in a headless
 * world. For the slideshow, Make builds slides, buttons and labels, a test then calls ChangeSlide
 * and runs frames, and the results are read back from sprite alpha, text and object states. Text,
 * index and button changes are checked straight after a call, while fades and easing need frames
 * to pass. The steppers are built by StepperScene instead and driven through nextItem and
 * prevItem, with no frames run.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "toolkit/ARSlideshowController.h"
#include "toolkit/next_prev.h"
#include "toolkit/slideshow_nextprev.h"
#include "toolkit/txtlist_slideshow.h"
#include "toolkit/ToolkitFixture.h"

namespace {

using namespace engine;

// Each call to Make overwrites the pointers kept here, so they refer to the latest slideshow only.
class Slideshow : public ToolkitFixture {
protected:
    struct Slide {
        std::string name;
        int width = 400, height = 400;
    };

    // A slideshow over these slides, its counter, buttons and labels, configured before it is created.
    ARSlideshowController& Make(const std::vector<Slide>& slides, bool withCredit = true, bool adaptive = false) {
        auto& list = CreateObject("Slides");
        for (const Slide& s : slides) {
            auto& slide = CreateObject(s.name, &list.transform());
            // Slides start inactive, so a slide that shows later was switched on by the
            // controller.
            slide.SetActive(false);
            // Only the texture's size matters to these tests: 800 by 400 gives a flat picture, the
            // default 400 by 400 a square one.
            slide.AddComponent<SpriteRenderer>()->sprite = Sprite::Create(std::make_shared<Texture2D>(s.width, s.height));
        }
        auto& ui = CreateObject("UI");
        counter = ui.AddComponent<Text>();
        prev = CreateObject("Prev").AddComponent<Button>();
        next = CreateObject("Next").AddComponent<Button>();
        auto& labelObject = CreateObject("Label");
        // The adaptive test computes its expected label depth from this -0.6, so the two must
        // change together.
        labelObject.transform().SetLocalPosition({0, 0, -0.6f});
        label = labelObject.AddComponent<text::RichTextLabel3D>();
        label->boxSize = {100, 20};
        // A null credit label is a case of its own: the controller then leaves the slide's name
        // unsplit.
        credit = withCredit ? CreateObject("Credit").AddComponent<text::RichTextLabel3D>() : nullptr;
        frame = &CreateObject("Frame");
        // Add keeps the object inactive while the fields are filled in and then restores it, so
        // the controller's start-up code finds its list and labels in place.
        return Add<ARSlideshowController>(CreateObject("Slideshow"), [&](ARSlideshowController& c) {
            c.imgList = &list;
            c.uiText = counter;
            c.prevBtn = prev;
            c.nextBtn = next;
            c.labelText = label;
            c.creditText = credit;
            c.slideFrame = frame;
            c.isFrameAdaptive = adaptive;
        });
    }

    // Slides are children of the list in creation order, so i matches the position in the vector
    // given to Make.
    static float Alpha(ARSlideshowController& c, int i) {
        return c.imgList->transform().GetChild(i)->sceneObject().GetComponent<SpriteRenderer>()->color.a;
    }

    Text* counter = nullptr;
    Button *prev = nullptr, *next = nullptr;
    text::RichTextLabel3D *label = nullptr, *credit = nullptr;
    SceneObject* frame = nullptr;
};

TEST_F(Slideshow, SlideNamesGiveTheCaptionAndTheCredit) {
    struct Case {
        std::string name;
        bool withCredit;
        std::string caption, creditLine;
    };
    // A name splits at semicolons: the first part is the caption, the second the credit with a ©
    // put before it, and a third part is dropped. With no credit label the whole name, semicolon
    // included, is the caption.
    const Case cases[] = {
        {"Rice terraces;Banaue tourism office", true, "Rice terraces", "© Banaue tourism office"},
        {"A carabao", true, "A carabao", ""},
        {"Mayon;photo;extra", true, "Mayon", "© photo"},
        {"Rice terraces;Banaue", false, "Rice terraces;Banaue", ""},
    };
    for (const Case& c : cases) {
        // The tested name goes second, so that the step forward is what writes its caption and
        // credit.
        ARSlideshowController& show = Make({{"first"}, {c.name}}, c.withCredit);
        show.ChangeSlide("next");
        EXPECT_EQ(label->text, c.caption) << c.name;
        if (credit) {
            EXPECT_EQ(credit->text, c.creditLine) << c.name;
        }
        // Only the controller is removed between cases. The old slides and labels stay in the
        // world, but the fixture's pointers move on to the new ones.
        Destroy(&show.sceneObject());
        test.RunFrames(1);
    }
}

TEST_F(Slideshow, SlidesCrossFadeAndTheCounterAndButtonsFollowTheIndex) {
    ARSlideshowController& show = Make({{"One"}, {"Two"}, {"Three"}});
    EXPECT_EQ(Alpha(show, 0), 0) << "every slide starts invisible";
    // Alpha grows by 1/20 a frame, so 10 frames give 0.5. The 11 frames that follow make 21, one
    // more than the fade needs.
    test.RunFrames(10);
    EXPECT_NEAR(Alpha(show, 0), 0.5f, 1e-4f);
    test.RunFrames(11);
    EXPECT_EQ(Alpha(show, 0), 1) << "a full fade takes 20 frames, then is exact";
    EXPECT_EQ(counter->text, "1 / 3") << "after the start-up wait";
    EXPECT_EQ(label->text, "One");

    show.ChangeSlide("next");
    EXPECT_EQ(counter->text, "2 / 3");
    EXPECT_TRUE(prev->interactable);
    EXPECT_TRUE(next->interactable);
    // The same 21 frames finish both fades, so the old slide goes out while the new one comes in,
    // not one after the other.
    test.RunFrames(21);
    EXPECT_EQ(Alpha(show, 0), 0);
    EXPECT_EQ(Alpha(show, 1), 1);

    show.ChangeSlide("next");
    EXPECT_FALSE(next->interactable);
    show.ChangeSlide("next");  // a press the buttons would not allow
    // nIndex counts from 0 and the counter text from 1, so index 2 reads as "3 / 3".
    EXPECT_EQ(show.nIndex, 2) << "the index stays inside the list";
    EXPECT_EQ(counter->text, "3 / 3");
    show.ChangeSlide("back");
    show.ChangeSlide("back");
    EXPECT_FALSE(prev->interactable);
    EXPECT_TRUE(next->interactable);
    // There is a slide to move to and the next button is enabled, so only the capital letter can
    // keep the index at 0.
    show.ChangeSlide("Next");
    EXPECT_EQ(show.nIndex, 0) << "words are exact";
}

TEST_F(Slideshow, AnAdaptiveFrameAndLabelsFollowThePicturesProportions) {
    for (const bool adaptive : {true, false}) {
        ARSlideshowController& show = Make({{"Landscape", 800, 400}, {"Square"}}, true, adaptive);
        if (adaptive) {
            // Width is the unit: 800 by 400 becomes 1 by 0.5, and the frame takes the same
            // proportions as its scale.
            EXPECT_EQ(show.currentSpriteSize, Vector3(1, 0.5f, 1));
            EXPECT_EQ(frame->transform().localScale(), Vector3(1, 0.5f, 1));
            // The missing height is 1 - 0.5 = 0.5 and half of it is 0.25, so the label moves from
            // -0.6 to -0.35.
            EXPECT_NEAR(label->transform().localPosition().z, -0.6f + 0.5f - 0.25f, 1e-5f)
                << "a flatter picture pulls the label in by half the missing height";
            EXPECT_EQ(label->boxSize.x, 100);
            show.ChangeSlide("next");
            test.RunFrames(40);
            // Easing only approaches its target, hence a wider tolerance than for the label's
            // position.
            EXPECT_NEAR(frame->transform().localScale().y, 1, 0.002f) << "the frame eases to the square";
            EXPECT_NEAR(label->transform().localPosition().z, -0.6f, 1e-5f);
        } else {
            // The first slide here is the flat one too, so a frame still at scale 1 shows that its
            // shape was ignored.
            show.ChangeSlide("next");
            test.RunFrames(5);
            EXPECT_EQ(frame->transform().localScale(), Vector3(1));
            EXPECT_EQ(label->transform().localPosition().z, -0.6f);
        }
        Destroy(&show.sceneObject());
        Destroy(frame);
        test.RunFrames(1);
    }
    // With no sprite to measure, the bounds fall back to a square of 1 by 1.
    EXPECT_EQ(ARSlideshowController().GetSpriteBounds(nullptr), Vector2(1, 1));
}

TEST_F(Slideshow, AutoplayWithNothingToPlayReachesTheCounter) {
    auto& show = Make({{"One"}, {"Two"}});
    show.isAnimated = true;  // set before it first runs; nothing plays, so it ends at once
    test.RunFor(0.05);
    EXPECT_EQ(counter->text, "");
    // The counter is still empty at 0.05 s and filled by 0.15 s in total, so the start-up wait
    // ends between the two.
    test.RunFor(0.1);
    EXPECT_EQ(counter->text, "1 / 2");
    EXPECT_EQ(show.nIndex, 0);
}

TEST_F(Slideshow, TextsFollowTheCurrentSlide) {
    ARSlideshowController& show = Make({{"A"}, {"B"}, {"C"}});
    auto& texts = *CreateObject("Texts").AddComponent<txtlist_slideshow>();
    // The fields can be set after the component is added, because the first check comes only after
    // a frame has run.
    texts.arSlide = &show;
    std::vector<SceneObject*> objects;
    for (auto* field : {&texts.txt1, &texts.txt2, &texts.txt3}) {
        objects.push_back(&CreateObject("txt"));
        *field = objects.back();
    }
    test.RunFrames(1);
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_FALSE(objects[1]->activeSelf());
    // Both steps happen within one frame, so the texts go straight from the first slide to the
    // third.
    show.ChangeSlide("next");
    show.ChangeSlide("next");
    test.RunFrames(1);
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_TRUE(objects[2]->activeSelf());
}

// The steppers over n items: the objects shown and whether the next button is.
template <class Stepper>
struct StepperScene {
    // The object stays inactive until the items and buttons are assigned, so the stepper's
    // start-up code can already work on them. Items begin hidden, and Shown therefore starts as
    // all zeros.
    explicit StepperScene(int n) {
        auto& object = CreateObject("Stepper");
        object.SetActive(false);
        stepper = object.AddComponent<Stepper>();
        for (int i = 0; i < n; ++i) {
            stepper->items.emplace_back(&CreateObject("Item " + std::to_string(i)));
            stepper->items.back()->SetActive(false);
        }
        stepper->prevbtn = &CreateObject("prev");
        stepper->nextbtn = &CreateObject("next");
        stepper->ingredients = CreateObject("ingredients").AddComponent<Text>();
        object.SetActive(true);
    }
    // Gives one digit per item in list order, so "010" means that only the second of three is
    // active.
    std::string Shown() const {
        std::string shown;
        for (const auto& item : stepper->items) shown += item->activeSelf() ? '1' : '0';
        return shown;
    }
    bool NextShown() const { return stepper->nextbtn->activeSelf(); }
    Stepper* stepper;
};

TEST_F(Slideshow, TheOneAtATimeStepperHidesNextOnTheSixteenthItem) {
    // Twenty items reach past the sixteenth, so the hidden next button can't be put down to the
    // end of the list.
    StepperScene<slideshow_nextprev> scene(20);
    EXPECT_FALSE(scene.stepper->prevbtn->activeSelf());
    // The first press shows the first item, so ctr is one less than the number of presses.
    scene.stepper->nextItem();
    EXPECT_EQ(scene.Shown(), "10000000000000000000");
    scene.stepper->nextItem();
    EXPECT_EQ(scene.Shown(), "01000000000000000000");
    EXPECT_TRUE(scene.stepper->prevbtn->activeSelf());
    // These 13 presses make 15 in all and leave ctr at 14, the last position that keeps the next
    // button. The sixteenth press brings it to 15.
    for (int i = 2; i < 15; ++i) scene.stepper->nextItem();
    EXPECT_TRUE(scene.NextShown());
    scene.stepper->nextItem();
    EXPECT_EQ(scene.stepper->ctr, 15);
    EXPECT_FALSE(scene.NextShown());
    scene.stepper->prevItem();
    EXPECT_TRUE(scene.NextShown()) << "back at 14";
    EXPECT_EQ(scene.Shown(), "00000000000000100000");

    StepperScene<slideshow_nextprev> shortList(3);
    // The fourth press finds no item left: it logs the message and the third item stays up.
    for (int i = 0; i < 4; ++i) shortList.stepper->nextItem();
    EXPECT_TRUE(shortList.NextShown()) << "a shorter list keeps the next button";
    EXPECT_EQ(shortList.Shown(), "001");
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "ERROR no more items to show"));
    shortList.stepper->prevItem();
    shortList.stepper->prevItem();
    EXPECT_EQ(shortList.Shown(), "100");
    EXPECT_FALSE(shortList.stepper->prevbtn->activeSelf());
}

TEST_F(Slideshow, TheCumulativeStepperNamesTheNewestAndHidesNextOnTheFifteenth) {
    StepperScene<next_prev> scene(20);
    EXPECT_TRUE(scene.stepper->prevbtn->activeSelf()) << "its buttons are left as authored";
    // Earlier items stay visible here, so three presses give three ones, and the text names the
    // item at index 2.
    for (int i = 0; i < 3; ++i) scene.stepper->nextItem();
    EXPECT_EQ(scene.Shown(), "11100000000000000000");
    EXPECT_EQ(scene.stepper->ingredients->text, "Item 2");
    // Twelve more presses make 15 and bring ctr to 14, where this stepper hides its next button,
    // one item sooner than the other one.
    for (int i = 3; i < 15; ++i) scene.stepper->nextItem();
    EXPECT_EQ(scene.stepper->ctr, 14);
    EXPECT_FALSE(scene.NextShown());
    scene.stepper->prevItem();
    EXPECT_EQ(scene.stepper->ctr, 13);
    EXPECT_TRUE(scene.NextShown());
    EXPECT_EQ(scene.stepper->ingredients->text, "Item 13");

    StepperScene<next_prev> small(3);
    // Hidden by hand, so that the steps below would reveal any code that shows it again. Stepping
    // back from 14 to 13 above did show it.
    small.stepper->nextbtn->SetActive(false);
    small.stepper->nextItem();
    small.stepper->nextItem();
    small.stepper->prevItem();
    EXPECT_EQ(small.Shown(), "100");
    EXPECT_FALSE(small.stepper->prevbtn->activeSelf());
    EXPECT_FALSE(small.NextShown()) << "stepping back to the first does not bring the next button back";
}

}  // namespace
