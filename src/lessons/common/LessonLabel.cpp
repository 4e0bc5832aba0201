/*
 * Reads and writes label text through one interface for two component kinds. Each function tries
 * the UI text first and the standing 3D label second, so an object carrying both uses only its UI
 * text.
 */
#include "lessons/common/LessonLabel.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/text/RichTextLabel3D.h"

bool LessonLabel::SetText(engine::SceneObject* label, const std::string& text) {
    if (!label) return false;
    // The comma expression assigns the text and then returns true.
    if (auto* ui = label->GetComponent<engine::Text>()) return ui->text = text, true;
    if (auto* standing = label->GetComponent<text::RichTextLabel3D>()) return standing->text = text, true;
    return false;
}

std::string LessonLabel::Text(const engine::SceneObject* label) {
    if (!label) return "";
    if (auto* ui = label->GetComponent<engine::Text>()) return ui->text;
    if (auto* standing = label->GetComponent<text::RichTextLabel3D>()) return standing->text;
    return "";
}

std::string LessonLabel::PlainText(const engine::SceneObject* label) {
    if (!label) return "";
    // Parsed text drops the markup, so compare against this rather than Text when the label may be
    // styled.
    if (auto* ui = label->GetComponent<engine::Text>()) return ui->GetParsedText();
    if (auto* standing = label->GetComponent<text::RichTextLabel3D>()) return standing->GetParsedText();
    return "";
}

bool LessonLabel::HasLabel(const engine::SceneObject* label) {
    return label && (label->GetComponent<engine::Text>() || label->GetComponent<text::RichTextLabel3D>());
}
