/*
 * Drives the menu stack with small screens that have no behaviour of their own, opening and
 * closing them through the static Show and Hide of their types. StackNames, Shown and Order then
 * read back the stack, the visibility and the drawing order. The background screen is already open
 * when a test begins, so it is the bottom entry of the expected stacks. Destruction takes effect
 * when frames run, which is why some checks come after RunFrames and others deliberately before
 * it.
 */
#include <gtest/gtest.h>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/BackgroundPanel.h"
#include "ui/SimpleMenu.h"
#include "MenuFixture.h"

using namespace engine;

namespace {

// Screens of the test; their flags come with their templates.
template <class T>
struct TestScreen : SimpleMenu<T> {
    // The `template` keyword is required because the type of `t` depends on T.
    static void Describe(TypeBuilder<T>& t) { t.template Base<Menu<>>(); }
    int opened = 0;  // kept by a screen that is only deactivated on close
};
struct ScreenA final : TestScreen<ScreenA> {};
struct ScreenB final : TestScreen<ScreenB> {};
struct ScreenC final : TestScreen<ScreenC> {};
struct ScreenE final : TestScreen<ScreenE> {};
struct Kept final : TestScreen<Kept> {};
struct Fresh final : TestScreen<Fresh> {};
/// Ignores the back key, as the splash and the pre-AR panel do.
struct Deaf final : TestScreen<Deaf> {
    void OnBackPressed() override {}
};
/// Registered, but no template carries it.
struct Orphan final : TestScreen<Orphan> {};

class MenuStackTest : public MenuFixture {
protected:
    void SetUp() override {
        // The base goes first, as it registers the UI types. The test's own types follow before
        // StartMenus, so they are known by name before a template that names them is used.
        MenuFixture::SetUp();
        auto& registry = TypeRegistry::Global();
        registry.Register<ScreenA>("ScreenA");
        registry.Register<ScreenB>("ScreenB");
        registry.Register<ScreenC>("ScreenC");
        registry.Register<ScreenE>("ScreenE");
        registry.Register<Kept>("Kept");
        registry.Register<Fresh>("Fresh");
        registry.Register<Deaf>("Deaf");
        registry.Register<Orphan>("Orphan");
        // The flags are destroyWhenClosed, then disableMenusUnderneath. Kept is the one screen
        // that survives its closing; ScreenB, Fresh and Deaf leave the screens below them active.
        StartMenus({ScreenTemplate("ScreenA", true, true), ScreenTemplate("ScreenB", true, false),
                    ScreenTemplate("ScreenC", true, true), ScreenTemplate("ScreenE", true, true),
                    ScreenTemplate("Kept", false, true), ScreenTemplate("Fresh", true, false),
                    ScreenTemplate("Deaf", true, false)});
    }
    template <class T>
    static bool Shown() {
        // Asks for the state in the hierarchy, so a screen under an inactive parent counts as
        // hidden; so does one with no instance.
        return T::Instance && T::Instance->sceneObject().activeInHierarchy();
    }
    template <class T>
    static int Order() {
        return T::Instance->canvas()->sortingOrder;
    }
};

TEST_F(MenuStackTest, TheManagerOpensTheBackgroundScreenAtTheBottom) {
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"}));
    ASSERT_NE(BackgroundPanel::Instance, nullptr);
    EXPECT_EQ(&BackgroundPanel::Instance->transform().parent()->sceneObject(), FindObject("MenuManager"))
        << "screens are made under the manager";
}

TEST_F(MenuStackTest, TheDisableWalkStopsAtTheFirstFlaggedMenuAndClosingWakesThemAgain) {
    ScreenE::Show();
    ScreenC::Show();
    ScreenB::Show();
    EXPECT_TRUE(Shown<ScreenC>()) << "a screen without the flag leaves everything below it active";
    ScreenE::Instance->sceneObject().SetActive(true);  // so we see whether the next walk goes past C
    // The walk down from A switches off B, goes on because B lacks the flag, switches off C and
    // stops there. E, switched on by hand, stays on.
    ScreenA::Show();
    EXPECT_FALSE(Shown<ScreenB>());
    EXPECT_FALSE(Shown<ScreenC>());
    EXPECT_TRUE(Shown<ScreenE>()) << "the walk stopped at C, the first screen with the flag";
    // The reverse check: E is off before A closes, so it would come on if the reactivation went
    // past C.
    ScreenE::Instance->sceneObject().SetActive(false);
    ScreenA::Hide();
    test.RunFrames(1);
    EXPECT_EQ(ScreenA::Instance, nullptr) << "destroyed when closed";
    EXPECT_TRUE(Shown<ScreenB>());
    EXPECT_TRUE(Shown<ScreenC>());
    EXPECT_FALSE(Shown<ScreenE>()) << "the reactivation stops at C as well";
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "ScreenE", "ScreenC", "ScreenB"}));
}

TEST_F(MenuStackTest, EachScreenDrawsAboveTheOneItOpenedOver) {
    const int n = BackgroundPanel::Instance->canvas()->sortingOrder;
    Fresh::Show();
    ScreenB::Show();
    EXPECT_EQ(Order<Fresh>(), n + 1);
    EXPECT_EQ(Order<ScreenB>(), n + 2);
    ScreenB::Hide();
    // A new screen takes the order of the top one plus 1. With ScreenB gone the top is Fresh at n
    // + 1, so ScreenC gets n + 2.
    ScreenC::Show();
    EXPECT_EQ(Order<ScreenC>(), n + 2) << "closing leaves the orders; the next screen takes the free one";
    EXPECT_EQ(Order<Fresh>(), n + 1);
}

TEST_F(MenuStackTest, AScreenOpenedTwiceIsClosedTwice) {
    Kept::Show();
    Kept::Instance->opened = 7;
    // Adds a second stack entry for the same instance. Kept has the disabling flag, so its walk
    // meets itself below and must leave it active.
    Kept::Show();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "Kept", "Kept"}));
    EXPECT_TRUE(Shown<Kept>()) << "its own walk does not hide the top";
    Kept::Hide();
    EXPECT_TRUE(Shown<Kept>()) << "still on the stack once";
    Kept::Hide();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"}));
    // Gives a pending destruction the chance to happen before the instance is checked.
    test.RunFrames(1);
    ASSERT_NE(Kept::Instance, nullptr) << "only deactivated";
    EXPECT_FALSE(Shown<Kept>());
    Kept::Show();
    EXPECT_EQ(Kept::Instance->opened, 7) << "reopened with its fields";
    EXPECT_TRUE(test.log().Lines().empty());
}

TEST_F(MenuStackTest, AScreenClosedAndOpenedInOneFrameIsMadeAnew) {
    Fresh::Show();
    // Kept for comparing addresses. The closed screen still exists until a frame runs, so the new
    // one cannot share its address.
    Fresh* closed = Fresh::Instance;
    Fresh::Hide();
    Fresh::Show();
    ASSERT_NE(Fresh::Instance, nullptr);
    EXPECT_NE(Fresh::Instance, closed) << "the closed one is being destroyed";
    test.RunFrames(1);
    ASSERT_NE(Fresh::Instance, nullptr) << "the old one's destruction leaves the new instance";
    EXPECT_TRUE(Shown<Fresh>());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "Fresh"}));
}

TEST_F(MenuStackTest, WrongClosesAreLoggedAndChangeNothing) {
    ScreenB::Show();
    Fresh::Show();
    ScreenB::Hide();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "ScreenB cannot be closed because it is not on top of stack"));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "ScreenB", "Fresh"}));
    ScreenA::Hide();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Trying to close menu ScreenA but Instance is null"));
    Orphan::Show();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Prefab not found for type Orphan"));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "ScreenB", "Fresh"}));
    Fresh::Hide();
    ScreenB::Hide();
    BackgroundPanel::Hide();
    EXPECT_TRUE(StackNames().empty());
    // No frame has run since the last Hide, so the instance is still set and the error is about
    // the empty stack, not a null instance.
    BackgroundPanel::Hide();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "BackgroundPanel cannot be closed because menu stack is empty"));
    // Four refused calls make four errors: not on top, no instance, no template, empty stack. The
    // three valid closes add none.
    EXPECT_EQ(test.log().Count(LogLevel::Error), 4);
}

TEST_F(MenuStackTest, TheBackKeyGoesToTheScreenOnTop) {
    ScreenB::Show();
    Deaf::Show();
    test.PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel", "ScreenB", "Deaf"})) << "a screen that ignores it";
    Deaf::Hide();
    test.PressBack();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"BackgroundPanel"})) << "the inherited action closes";
    // The first of these presses closes the background screen, the second meets an empty stack.
    test.PressBack();
    test.PressBack();
    EXPECT_TRUE(StackNames().empty());
    EXPECT_TRUE(test.log().Lines().empty()) << "with an empty stack the key does nothing";
}

}  // namespace
