/*
 * Answers the quit question with no and then with yes in one world, and expects a quit request
 * only after yes.
 */
#include "core/GameManager.h"
#include "support/ContentCheckFixture.h"

namespace {

class ConfirmQuitTest : public ContentCheckFixture {};

TEST_F(ConfirmQuitTest, QuitsOnYesOnly) {
    for (const bool yes : {false, true}) {
        engine::TaskRef task = Start(GameManager::ConfirmQuit());
        Answer("Are you sure want to quit?", yes);
        ASSERT_TRUE(RunUntilDone(task, 5));
        EXPECT_EQ(test.world().quitRequested(), yes);
    }
}

}  // namespace
