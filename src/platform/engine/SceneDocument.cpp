/*
 * Turns JSON documents into live objects and writes object trees back in the same form. On
 * loading, MakeObject builds the tree, registers ids and queues the components' fields, and Load
 * reads the queue afterwards. Problems gather in the shared LoadContext instead of stopping the
 * work, and a single one abandons the whole batch. On saving, SaveDocument numbers the tree first,
 * so that SaveObject can write ids for objects it has not reached yet.
 */
#include "platform/engine/SceneDocument.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

// Reads a document in two passes: objects and components first, fields after,
// so that references may point anywhere in the document.
class DocumentReader {
public:
    DocumentReader(const DocumentLoadOptions& options) : options_(options) {
        context_.document = options.documentName;
        context_.assets = options.assets;
        context_.externals = options.externals;
        context_.externalAssets = options.externalAssets;
        // Gives useful answers only once the first pass has filled ids_; an unknown id yields
        // null. The lambda captures this, so the reader must stay where it is while the context is
        // in use.
        context_.resolveId = [this](std::string_view id) -> Object* {
            auto it = ids_.find(std::string(id));
            return it == ids_.end() ? nullptr : it->second;
        };
    }

    DocumentLoadResult Load(const Json& document) {
        DocumentLoadResult result;
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            context_.Error("a document is an object with an \"objects\" array");
            result.errors = context_.errors;
            return result;
        }
        World& world = World::Current();
        // Spans both passes, so that Awake and OnEnable wait until the fields have been read.
        World::LoadBatch batch(world);
        for (const Json& o : document["objects"]) {
            if (SceneObject* root = MakeObject(o, options_.parent, "")) result.roots.push_back(root);
        }
        for (auto& pending : pendingFields_) ReadComponentFields(pending);
        result.errors = context_.errors;
        // The roots are cleared along with the batch because the caller must not receive pointers
        // to abandoned objects.
        if (!result.ok()) {
            batch.Abandon();
            result.roots.clear();
        }
        return result;
    }

private:
    struct PendingFields {
        Component* component;
        // Points into the caller's document, which therefore has to stay unchanged until the
        // second pass is over.
        const Json* fields;
        std::string objectPath;
    };

    // A node without an id is fine. On a duplicate the first target keeps the id, and the recorded
    // error fails the load, which is why callers can ignore the return value.
    bool RegisterId(const Json& node, Object* target) {
        if (!node.contains("id")) return true;
        if (!node["id"].is_string()) return context_.TypeError("a string id", node["id"]);
        const std::string id = node["id"].get<std::string>();
        if (!ids_.emplace(id, target).second) {
            context_.Error("the id '" + id + "' is used twice");
            return false;
        }
        return true;
    }

    void ReadTransform(const Json& node, Transform& t) {
        if (!node.contains("transform")) return;
        const Json& tr = node["transform"];
        if (!tr.is_object()) {
            context_.TypeError("a transform object", tr);
            return;
        }
        context_.field = "transform";
        for (auto it = tr.begin(); it != tr.end(); ++it) {
            if (it.key() == "position") {
                // Each part starts from its neutral value and is applied only when its read
                // succeeds; a part that is left out does not touch the transform.
                Vector3 p{0, 0, 0};
                if (FieldCodec<Vector3>::Read(it.value(), p, context_)) t.SetLocalPosition(p);
            } else if (it.key() == "rotation") {
                Quaternion q{1, 0, 0, 0};
                if (FieldCodec<Quaternion>::Read(it.value(), q, context_)) t.SetLocalRotation(q);
            } else if (it.key() == "scale") {
                Vector3 s{1, 1, 1};
                if (FieldCodec<Vector3>::Read(it.value(), s, context_)) t.SetLocalScale(s);
            } else {
                context_.Error("unknown transform key '" + it.key() + "'");
            }
        }
        context_.field.clear();
    }

    // Reads a key that may be absent. Absence leaves out as it was, so the value the caller put
    // there serves as the default. The field name is set only around the read, to place an error.
    template <class T>
    bool Optional(const Json& node, const char* key, T& out) {
        if (!node.contains(key)) return true;
        context_.field = key;
        const bool ok = FieldCodec<T>::Read(node[key], out, context_);
        context_.field.clear();
        return ok;
    }

    // Makes one object, then its components, then its children by recursion, so a parent exists
    // before anything is attached to it. The path built on the way, such as "Menu/Button", is what
    // error lines show. An object that turns out faulty is still returned; the recorded error
    // makes Load discard it.
    SceneObject* MakeObject(const Json& node, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            context_.TypeError("an object", node);
            return nullptr;
        }
        std::string name = "Object";
        Optional(node, "name", name);
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        context_.object = path;
        SceneObject& object = World::Current().CreateObject(name, parent, options_.scene);
        RegisterId(node, &object);
        bool active = true;
        Optional(node, "active", active);
        Optional(node, "layer", object.layer);
        Optional(node, "tag", object.tag);
        ReadTransform(node, object.transform());
        object.SetActive(active);
        if (node.contains("components")) MakeComponents(node["components"], object, path);
        if (node.contains("children")) {
            if (!node["children"].is_array()) {
                context_.TypeError("an array of children", node["children"]);
            } else {
                for (const Json& child : node["children"]) MakeObject(child, &object.transform(), path);
            }
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            static const char* known[] = {"id", "name", "active", "layer", "tag", "transform", "components", "children"};
            if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
                // Making the children moved the context to their paths, so it is set back before
                // this object's own keys are reported.
                context_.object = path;
                context_.Error("unknown object key '" + it.key() + "'");
            }
        }
        return &object;
    }

    void MakeComponents(const Json& list, SceneObject& object, const std::string& path) {
        context_.object = path;
        if (!list.is_array()) {
            context_.TypeError("an array of components", list);
            return;
        }
        for (const Json& node : list) {
            context_.object = path;
            if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
                context_.TypeError("a component {\"type\": name, ...}", node);
                continue;
            }
            const std::string type = node["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Global().Find(type);
            Component* component = nullptr;
            // An object already has its transform, so this entry adds nothing; it lets the
            // document give the transform an id and fields.
            if (type == "Transform") {
                component = &object.transform();
            } else if (!info || !info->create) {
                context_.Error("unknown component type '" + type + "'");
                continue;
            } else {
                component = object.AddComponent(type);
            }
            RegisterId(node, component);
            // The flag is a plain bool that refers to nothing, so it can be read at once, unlike
            // the fields.
            if (node.contains("enabled")) {
                auto* behaviour = dynamic_cast<Behaviour*>(component);
                context_.field = "enabled";
                if (!behaviour) context_.Error("a " + type + " has no enabled flag");
                else FieldCodec<bool>::Read(node["enabled"], behaviour->enabled, context_);
                context_.field.clear();
            }
            // Deferred because a field may name an id that appears further on in the document.
            if (node.contains("fields")) pendingFields_.push_back({component, &node["fields"], path});
        }
    }

    void ReadComponentFields(const PendingFields& pending) {
        context_.object = pending.objectPath;
        const TypeInfo* info = pending.component->type();
        if (!info || !info->self) {
            context_.Error("a " + pending.component->TypeName() + " has no fields");
            return;
        }
        context_.field.clear();
        ReadFields(*info, info->self(*pending.component), *pending.fields, context_);
    }

    const DocumentLoadOptions& options_;
    LoadContext context_;
    std::unordered_map<std::string, Object*> ids_;
    std::vector<PendingFields> pendingFields_;
};

// Writes the keys that MakeObject reads, one object at a time down the tree. The context's idOf
// must already be set, as SaveDocument does.
Json SaveObject(const SceneObject& object, SaveContext& context) {
    Json node = Json::object();
    node["id"] = context.idOf(&object);
    node["name"] = object.name;
    node["active"] = object.activeSelf();
    node["layer"] = object.layer;
    node["tag"] = object.tag;
    const Transform& t = object.transform();
    node["transform"] = Json{{"position", FieldCodec<Vector3>::Write(t.localPosition(), context)},
                             {"rotation", FieldCodec<Quaternion>::Write(t.localRotation(), context)},
                             {"scale", FieldCodec<Vector3>::Write(t.localScale(), context)}};
    // The transform is listed for its id alone, so that references to it resolve on loading; its
    // values are in the "transform" key above.
    Json components = Json::array({Json{{"type", "Transform"}, {"id", context.idOf(&t)}}});
    for (const auto& c : object.components()) {
        if (c.get() == &t) continue;
        const TypeInfo* info = c->type();
        // MakeComponents rejects a type it cannot create, and that one error would fail the load
        // of the whole copy, so such a component is skipped with a warning.
        if (!info || !info->create) {
            LogWarning("copy of '" + object.name + "': its unregistered component " + c->TypeName() + " is left out");
            continue;
        }
        Json entry{{"type", info->name}, {"id", context.idOf(c.get())}};
        // Written for behaviours only, since loading reports an enabled flag on any other
        // component as an error.
        if (auto* b = dynamic_cast<const Behaviour*>(c.get())) entry["enabled"] = b->enabled;
        if (info->self) entry["fields"] = WriteFields(*info, info->self(*c), context);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : t.children())
        if (!child->sceneObject().IsDestroying()) children.push_back(SaveObject(child->sceneObject(), context));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

DocumentLoadResult LoadDocument(const Json& document, const DocumentLoadOptions& options) {
    return DocumentReader(options).Load(document);
}

DocumentLoadResult LoadDocumentText(const std::string& text, const DocumentLoadOptions& options) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which becomes an
    // ordinary error entry here.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        DocumentLoadResult result;
        result.errors.push_back((options.documentName.empty() ? "" : options.documentName + ": ") + "not valid JSON");
        return result;
    }
    return LoadDocument(document, options);
}

Scene* LoadSceneDocument(const Json& document, const std::string& sceneName, AssetSource* assets) {
    World& world = World::Current();
    // The scene has to exist before loading, since the options point to it, so a failed load must
    // unload it again.
    Scene& scene = world.CreateScene(sceneName);
    DocumentLoadOptions options;
    options.documentName = sceneName;
    options.scene = &scene;
    options.assets = assets;
    DocumentLoadResult result = LoadDocument(document, options);
    if (!result.ok()) {
        for (const auto& e : result.errors) LogError(e);
        world.UnloadScene(scene);
        return nullptr;
    }
    return &scene;
}

Json SaveDocument(const SceneObject& root, SaveContext& context) {
    std::unordered_map<const Object*, std::string> ids;
    root.VisitSubtree(true, [&](const SceneObject& o) {
        // The map's size before the insertion is the number, so no two ids match: the first object
        // visited is o0, its two components c1 and c2, and the next object o3.
        ids[&o] = "o" + std::to_string(ids.size());
        for (const auto& c : o.components()) ids[c.get()] = "c" + std::to_string(ids.size());
    });
    // Copies the map, because the context outlives this call. An empty string tells that an object
    // lies outside the saved tree.
    context.idOf = [ids](const Object* o) {
        auto it = ids.find(o);
        return it == ids.end() ? std::string() : it->second;
    };
    return Json{{"objects", Json::array({SaveObject(root, context)})}};
}

}  // namespace engine
