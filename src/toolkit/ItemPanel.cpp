/*
 * Drives an information panel from taps on scene objects. Start finds the two text holders under
 * the first child and fits the panel to the screen and the mode. Update first moves the panel to
 * the object of interest, then turns a tap into Show or Hide. Show reads the texts from the tapped
 * object's labeler, fires the slide-in trigger and plays the sound; Hide slides the panel out and
 * ends the sound. The collider name kept between taps tells a repeated tap from a new one.
 */
#include "toolkit/ItemPanel.h"

#include <optional>

#include "core/SoundManager.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/RichTextLabel.h"
#include "toolkit/MainChannel.h"
#include "toolkit/ScreenTap.h"

namespace {

/// What an item labeler says of its object.
struct LabelTexts {
    std::string name, desc, sound;
};

/// The texts of the object's item labeler, read through its described fields;
/// none when the object has no labeler.
std::optional<LabelTexts> LabelerOf(const engine::SceneObject& object) {
    // Found by type name and read through its field descriptions, so this code needs no
    // ItemLabeler header. The names used here must match the described ones, or the text comes
    // back empty.
    engine::Component* labeler = object.GetComponent("ItemLabeler");
    if (!labeler || !labeler->type()) return std::nullopt;
    const engine::TypeInfo& type = *labeler->type();
    const auto text = [&](const char* fieldName) -> std::string {
        const engine::FieldInfo* field = type.FindField(fieldName);
        if (!field) return "";
        engine::Json value;
        engine::SaveContext context;
        // The field writes itself as JSON from the object that type.self makes of the component;
        // anything but a string is read as empty.
        field->write(type.self(*labeler), value, context);
        return value.is_string() ? value.get<std::string>() : "";
    };
    return LabelTexts{text("labelName"), text("labelDesc"), text("labelSound")};
}

engine::Text* TextOfChild(const engine::SceneObject* parent, int index) {
    // A missing panel or child gives null, which the name and description accessors accept: they
    // read as empty and ignore writes.
    const bool exists = parent && index < parent->transform().childCount();
    return exists ? parent->transform().GetChild(index)->sceneObject().GetComponent<engine::Text>() : nullptr;
}

void FireTrigger(const engine::SceneObject& object, const char* trigger) {
    if (auto* animator = object.GetComponentInChildren<engine::Animator>()) animator->SetTrigger(trigger);
}

}  // namespace

engine::SceneObject* ItemPanel::Panel() const {
    return transform().childCount() > 0 ? &transform().GetChild(0)->sceneObject() : nullptr;
}

std::string ItemPanel::itemName() const { return itemNameHolder ? itemNameHolder->text : ""; }
void ItemPanel::SetItemName(std::string value) {
    if (itemNameHolder) itemNameHolder->text = std::move(value);
}
std::string ItemPanel::itemDesc() const { return itemDescHolder ? itemDescHolder->text : ""; }
void ItemPanel::SetItemDesc(std::string value) {
    if (itemDescHolder) itemDescHolder->text = std::move(value);
}

// Scales from the authored size, so it must run once: a view 1080 pixels high multiplies the scale
// by 1080 / 540 = 2, and a second run would double it again.
void ItemPanel::Start() {
    engine::SceneObject* panel = Panel();
    itemNameHolder = TextOfChild(panel, 0);
    itemDescHolder = TextOfChild(panel, 1);
    isPanelVisible = false;
    if (!panel) return;
    // The panel keeps its proportion to a 540-pixel-high screen.
    if (const engine::Camera* camera = engine::Camera::main())
        panel->transform().SetLocalScale(panel->transform().localScale() * (static_cast<float>(camera->pixelHeight()) / 540));
    if (infoMode != InfoMode::NameOnly) return;
    // The name alone, in the description holder, centred on a small panel.
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(0, 250);
        rect->SetSizeWithCurrentAnchors(1, 40);
    }
    // Show writes the name into this holder in name-only mode, which is why the description label
    // is the one laid out here.
    if (engine::Text* desc = itemDescHolder.get()) {
        if (auto* rect = desc->sceneObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(engine::Vector2(0, 0));
            rect->SetSizeWithCurrentAnchors(0, 230);
            rect->SetSizeWithCurrentAnchors(1, 35);
        }
        desc->alignment = engine::TextAlignment::Center;
        // Only the rich label has these two settings; a plain text keeps the alignment alone.
        if (auto* rich = dynamic_cast<text::RichTextLabel*>(desc)) {
            rich->fontSizeMax = 32;
            rich->characterSpacing = 3;
        }
    }
}

void ItemPanel::Update() {
    const engine::Camera* camera = engine::Camera::main();
    engine::SceneObject* panel = Panel();
    if (ofInterest && camera && panel)
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
            // Recomputed each frame, as the object or the camera may move. Hide leaves ofInterest
            // set, so the panel keeps following while it slides out.
            const engine::Vector3 screen = camera->WorldToScreenPoint(ofInterest->transform().position());
            rect->SetAnchoredPosition(engine::Vector2(screen.x, screen.y));
        }
    if (!ScreenTap::PointerWentDown()) return;
    const auto hit = ScreenTap::Cast(camera);
    // A trigger collider counts as empty space. The comparison is by collider name, so another
    // object whose collider has the same name also closes the panel. A differently named one goes
    // straight to Show, with no Hide in between.
    if (hit && !hit->collider->isTrigger && hit->collider->name() != ofInterestName)
        Show(hit->sceneObject(), hit->collider->name());
    else if (isPanelVisible)
        Hide();
}

void ItemPanel::Show(engine::SceneObject& tapped, const std::string& colliderName) {
    isPanelVisible = true;
    ofInterest = &tapped;
    ofInterestName = colliderName;
    const auto label = LabelerOf(tapped);
    if (!label) return;
    if (infoMode == InfoMode::NameOnly) {
        SetItemDesc(label->name);
    } else {
        SetItemName(label->name);
        // The tab indents the first line of the description.
        SetItemDesc("\t" + label->desc);
    }
    FireTrigger(sceneObject(), "SlideIn");
    PlayOnMainChannel(label->sound);
}

void ItemPanel::Hide() {
    isPanelVisible = false;
    // Cleared so that the next tap on the same object opens the panel again.
    ofInterestName = "";
    FireTrigger(sceneObject(), "SlideOut");
    // Ends the additive sounds and clears the main channel: the narration stops.
    if (SoundManager* manager = SoundManager::Instance()) manager->DestroyAdditiveSrcs();
}

void ItemPanel::Describe(engine::TypeBuilder<ItemPanel>& t) { PAGELUME_FIELDS(t, infoMode); }
