/*
 * Runs a scripted session as one coroutine that is resumed frame by frame. Read turns a file into
 * a JSON array, Start launches RunSteps, and RunSteps picks a helper by the key a step holds and
 * finishes it before going on. The tap helpers find an object in the live world, turn it into a
 * screen point and drive the input system there. Helpers that can fail write into a string owned
 * by the step, where empty means success; the first failure quits the app with kFailedStepStatus,
 * and otherwise exitStatus becomes 0.
 */
#include "AutomationScript.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "PageInspection.h"
#include "StateSnapshot.h"
#include "ar/PrefabUnloader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/tracking/scene/SyntheticCameraPanel.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"

namespace {

using Json = nlohmann::ordered_json;
using Failure = std::shared_ptr<std::string>;

// Seconds a waiting step may take when it has no numeric "timeout".
constexpr double kDefaultTimeout = 30;

// ---- what the steps look for ----------------------------------------------------

/// Shown: active, and no canvas group above makes it transparent.
bool Shown(const engine::SceneObject& object) {
    return object.activeInHierarchy() && engine::CanvasGroup::StateAt(object).alpha > 0;
}

// The whole flag separates the two kinds of search: wait_text accepts a part, so "Start" is found
// in "Start lesson", while tap_text needs the full text and would not match it.
bool ShowsText(const engine::Text& label, const std::string& wanted, bool whole) {
    if (!label.IsActiveAndEnabled() || !Shown(label.sceneObject())) return false;
    const std::string shown = label.GetParsedText();
    return whole ? shown == wanted : shown.find(wanted) != std::string::npos;
}

// The order is scene by scene, then root by root. AllComponents keeps it, and ControlShowing
// depends on it when sorting orders are equal.
std::vector<engine::SceneObject*> RootObjects() {
    std::vector<engine::SceneObject*> roots;
    for (engine::Scene* scene : engine::World::Current().Scenes())
        for (engine::SceneObject* root : scene->GetRootObjects()) roots.push_back(root);
    return roots;
}

// Searches below the roots of all scenes. Callers test for themselves whether what they get is
// active and visible.
template <class T>
std::vector<T*> AllComponents() {
    std::vector<T*> found;
    for (engine::SceneObject* root : RootObjects())
        for (T* component : root->GetComponentsInChildren<T>()) found.push_back(component);
    return found;
}

bool AnyTextContains(const std::string& wanted) {
    for (engine::Text* label : AllComponents<engine::Text>())
        if (ShowsText(*label, wanted, false)) return true;
    return false;
}

// An object with no canvas above it counts as order 0, so it can still be compared with controls
// on a canvas.
int SortingOrderOf(const engine::SceneObject& object) {
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->sortingOrder : 0;
}

/// The top-most usable control that shows the text itself or through a child label.
engine::SceneObject* ControlShowing(const std::string& wanted) {
    engine::SceneObject* best = nullptr;
    for (engine::Selectable* control : AllComponents<engine::Selectable>()) {
        engine::SceneObject& object = control->sceneObject();
        if (!control->IsActiveAndEnabled() || !control->IsInteractable() || !Shown(object)) continue;
        bool shows = false;
        for (engine::Text* label : object.GetComponentsInChildren<engine::Text>()) shows |= ShowsText(*label, wanted, true);
        // With >= the later control wins a tie: for orders 0, 5 and 5 the third is returned. A
        // control that shows the text on a lower canvas loses to one on a higher canvas, whatever
        // their order in the scene.
        if (shows && (!best || SortingOrderOf(object) >= SortingOrderOf(*best))) best = &object;
    }
    return best;
}

// Looks at direct children only and passes over inactive ones, so an inactive namesake earlier in
// the list does not hide the active child.
engine::SceneObject* ChildNamed(const engine::SceneObject& parent, const std::string& name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->sceneObject().name == name && child->sceneObject().activeInHierarchy()) return &child->sceneObject();
    return nullptr;
}

/// The object at a path of names; a single name is the first active object of it anywhere.
engine::SceneObject* ObjectAtPath(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream parts(path);
    // "Menu/Panel/Ok" becomes three names, and an empty path none. Two slashes in a row give an
    // empty name, which matches only a child whose name is empty.
    for (std::string name; std::getline(parts, name, '/');) names.push_back(name);
    if (names.empty()) return nullptr;
    // Only the first name is searched for in the whole world; each further name must be a direct
    // child of the object before it. The loop stops at the first name that is not found and
    // returns null.
    engine::SceneObject* object = engine::FindObject(names.front());
    for (std::size_t i = 1; object && i < names.size(); ++i) object = ChildNamed(*object, names[i]);
    return object;
}

/// Where an object shows on the screen: a UI rectangle's centre, else its position seen by the main camera.
std::optional<engine::Vector2> ScreenPointOf(const engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (rect && canvas) {
        // Brings the layout up to date before it is measured, since a menu may have changed
        // earlier in this frame.
        engine::Canvas::ForceUpdateCanvases();
        // A control in a scroll view is scrolled into sight first, as a person would.
        auto* scroll = object.GetComponentInParent<engine::ScrollRect>();
        if (scroll && scroll->IsActiveAndEnabled()) {
            scroll->ScrollIntoView(*rect);
            // Scrolling has moved the content, so the layout is updated again; otherwise the
            // corners below would give the place from before the scroll.
            engine::Canvas::ForceUpdateCanvases();
        }
        // Corners 0 and 2 lie on a diagonal, so half their sum is the centre: (0, 0) and (100, 40)
        // give (50, 20).
        const auto corners = rect->GetWorldCorners();
        return engine::EventSystem::current().WorldToScreenPoint(*canvas, (corners[0] + corners[2]) * 0.5f);
    }
    // Taken for objects in the 3D scene, and for anything lacking either a rectangle or a canvas.
    // Without a main camera there is no point, and the calling step fails or does nothing.
    if (engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(object.transform().position());
        return engine::Vector2(screen.x, screen.y);
    }
    return std::nullopt;
}

// A box that has its answer but is still on the menu stack does not count, because messageChoice
// is no longer None. A script with two questions in a row therefore does not answer the first one
// twice.
bool QuestionWaiting() {
    MessageBoxPanel* box = MessageBoxPanel::Instance;
    return box && MenuManager::Instance && MenuManager::Instance->IsOnStack(box) &&
           box->messageChoice == MessageBoxPanel::MessageChoice::None && box->canvasGroup.alive() &&
           box->canvasGroup->interactable;
}

// ---- the steps ---------------------------------------------------------------------

engine::FrameTask Click(engine::Vector2 point) {
    // Move, press and release are issued without a frame between them. The two frames that follow
    // let the app react before the next step looks at the result.
    auto& input = engine::World::Current().System<engine::InputSystem>();
    input.MovePointer(point);
    input.PressPointer(0);
    input.ReleasePointer(0);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

/// Waits until found() holds or the step's time-out passes on the real-time clock.
engine::FrameTask WaitFor(std::function<bool()> found, double timeout, Failure failure, std::string what) {
    // The deadline is on the real-time clock, so a session on the virtual clock still gives up
    // after real seconds.
    const double deadline = engine::Time::realtimeSinceStartup() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds at once,
    // even with a time-out of 0. On a time-out the failure text is the caller's phrase plus the
    // limit, such as "no visible text contains "Done" within 30 s".
    while (!found()) {
        if (engine::Time::realtimeSinceStartup() >= deadline) {
            *failure = what + " within " + std::to_string(static_cast<int>(timeout)) + " s";
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// A count of zero or less ends at once without giving up a frame.
engine::FrameTask WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
}

// Lets the app run for `seconds` of its own time: each frame counts its real duration, but
// at most as far as the engine lets one frame advance the page (maximumDeltaTime). On a
// loaded machine, whose frames are slow, the page then gets as far as on an idle one.
engine::FrameTask WaitAppSeconds(double seconds) {
    for (double lived = 0; lived < seconds;) {
        co_await engine::NextFrame();
        // If the cap were 0.25 s, a frame of 0.5 s would count as 0.25, and waiting 1 second would
        // take four such frames, not two.
        lived += std::min(engine::Time::unscaledDeltaTime(), engine::Time::maximumDeltaTime());
    }
}

// Looks once, in the current frame, and does not wait for the text to appear; a script puts a wait
// step before it when the control may come later.
engine::FrameTask TapText(std::string wanted, Failure failure) {
    engine::SceneObject* control = ControlShowing(wanted);
    const auto point = control ? ScreenPointOf(*control) : std::nullopt;
    if (!point) {
        *failure = "no visible, usable control shows \"" + wanted + "\"";
        co_return;
    }
    co_await Click(*point);
}

engine::FrameTask TapPath(std::string path, Failure failure) {
    engine::SceneObject* object = ObjectAtPath(path);
    const auto point = object ? ScreenPointOf(*object) : std::nullopt;
    if (!point) {
        *failure = "no active object at \"" + path + "\"";
        co_return;
    }
    co_await Click(*point);
}

/// Presses the pointer where one object shows, moves it in equal steps (one a
/// frame) to where another shows and releases it there.
engine::FrameTask DragPath(std::string from, std::string to, int frames, Failure failure) {
    // Both ends are found before the pointer is pressed, so a failed step leaves no button held
    // down.
    engine::SceneObject* start = ObjectAtPath(from);
    engine::SceneObject* end = ObjectAtPath(to);
    const auto a = start ? ScreenPointOf(*start) : std::nullopt;
    const auto b = end ? ScreenPointOf(*end) : std::nullopt;
    // When both ends are missing, the message names the start.
    if (!a || !b) {
        *failure = "no active object at \"" + (a ? to : from) + "\"";
        co_return;
    }
    auto& input = engine::World::Current().System<engine::InputSystem>();
    input.MovePointer(*a);
    input.PressPointer(0);
    co_await engine::NextFrame();
    for (int i = 1; i <= frames; ++i) {
        // With 10 frames the first move covers a tenth of the way and the last lands exactly on
        // the end point. The division relies on RunSteps having turned down a count below 1.
        input.MovePointer(*a + (*b - *a) * (static_cast<float>(i) / static_cast<float>(frames)));
        co_await engine::NextFrame();
    }
    // Released one frame after the last move, so the app has seen the pointer at the end point
    // before it sees the release.
    input.ReleasePointer(0);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

engine::FrameTask Answer(std::string wanted, double timeout, Failure failure) {
    std::function<bool()> waiting = QuestionWaiting;
    std::string what = "no question came";
    // The wait has just seen QuestionWaiting hold, which is why the box is used below without
    // another null test.
    co_await WaitFor(waiting, timeout, failure, what);
    if (!failure->empty()) co_return;
    MessageBoxPanel* box = MessageBoxPanel::Instance;
    // Only the box's own two buttons are searched, so the same word on a control elsewhere on the
    // screen is not tapped. A button the box does not have comes as null and is skipped.
    for (engine::Button* button : {box->yesBtn.alive(), box->noBtn.alive()}) {
        if (!button) continue;
        for (engine::Text* label : button->sceneObject().GetComponentsInChildren<engine::Text>())
            if (label->GetParsedText() == wanted) {
                if (const auto point = ScreenPointOf(button->sceneObject())) co_await Click(*point);
                co_return;
            }
    }
    *failure = "the question has no answer \"" + wanted + "\"";
}

engine::FrameTask Back() {
    auto& input = engine::World::Current().System<engine::InputSystem>();
    // Goes through the input system as an Escape key press, with the same two frames afterwards as
    // a click.
    input.PressKey(engine::KeyCode::Escape);
    input.ReleaseKey(engine::KeyCode::Escape);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
}

// The text goes to the field that has the focus, so a script taps the field first. The value is
// set in one call, not as single key presses.
void Type(const std::string& value, const Failure& failure) {
    engine::SceneObject* selected = engine::EventSystem::current().currentSelectedGameObject();
    auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
    if (!field || !field->isFocused()) {
        *failure = "no input field has the focus";
        return;
    }
    field->SetText(value);
}

// The picture is read when this frame is drawn; the next step waits for that, so
// what it does is not in the picture.
engine::FrameTask Screenshot(std::filesystem::path file) {
    auto& rendering = engine::World::Current().System<engine::RenderSystem>();
    // Without a rendering context the step is logged and counts as done, so a script with
    // screenshots can also run where nothing is drawn.
    if (!rendering.context()) {
        engine::Log("screenshot " + file.string() + " skipped: rendering is off");
        co_return;
    }
    rendering.RequestScreenshot(file.string());
    co_await engine::NextFrame();
}

void Snapshot(const std::string& file, const Failure& failure) {
    // A file that cannot be opened needs no test of its own: writes to a failed stream do nothing,
    // and good() below is then false.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << StateSnapshot::Take().dump(4) << "\n";
    if (!out.good()) *failure = "cannot write " + file;
}

/// Holds a page of the current dataset in front of the synthetic camera, once a dataset with it is active.
engine::FrameTask ShowPage(std::string page, double coverage, double tilt, double timeout, Failure failure) {
    tracking::SyntheticCameraPanel* panel = tracking::SyntheticCameraPanel::Instance;
    if (!panel) {
        *failure = "showing a page needs the synthetic camera (--camera synthetic)";
        co_return;
    }
    // The page name is captured by value because the condition is called again in later frames.
    std::function<bool()> active = [page] { return tracking::SyntheticCamera::HasPage(page); };
    std::string what = "no active dataset has a page \"" + page + "\"";
    co_await WaitFor(active, timeout, failure, what);
    std::string error;
    // Runs only when the wait succeeded, so a time-out message is not overwritten by a second
    // error.
    if (failure->empty() && !panel->camera->ShowPage(page, coverage, tilt, error)) *failure = error;
}

/// An experience stands on a found page: the target object carries it, grown in.
bool ExperiencePlaced() {
    for (tracking::TrackableBehaviour* target :
         engine::World::Current().System<tracking::TrackingSystem>().States().GetTrackableBehaviours()) {
        const tracking::TrackingStatus status = target->CurrentStatus();
        const bool found = status == tracking::TrackingStatus::DETECTED || status == tracking::TrackingStatus::TRACKED ||
                           status == tracking::TrackingStatus::EXTENDED_TRACKED;
        // A found page with no child has no experience on it yet, and a target being destroyed no
        // longer counts.
        if (!found || target->IsDestroying() || target->transform().childCount() == 0) continue;
        const engine::SceneObject& experience = target->transform().GetChild(0)->sceneObject();
        // An experience without a PrefabUnloader counts as placed as soon as it is there; one that
        // has it must wait for animationDone, a static flag and so not tied to this one target.
        if (!experience.GetComponent<PrefabUnloader>() || PrefabUnloader::animationDone) return true;
    }
    return false;
}

void HidePage(const Failure& failure) {
    if (!tracking::SyntheticCameraPanel::Instance)
        *failure = "hiding a page needs the synthetic camera (--camera synthetic)";
    else
        tracking::SyntheticCameraPanel::Instance->camera->HidePage();
}

void Inspect(const std::string& file, const Json& step, const Failure& failure) {
    std::vector<std::string> paths;
    // "paths" is optional, and entries that are not strings are skipped; with none left an empty
    // list is passed on.
    if (const auto listed = step.find("paths"); listed != step.end() && listed->is_array())
        for (const Json& path : *listed)
            if (path.is_string()) paths.push_back(path.get<std::string>());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << PageInspection::Inspect(paths).dump(4) << "\n";
    if (!out.good()) *failure = "cannot write " + file;
}

// A "timeout" that is not a number is treated like a missing one and gives the default.
double TimeoutOf(const Json& step) {
    const auto timeout = step.find("timeout");
    return timeout != step.end() && timeout->is_number() ? timeout->get<double>() : kDefaultTimeout;
}

/// The value of a step's kind, checked to be of the expected JSON type.
template <class T>
std::optional<T> Value(const Json& step, const char* key) {
    // A missing key and a value of the wrong type both give nullopt. A step such as
    // {"wait_frames": "5"} therefore matches no branch in RunSteps and ends as an unknown step.
    const auto value = step.find(key);
    if (value == step.end()) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        if (value->is_string()) return value->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value->is_boolean()) return value->get<bool>();
    } else {
        // A number is converted to T, so 2.7 read as an int gives 2.
        if (value->is_number()) return value->get<T>();
    }
    return std::nullopt;
}

// An author's edit of a file (replacing one text with another), written whole, so a
// script can show the preview reloading what changed.
void EditFile(const std::string& file, const Json& step, const Failure& failure) {
    // An empty "replace" is refused because find() would match it at position 0 and the edit would
    // become an insertion at the start of the file.
    const auto replace = Value<std::string>(step, "replace"), with = Value<std::string>(step, "with");
    if (!replace || replace->empty() || !with) {
        *failure = "\"replace\" (not empty) and \"with\" are texts";
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    // Only the first occurrence is replaced. The stream is false here when the file did not open,
    // which picks between the two messages below.
    const size_t at = in ? text.find(*replace) : std::string::npos;
    if (at == std::string::npos) {
        *failure = in ? "\"" + *replace + "\" is not in " + file : "cannot read " + file;
        return;
    }
    text.replace(at, replace->size(), *with);
    // The new text goes to a neighbouring file that is then renamed over the original, so a
    // program polling the original does not read it half written. Staying in the same folder keeps
    // the rename within one file system.
    const std::string temporary = file + ".edit";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last bytes, so the test of the stream below also covers a write that
    // fails only then.
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(temporary, file, error);
    if (!out || error) {
        std::filesystem::remove(temporary, error);
        *failure = "cannot write " + file;
    }
}

}  // namespace

engine::Result<nlohmann::ordered_json> AutomationScript::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Result<Json>::Fail("cannot read the script " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    // The false argument turns exceptions off: broken JSON comes back as a discarded value and is
    // handled like a root that is not an array.
    Json steps = Json::parse(text.str(), nullptr, false);
    if (steps.is_discarded() || !steps.is_array())
        return engine::Result<Json>::Fail(file.string() + ": a script is a JSON array of steps");
    // Only the shape is checked here; an unknown kind of step is noticed when its turn comes.
    // Steps are counted from 0, as in the failure line of RunSteps.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!steps[i].is_object())
            return engine::Result<Json>::Fail(file.string() + ": step " + std::to_string(i) + " is not an object");
    return engine::Result<Json>::Ok(std::move(steps));
}

// steps and screenshotFolder have to be set before this runs, as the task reads both.
void AutomationScript::Start() { StartTask(RunSteps()); }

engine::FrameTask AutomationScript::RunSteps() {
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Json step = steps[index];
        // A new string for each step, shared with the helper's task, which outlives single frames
        // and has no return value to report through.
        Failure failure = std::make_shared<std::string>();
        // The first key that matches in this order decides the kind: {"wait_frames": 2,
        // "tap_text": "OK"} only waits. Flags must be true, so {"back": false} is an unknown step.
        if (auto seconds = Value<double>(step, "wait_seconds")) {
            co_await WaitAppSeconds(*seconds);
        } else if (auto frames = Value<int>(step, "wait_frames")) {
            co_await WaitFrames(*frames);
        } else if (auto text = Value<std::string>(step, "wait_text")) {
            // Named arguments: temporaries in a co_await expression are not safe with every compiler.
            std::function<bool()> shown = [t = *text] { return AnyTextContains(t); };
            std::string what = "no visible text contains \"" + *text + "\"";
            co_await WaitFor(shown, TimeoutOf(step), failure, what);
        } else if (auto menu = Value<std::string>(step, "wait_menu")) {
            // The menu manager and its top are looked up again at each poll, because either may
            // still be missing when the wait begins.
            std::function<bool()> onTop = [m = *menu] {
                Menu<>* top = MenuManager::Instance ? MenuManager::Instance->top() : nullptr;
                return top && top->TypeName() == m;
            };
            std::string what = "\"" + *menu + "\" did not come to the top of the menu stack";
            co_await WaitFor(onTop, TimeoutOf(step), failure, what);
        } else if (auto tapText = Value<std::string>(step, "tap_text")) {
            co_await TapText(*tapText, failure);
        } else if (auto path = Value<std::string>(step, "tap_path")) {
            co_await TapPath(*path, failure);
        } else if (auto dragged = Value<std::string>(step, "drag_path")) {
            const auto to = Value<std::string>(step, "to_path");
            // A drag takes 10 moves unless the step says otherwise.
            const int frames = Value<int>(step, "frames").value_or(10);
            if (!to || frames < 1)
                *failure = "\"to_path\" names where the drag ends, and \"frames\" is at least 1";
            else
                co_await DragPath(*dragged, *to, frames, failure);
        } else if (auto answer = Value<std::string>(step, "answer")) {
            co_await Answer(*answer, TimeoutOf(step), failure);
        } else if (Value<bool>(step, "back").value_or(false)) {
            co_await Back();
        } else if (auto typed = Value<std::string>(step, "type")) {
            Type(*typed, failure);
        } else if (auto picture = Value<std::string>(step, "screenshot")) {
            co_await Screenshot(screenshotFolder / *picture);
        } else if (auto file = Value<std::string>(step, "snapshot")) {
            Snapshot(*file, failure);
        } else if (auto page = Value<std::string>(step, "show_page")) {
            const auto coverage = Value<double>(step, "coverage"), tilt = Value<double>(step, "tilt");
            // The two sides differ only when a key is present but not a number. "tilt": "10" is
            // then an error and does not silently become the default.
            if (step.contains("coverage") != coverage.has_value() || step.contains("tilt") != tilt.has_value())
                *failure = "\"coverage\" and \"tilt\" are numbers";
            else
                co_await ShowPage(*page, coverage.value_or(tracking::SyntheticCamera::kDefaultCoverage),
                                  tilt.value_or(0), TimeoutOf(step), failure);
        } else if (Value<bool>(step, "wait_placed").value_or(false)) {
            std::function<bool()> placed = ExperiencePlaced;
            std::string what = "no experience was placed on a page";
            co_await WaitFor(placed, TimeoutOf(step), failure, what);
        } else if (Value<bool>(step, "hide_page").value_or(false)) {
            HidePage(failure);
        } else if (auto inspection = Value<std::string>(step, "inspect")) {
            Inspect(*inspection, step, failure);
        } else if (auto edited = Value<std::string>(step, "edit_file")) {
            EditFile(*edited, step, failure);
        } else if (Value<bool>(step, "quit").value_or(false)) {
            // Leaves the loop for the successful ending below, so the steps after a quit are not
            // run and the status is 0.
            break;
        } else {
            *failure = "unknown step";
        }
        // The first failure ends the session. The line holds the step's index and its full JSON,
        // and goes to standard error as well as the log.
        if (!failure->empty()) {
            const std::string line = "script step " + std::to_string(index) + " " + step.dump() + " failed: " + *failure;
            engine::LogError(line);
            std::cerr << line << std::endl;
            exitStatus = kFailedStepStatus;
            engine::Application::Quit();
            co_return;
        }
    }
    // Reached by a quit step or after the last step; an empty script comes here at once.
    exitStatus = 0;
    engine::Application::Quit();
}
