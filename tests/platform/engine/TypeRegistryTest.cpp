/*
 * Checks calling component operations by name: through the registry, through messages sent along
 * the object tree and through callback lists. Receiver describes one operation for each kind of
 * argument, and each appends its label and the value it got to a shared vector. The tests compare
 * that vector with the expected calls, which shows who was reached, in what order and with what
 * converted value. Failures are read from the test log instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> heard;

struct Receiver : Behaviour {
    std::string label = "r";
    void BackToIdle() { heard.push_back(label + ":BackToIdle"); }
    void SetCount(int n) { heard.push_back(label + ":count=" + std::to_string(n)); }
    // Logged as a whole number of tenths, which avoids comparing formatted floats: 2 becomes 20.
    void SetRatio(float f) { heard.push_back(label + ":ratio=" + std::to_string(static_cast<int>(f * 10))); }
    void Say(const std::string& s) { heard.push_back(label + ":" + s); }
    void Toggle(bool on) { heard.push_back(label + (on ? ":on" : ":off")); }
    void Point(Vector3 v) { heard.push_back(label + ":x=" + std::to_string(static_cast<int>(v.x))); }
    void Tint(Color c) { heard.push_back(label + (c == Color::Red() ? ":red" : ":colour")); }
    void Target(SceneObject* o) { heard.push_back(label + ":" + (o ? o->name : "null")); }
    void Peer(Receiver* r) { heard.push_back(label + ":peer=" + (r ? r->label : "null")); }
    // Has no instance and so no label; it shows that a static function can be registered as an
    // operation too.
    static void Shared(int n) { heard.push_back("static:" + std::to_string(n)); }
    // Only names listed here can be found or invoked by name on a Receiver.
    static void Describe(TypeBuilder<Receiver>& t) {
        PAGELUME_FIELDS(t, label);
        PAGELUME_OPERATIONS(t, BackToIdle, SetCount, SetRatio, Say, Toggle, Point, Tint, Target, Peer, Shared);
    }
};

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        TypeRegistry::Global().Register<Receiver>("Receiver");
    }
    // The label is set after AddComponent, which is early enough because Receiver has no hooks
    // that log it.
    Receiver* Make(const std::string& name, const std::string& label, Transform* parent = nullptr) {
        auto* r = CreateObject(name, parent).AddComponent<Receiver>();
        r->label = label;
        return r;
    }
    TestWorld test;
};

// Uses a registry of its own, so the global one keeps its entries. The suite name differs from the
// fixture's because GoogleTest does not allow TEST and TEST_F in one suite.
TEST(TypeRegistry, ANameRegisteredAgainRefersToItsTypeAgain) {
    struct Real : Behaviour {};
    struct StandIn : Behaviour {};
    TypeRegistry registry;
    registry.Register<Real>("Controller");
    registry.Register<StandIn>("Controller");  // a test's stand-in
    EXPECT_EQ(registry.Find("Controller")->type, typeid(StandIn));
    registry.Register<Real>("Controller");
    EXPECT_EQ(registry.Find("Controller")->type, typeid(Real)) << "the next user of the name gets the real type";
}

TEST_F(TypeRegistryTest, DescriptionsListFieldsAndOperations) {
    const TypeInfo* info = TypeRegistry::Global().Find("Receiver");
    ASSERT_NE(info, nullptr);
    Component* made = CreateObject("ByName").AddComponent("Receiver");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "Receiver");
    EXPECT_EQ(made->sceneObject().GetComponent("Behaviour"), nullptr) << "Behaviour is not a described base here";
    // An unknown name gives null and a logged error, not an exception.
    EXPECT_EQ(CreateObject("Bad").AddComponent("Nope"), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "no component type named 'Nope'"));
    EXPECT_NE(info->FindField("label"), nullptr);
    EXPECT_FALSE(info->FindOperation("BackToIdle")->takesArgument);
    EXPECT_TRUE(info->FindOperation("SetCount")->takesArgument);
    EXPECT_EQ(info->FindOperation("Missing"), nullptr);
}

TEST_F(TypeRegistryTest, OperationsConvertTheirArgument) {
    Receiver* r = Make("A", "a");
    Receiver* other = Make("B", "b");
    struct Case {
        const char* op;
        Argument arg;
        const char* expect;
    };
    // Numbers convert both ways: 2.9f is cut to 2 for an int, and 2 becomes 2.0f for a float. Peer
    // accepts either the component or its object, on which the Receiver is then looked up.
    const std::vector<Case> cases = {
        {"SetCount", 3, "a:count=3"},           {"SetCount", 2.9f, "a:count=2"},
        {"SetRatio", 2, "a:ratio=20"},          {"Say", std::string("hi"), "a:hi"},
        {"Toggle", true, "a:on"},               {"Point", Vector3(7, 0, 0), "a:x=7"},
        {"Tint", Color::Red(), "a:red"},        {"Target", Ref<SceneObject>(&other->sceneObject()), "a:B"},
        {"Peer", Ref<Component>(other), "a:peer=b"}, {"Peer", Ref<SceneObject>(&other->sceneObject()), "a:peer=b"},
        {"Shared", 4, "static:4"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison below also proves that the operation ran
        // exactly once.
        heard.clear();
        EXPECT_TRUE(InvokeOperation(*r, c.op, c.arg)) << c.op;
        EXPECT_EQ(heard, (std::vector<std::string>{c.expect})) << c.op;
    }
    heard.clear();
    // A number is not turned into a string, so the operation is not called and an error is logged.
    InvokeOperation(*r, "Say", 5);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "operation Say of 'A' was given an argument of another type"));
}

TEST_F(TypeRegistryTest, MessagesReachEveryComponentWithTheOperation) {
    Receiver* root = Make("Root", "root");
    Receiver* child = Make("Child", "child", &root->transform());
    Make("Grandchild", "grand", &child->transform());
    // A second Receiver on the same object; messages reach both, in the order they were added.
    child->sceneObject().AddComponent<Receiver>()->label = "child2";
    CreateObject("Plain", &root->transform());

    // Goes depth first from the root, each object before its children. Plain has no Receiver and
    // is passed over without breaking the walk.
    BroadcastMessage(root->sceneObject(), "BackToIdle");
    EXPECT_EQ(heard, (std::vector<std::string>{"root:BackToIdle", "child:BackToIdle", "child2:BackToIdle",
                                               "grand:BackToIdle"}));
    heard.clear();
    // Starts with the object itself and then climbs to the root.
    SendMessageUpwards(*FindObject("Grandchild"), "Say", std::string("up"));
    EXPECT_EQ(heard, (std::vector<std::string>{"grand:up", "child:up", "child2:up", "root:up"}));
    heard.clear();
    // Silences the grandchild as well, whose own flag is still set, because its parent is
    // inactive.
    child->sceneObject().SetActive(false);
    BroadcastMessage(root->sceneObject(), "BackToIdle");
    EXPECT_EQ(heard, (std::vector<std::string>{"root:BackToIdle"})) << "inactive objects receive nothing";

    test.log().Clear();
    // Finding no receiver is an error by default; this option keeps the log empty.
    SendMessage(*FindObject("Plain"), "BackToIdle", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
    SendMessage(*FindObject("Plain"), "BackToIdle");
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "message BackToIdle sent to 'Plain' has no receiver"));
}

TEST_F(TypeRegistryTest, CallbackListsCallBoundOperationsThenListeners) {
    Receiver* r = Make("A", "a");
    CallbackList<int> changed;
    changed.persistentCalls.push_back({r, "SetCount", {}});           // gets the event's argument
    changed.persistentCalls.push_back({r, "Say", std::string("fixed")});  // a fixed argument
    // The target may be an object instead of a component, with SetActive found on it by name.
    changed.persistentCalls.push_back({&r->sceneObject(), "SetActive", false});
    std::vector<int> values;
    // The id is the handle for removing the listener later.
    const int id = changed.AddListener([&](int v) { values.push_back(v); });
    changed.Invoke(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:count=4", "a:fixed"}));
    EXPECT_FALSE(r->sceneObject().activeSelf());
    // The listener still gets the 4 although a bound operation has just deactivated the object.
    EXPECT_EQ(values, (std::vector<int>{4}));
    changed.RemoveListener(id);
    // Only the listener was removed, so values keeps its single entry from the first call.
    changed.Invoke(5);
    EXPECT_EQ(values.size(), 1u);
}

}  // namespace
