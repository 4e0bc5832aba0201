/*
 * Tests coroutines that run as frame tasks of a behaviour: when each kind of wait resumes, how
 * results pass between tasks, and how tasks end. Each test starts tasks on a host component, which
 * run at once up to their first wait, and then steps the world a frame or a stretch of time, so
 * that the world's scheduler resumes them. The tasks report back through pointers to the test's
 * local variables. Delayed calls by method name, which also belong to the host, are covered at the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Host : Behaviour {
    int invoked = 0;
    void Ping() { ++invoked; }
    // Invoke finds a method by its name, so Ping has to be registered here for the delayed-call
    // test to reach it.
    static void Describe(TypeBuilder<Host>& t) { t.Operation("Ping", &Host::Ping); }
};

// Records that a task's local variables were destroyed. The bool must outlive this object, which
// writes through the pointer as it dies.
struct Flag {
    bool* target;
    ~Flag() { *target = true; }
};

/// A wait object finished after a number of polls.
struct Countdown {
    int polls;
    // Counts down before it compares, so Countdown{3} answers true, true, false and ends on the
    // third poll.
    bool keepWaiting() { return --polls > 0; }
};

/// An engine-style operation finished from outside.
struct FakeOperation {
    bool done = false;
    bool IsDone() const { return done; }
};

class FrameTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so within one process the same type is registered under the same
        // name repeatedly.
        TypeRegistry::Global().Register<Host>("FrameTaskTestHost");
        host = CreateObject("Host").AddComponent<Host>();
    }
    TestWorld test;
    // Points to a component that lives on its scene object. It must not be used once a test has
    // destroyed that object.
    Host* host = nullptr;
};

TEST_F(FrameTaskTest, EachWaitResumesAtItsPlace) {
    std::vector<long long> at;  // the frame of each resumption, in order
    FakeOperation operation;
    // The task gets its pointers as parameters, which are copied into the coroutine's own storage.
    // Captures would stay in the lambda object, which the coroutine does not keep alive.
    auto task = [](std::vector<long long>* out, FakeOperation* op) -> FrameTask {
        out->push_back(Time::frameCount());
        co_await NextFrame();
        out->push_back(Time::frameCount());
        co_await EndOfFrame();
        out->push_back(Time::frameCount());
        co_await NextPhysicsStep();
        out->push_back(Time::frameCount());
        co_await Seconds(0.5f);
        out->push_back(Time::frameCount());
        co_await RealSeconds(0.25f);
        out->push_back(Time::frameCount());
        co_await Countdown{3};
        out->push_back(Time::frameCount());
        co_await *op;
        out->push_back(Time::frameCount());
    };
    host->StartTask(task(&at, &operation));
    EXPECT_EQ(at, (std::vector<long long>{0})) << "a task runs at once until its first wait";
    // The run passes frames 0, 1, 1, 2, about 32, about 47 and about 50, then stays at the wait
    // for the operation. That makes seven entries, with the eighth still to come.
    test.RunFrames(60);
    ASSERT_EQ(at.size(), 7u);
    EXPECT_EQ(at[1], 1) << "next frame";
    EXPECT_EQ(at[2], 1) << "end of the same frame";
    EXPECT_EQ(at[3], 2) << "the first physics step (0.02 s) comes in frame 2 at 60 fps";
    EXPECT_NEAR(at[4], at[3] + 30, 1) << "0.5 s of game time";
    EXPECT_NEAR(at[5], at[4] + 15, 1) << "0.25 s of real time";
    EXPECT_EQ(at[6], at[5] + 3) << "a wait object is polled once per frame";
    operation.done = true;
    test.RunFrames(1);
    ASSERT_EQ(at.size(), 8u);
    // The operation was marked done after frame 60, so the very next frame notices it.
    EXPECT_EQ(at[7], 61);
}

TEST_F(FrameTaskTest, TimeScaleZeroFreezesGameTimeWaitsOnly) {
    bool gameDone = false, realDone = false;
    // The lambda is a temporary, gone at the end of this statement while the task still waits. A
    // capture would dangle here, whereas the parameter d lives on with the coroutine.
    host->StartTask([](bool* d) -> FrameTask { co_await Seconds(1); *d = true; }(&gameDone));
    host->StartTask([](bool* d) -> FrameTask { co_await RealSeconds(1); *d = true; }(&realDone));
    Time::SetTimeScale(0);
    test.RunFor(2);
    EXPECT_FALSE(gameDone);
    EXPECT_TRUE(realDone);
    Time::SetTimeScale(1);
    // No game time passed while the scale was 0, so the whole second is still to come. The extra
    // 0.1 s is slack for frame rounding.
    test.RunFor(1.1);
    EXPECT_TRUE(gameDone);
}

// A temporary condition that owns its captures is refused (the compiler would
// release them twice); a named one, or one that owns nothing, is taken.
struct OwningCondition {
    std::shared_ptr<int> value;
    bool operator()() const { return *value > 0; }
};
// The first check stands for passing a temporary, the second for passing a named object. The
// function pointer in the third owns nothing, so it may be a temporary.
static_assert(!std::is_constructible_v<Until, OwningCondition>);
static_assert(std::is_constructible_v<Until, OwningCondition&>);
static_assert(std::is_constructible_v<While, bool (*)()>);

TEST_F(FrameTaskTest, ANamedConditionReleasesWhatItOwnsOnceTheWaitEnds) {
    auto value = std::make_shared<int>(0);
    bool done = false;
    host->StartTask([](std::shared_ptr<int> v, bool* d) -> FrameTask {
        // The condition is a local of the coroutine, so it stays alive across the wait, and its
        // copy of v is released when the coroutine's storage goes.
        const auto ready = [v] { return *v > 0; };
        co_await Until(ready);
        *d = true;
    }(value, &done));
    test.RunFrames(2);
    EXPECT_FALSE(done);
    *value = 1;
    test.RunFrames(2);
    EXPECT_TRUE(done);
    // The parameter and the condition each held a share. A count above 1 would mean a leftover
    // copy, and a missing share one release too many.
    EXPECT_EQ(value.use_count(), 1) << "every copy released exactly once";
}

TEST_F(FrameTaskTest, ConditionsAreCheckedOncePerFrame) {
    int value = 0;
    bool untilDone = false, whileDone = false;
    host->StartTask([](int* v, bool* d) -> FrameTask { co_await Until([v] { return *v >= 3; }); *d = true; }(&value, &untilDone));
    host->StartTask([](int* v, bool* d) -> FrameTask { co_await While([v] { return *v < 5; }); *d = true; }(&value, &whileDone));
    for (int i = 0; i < 5; ++i) {
        // The value changes before the frame runs, so a condition that becomes true must end its
        // wait in that same frame. At 3 the first task finishes and the second goes on until 5.
        ++value;
        test.RunFrames(1);
        EXPECT_EQ(untilDone, value >= 3);
        EXPECT_EQ(whileDone, value >= 5);
    }
}

// The yields store a value without waiting: a parent that awaits Produce(1) in frame 0 goes on in
// frame 1, although the child yields twice after its one wait.
FrameTask Produce(int value) {
    co_await NextFrame();
    co_yield value;
    co_yield value * 2;  // the last value yielded is the result
}

TEST_F(FrameTaskTest, ResultsAndAwaitingOtherTasks) {
    int seen = -1;
    // Starting the task gives a handle that can be copied. The next task awaits it and reads the
    // result, while the test keeps its own handle.
    TaskRef producer = host->StartTask(Produce(21));
    EXPECT_FALSE(producer.IsDone());
    host->StartTask([](TaskRef p, int* out) -> FrameTask {
        co_await p;
        *out = p.Result<int>();
    }(producer, &seen));
    std::vector<int> nested;
    host->StartTask([](std::vector<int>* out) -> FrameTask {
        co_await Produce(1);  // a child task: the parent resumes when it ends
        out->push_back(Time::frameCount());
        co_await [](std::vector<int>* o) -> FrameTask { o->push_back(-1); co_return; }(out);  // ends at once
        out->push_back(Time::frameCount());
    }(&nested));
    test.RunFrames(3);
    EXPECT_TRUE(producer.IsDone());
    EXPECT_EQ(producer.Result<int>(), 42);
    EXPECT_EQ(producer.Result<std::string>(), "") << "a result of another type reads as empty";
    EXPECT_EQ(seen, 42);
    // Both entries from the parent show frame 1: a child that ends without waiting costs its
    // parent no frame.
    EXPECT_EQ(nested, (std::vector<int>{1, -1, 1}));
}

// Tasks due at one place resume in the order they started, however their waits
// were queued (a parent goes back to waiting frames after its child ends), and a
// parent whose child is stopped goes on the next frame.
TEST_F(FrameTaskTest, DueTasksResumeInStartOrderAndAStoppedChildReleasesItsParent) {
    std::vector<char> order;
    auto ticker = [](std::vector<char>* out, char name) -> FrameTask {
        for (;;) {
            out->push_back(name);
            co_await NextFrame();
        }
    };
    auto parent = [](std::vector<char>* out, int childFrames) -> FrameTask {
        co_await NextFrame();
        co_await [](int frames) -> FrameTask {  // started after the ticker
            for (int i = 0; i < frames; ++i) co_await NextFrame();
        }(childFrames);
        for (;;) {
            out->push_back('P');
            co_await NextFrame();
        }
    };
    // Frame 0 gives T. In frame 1 the parent only starts its child, then T. In frame 2 T comes
    // first, then the child ends and P follows at once. In frame 3 the parent is waiting for
    // frames again and goes before the ticker: P, T.
    host->StartTask(parent(&order, 1));
    host->StartTask(ticker(&order, 'T'));
    test.RunFrames(3);
    EXPECT_EQ(order, (std::vector<char>{'T', 'T', 'T', 'P', 'P', 'T'}))
        << "the parent resumes inside the pass its child ends in, then before the later-started ticker";

    std::vector<char> released;
    // With 1000 frames to wait the child cannot end by itself during the test, so only the stop
    // below can release the parent.
    TaskRef waiting = host->StartTask(parent(&released, 1000));
    test.RunFrames(2);
    EXPECT_TRUE(released.empty());
    const auto child = waiting.state()->child;
    ASSERT_TRUE(child);
    TaskRef(child).Stop();
    EXPECT_TRUE(released.empty()) << "the parent goes on next frame, not inside the stop";
    test.RunFrames(1);
    EXPECT_EQ(released, (std::vector<char>{'P'}));
}

TEST_F(FrameTaskTest, TasksEndWithTheirOwnerAndRunTheirDestructors) {
    bool cleaned = false, resumed = false;
    host->StartTask([](bool* c, bool* r) -> FrameTask {
        Flag flag{c};
        co_await Seconds(100);
        *r = true;
    }(&cleaned, &resumed));
    test.RunFrames(2);
    // The wait of 100 s never ends here. Removing the owner destroys the suspended coroutine,
    // which runs the destructors of its locals without running the rest of its body.
    Destroy(&host->sceneObject());
    test.RunFrames(1);
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(test.world().tasks().LiveCount(), 0u);
}

TEST_F(FrameTaskTest, StoppingOneOrAllTasks) {
    int a = 0, b = 0;
    auto counter = [](int* n) -> FrameTask {
        while (true) {
            ++*n;
            co_await NextFrame();
        }
    };
    TaskRef ta = host->StartTask(counter(&a));
    host->StartTask(counter(&b));
    test.RunFrames(2);
    host->StopTask(ta);
    test.RunFrames(2);
    // Each counter adds one at the start and one per frame: a has 1 + 2 when it is stopped, and b
    // goes on to 1 + 4.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllTasks();
    test.RunFrames(2);
    EXPECT_EQ(b, 5);
    // A stopped task counts as done, although its loop never finished.
    EXPECT_TRUE(ta.IsDone());
}

TEST_F(FrameTaskTest, AFailingTaskIsLoggedWithItsOwnerAndEndsAlone) {
    int survivor = 0;
    host->StartTask([]() -> FrameTask {
        co_await NextFrame();
        throw std::runtime_error("bad page");
    }());
    host->StartTask([](int* n) -> FrameTask {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }(&survivor));
    test.RunFrames(3);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "frame task of Host"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "bad page"));
    // One at the start and one for each of three frames: the exception in frame 1 did not cost the
    // other task a turn.
    EXPECT_EQ(survivor, 4);
}

TEST_F(FrameTaskTest, DelayedCallsByNameAndCancel) {
    host->Invoke("Ping", 0.5f);
    // Calls under one name queue up side by side. At 0.6 s the first has run and the second is
    // pending, and the cancel by name must drop it.
    host->Invoke("Ping", 1.0f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    test.RunFor(0.6);
    EXPECT_EQ(host->invoked, 1);
    host->CancelInvoke("Ping");
    EXPECT_FALSE(host->IsInvoking("Ping"));
    test.RunFor(1.0);
    EXPECT_EQ(host->invoked, 1);
}

}  // namespace
