/*
 * Lays out markup in a box centred on a scene object, draws it, and finds links by casting a
 * pointer ray onto the label's plane. BoxToLocal() is the one mapping between box points and local
 * space: drawing uses it directly and link lookup uses its inverse, so both agree on where a
 * character is. Block() copies the public fields into the block before each use.
 */
#include "platform/text/RichTextLabel3D.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"

namespace text {

using engine::Vector2;
using engine::Vector3;

void RichTextLabel3D::Describe(engine::TypeBuilder<RichTextLabel3D>& t) {
    t.Base<engine::Renderer>();
    PAGELUME_FIELDS(t, text, font, fontSize, enableAutoSizing, fontSizeMin, fontSizeMax, characterSpacing, alignment,
                    enableWordWrapping, color, boxSize);
    t.Operation("SetText", &RichTextLabel3D::SetText);
}

RichTextLabel3D::RichTextLabel3D() { sharedMaterials.push_back(std::make_shared<engine::Material>("Sprites/Default")); }

RichTextBlock& RichTextLabel3D::Block() {
    block_.SetFont(font);
    block_.SetText(text);
    block_.SetSettings(LabelLayout(*this, boxSize));
    return block_;
}

std::string RichTextLabel3D::GetParsedText() { return Block().Parsed().plainText; }
const engine::TextLayoutResult& RichTextLabel3D::Layout() { return Block().Layout(); }

engine::Matrix4x4 RichTextLabel3D::BoxToLocal() const {
    // The default 200 by 50 box has its corner at (-10, 2.5) in local units.
    const Vector3 topLeft(-boxSize.x / 2 * unitsPerPoint, boxSize.y / 2 * unitsPerPoint, 0);
    // Points are scaled first and then moved: box point (10, -5) becomes (1, -0.5), then (-9, 2).
    return glm::scale(glm::translate(engine::Matrix4x4(1), topLeft), Vector3(unitsPerPoint));
}

std::string RichTextLabel3D::FindLinkAt(Vector2 localPoint) {
    const engine::Vector4 box = glm::inverse(BoxToLocal()) * engine::Vector4(localPoint, 0, 1);
    return Block().FindLinkAt({box.x, box.y});
}

std::string RichTextLabel3D::FindLinkUnderPointer(Vector2 screenPoint, const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint, 0});
    // In local space the label's plane is z = 0, so the intersection needs only the z components.
    const Vector3 origin = transform().InverseTransformPoint(ray.origin);
    const Vector3 direction = transform().InverseTransformDirection(ray.direction);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::abs(direction.z) < 1e-6f) return {};
    const float along = -origin.z / direction.z;  // where the ray meets the label's plane
    // A negative value puts the plane behind the ray's start, where nothing can be pointed at.
    if (along < 0) return {};
    const Vector3 hit = origin + direction * along;
    return FindLinkAt({hit.x, hit.y});
}

void RichTextLabel3D::DrawGeometry(engine::Material& material, const engine::CameraView& view, int pass) {
    const engine::Matrix4x4 model = transform().localToWorldMatrix() * BoxToLocal();
    // This is depth along the view direction; the lower limit keeps the division below finite for
    // a label at or behind the camera.
    const float distance = std::max(0.01f, glm::dot(transform().position() - view.position, view.forward));
    const float worldPerPoint = unitsPerPoint * glm::length(Vector3(transform().localToWorldMatrix()[0]));
    // Only perspective shrinks with depth: 1000 pixels per unit at depth one, 0.2 world units per
    // point and depth 4 give 50.
    const float pixelsPerPoint = view.pixelsPerUnitAtOne * worldPerPoint / (view.orthographic ? 1 : distance);
    Block().Draw(model, color, pixelsPerPoint, &material, pass);
}

}  // namespace text
