#pragma once
// Position, rotation and scale of a scene object, and its place in the object tree.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // Tree.
    Transform* parent() const { return parent_; }
    /// Moves this transform under another (nullptr: a root of its scene). With
    /// worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// The descendant at a path of names ("Panel/Title"), or a direct child by name.
    Transform* Find(std::string_view path) const;
    /// The first descendant of that name, depth first (including inactive ones).
    Transform* FindDeep(std::string_view name) const;
    /// True when this is other or lies below it.
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // Local pose.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

    // Movement.
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    /// Turns forward (+Z) toward a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));

    // Conversions between local and world space.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{1.0f};
    mutable bool dirty_ = true;
};

}  // namespace engine
