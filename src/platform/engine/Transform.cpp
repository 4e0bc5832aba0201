/*
 * Keeps a tree of transforms, each with a local position, rotation and scale, and derives world
 * values through the parents. A local setter marks the transform and everything below it dirty,
 * and localToWorldMatrix rebuilds the cached matrix on the next read; world rotation and scale are
 * multiplied up the chain on each call. World setters convert to local values and go through the
 * local setters. A transform stands either in its parent's children_ or in its scene's root list,
 * and SetParent keeps those lists, the scene and the active state in step.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : sceneObject().scene()->RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : sceneObject().scene()->RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // Clamped after the removal, when the list is one shorter. Moving A to index 5 in A, B, C
    // leaves two entries, so the index becomes 2 and the order B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// Takes one name per level: "Arm/Hand" looks for Arm among the children, then for Hand below it.
// The first child that matches is followed without trying later ones of the same name. An empty
// path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->name() == part) { next = child; break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Leaves the transform in neither list, so the caller must put it into one. It has to run before
// the object changes scene, because a root is looked up in the list of its present scene.
void Transform::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : sceneObject().scene()->RootTransforms();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        LogError("SetParent: '" + name() + "' cannot be moved below its own descendant '" + newParent->name() + "'");
        return;
    }
    // The world pose is read while the old parent is still in place; afterwards it could not be
    // recovered.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        sceneObject().MoveToScene(newParent->sceneObject().scene());
    } else {
        sceneObject().scene()->RootTransforms().push_back(this);
    }
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives -3, and -2 times -3 is 6 again. The lower bound prevents a division by zero,
        // and as the sign of 0 is 0 the local scale then becomes 0.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-9f)) * glm::sign(parentScale));
    }
    // Comes last, so that enable and disable hooks run with the new parent and pose in place.
    sceneObject().UpdateActiveInHierarchy();
}

void Transform::MarkDirty() {
    // Rebuilding a matrix rebuilds those of its ancestors first, so below a dirty transform
    // everything is dirty already and the walk can stop.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    // Cleared so that MarkDirty does not return early and the mark reaches the children.
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied from right to left: a point is scaled, then rotated, then moved.
        Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4x4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    // Built from the rotations alone, so scale cannot distort it; normalizing keeps rounding
    // errors from growing along the chain.
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent rotation * local = q for the local part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }

// Multiplied axis by axis without regard to rotations between the levels, so it is only an
// approximation under a rotated, unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // TransformDirection leaves scale out: an offset of 2 along the object's own z moves it 2
    // world units even at scale 3.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion q = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back. Around x 1, an object at x 3
    // turned 180 degrees about y has its offset go from 2 to -2 and lands at x -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    SetRotation(LookRotation(worldPoint - position(), worldUp));
}

// Points use w = 1 so that the translation applies; the vector versions use 0, which drops it but
// keeps scale. The direction versions only rotate, so length is kept.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return Vector3(worldToLocalMatrix() * Vector4(p, 1)); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return Vector3(worldToLocalMatrix() * Vector4(v, 0)); }

}  // namespace engine
