/*
 * Moves field values between C++ objects and JSON. ReadFields and WriteFields walk a type's fields
 * and hand each value to that field's own reader or writer, while the contexts carry ids, outside
 * objects, the current field path and the errors so far. Readers report a problem through the
 * LoadContext and return false, so one pass can gather several errors. Objects outside the written
 * tree travel as list positions, so loading needs the externals in the order the writer collected
 * them.
 */
#include "platform/engine/FieldCodec.h"

namespace engine {

// Builds the prefix from the parts that are set: document a, object b and field c.d give "a:
// object 'b': field 'c.d': " before the message.
void LoadContext::Error(const std::string& message) {
    std::string where = document.empty() ? "" : document + ": ";
    if (!object.empty()) where += "object '" + object + "': ";
    if (!field.empty()) where += "field '" + field + "': ";
    errors.push_back(where + message);
}

// Returns false so that a reader can report and fail in one statement. Text over 60 characters is
// cut to 57 plus three dots.
bool LoadContext::TypeError(const char* what, const Json& found) {
    std::string shown = found.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    Error(std::string("expected ") + what + ", found " + shown);
    return false;
}

// Gives null for no target, a ref when idOf knows an id, and otherwise an index into externals.
// With two objects already listed, the next gets 2; a target met twice is listed twice.
Json SaveContext::Reference(const Object* target) {
    if (!target) return nullptr;
    const std::string id = idOf ? idOf(target) : std::string();
    if (!id.empty()) return Json{{"ref", id}};
    externals.push_back(const_cast<Object*>(target));
    return Json{{"external", externals.size() - 1}};
}

bool FieldCodec<Quaternion>::Read(const Json& v, Quaternion& out, LoadContext& c) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        return c.TypeError("[x, y, z, w] or Euler angles [x, y, z]", v);
    float n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadNumber(v[i], n[i], c)) return false;
    // Three numbers are Euler angles, four a quaternion. The document's order is x, y, z, w but
    // the constructor takes w first, hence n[3] in front. Assigning only here leaves out unchanged
    // after a bad number.
    out = v.size() == 3 ? QuaternionFromEuler({n[0], n[1], n[2]}) : glm::normalize(Quaternion(n[3], n[0], n[1], n[2]));
    return true;
}

Json FieldCodec<Quaternion>::Write(const Quaternion& q, SaveContext&) {
    return Json::array({FloatJson(q.x), FloatJson(q.y), FloatJson(q.z), FloatJson(q.w)});
}

bool FieldCodec<Color>::Read(const Json& v, Color& out, LoadContext& c) {
    if (v.is_string()) {
        if (auto parsed = Color::Parse(v.get<std::string>())) {
            out = *parsed;
            return true;
        }
        return c.TypeError("a colour", v);
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadNumber(v[i], channels[i], c)) return false;
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    return c.TypeError("[r, g, b, a] or \"#RRGGBB\"", v);
}

Json FieldCodec<Color>::Write(const Color& v, SaveContext&) {
    return Json::array({FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)});
}

// Tries external before ref. componentType may be null; otherwise it is set only when a ref names
// a component, and it views the string inside v, so v must outlive it.
Object* ResolveReference(const Json& v, LoadContext& c, std::string_view* componentType) {
    if (!v.is_object()) {
        c.TypeError("a reference {\"ref\": id}", v);
        return nullptr;
    }
    if (v.contains("external") && v["external"].is_number_unsigned()) {
        const size_t i = v["external"].get<size_t>();
        if (i < c.externals.size()) return c.externals[i];
        c.Error("unknown external reference " + v.dump());
        return nullptr;
    }
    if (!v.contains("ref") || !v["ref"].is_string()) {
        c.TypeError("a reference {\"ref\": id}", v);
        return nullptr;
    }
    const std::string id = v["ref"].get<std::string>();
    if (componentType && v.contains("component") && v["component"].is_string())
        *componentType = v["component"].get_ref<const std::string&>();
    Object* target = c.resolveId ? c.resolveId(id) : nullptr;
    if (!target) c.Error("reference to unknown id '" + id + "'");
    return target;
}

namespace {

// The JSON kind decides the argument's type: 3 becomes an int, 3.0 a float. The color key is
// tested before the general object case, which would take it for a reference and refuse it.
bool ReadArgument(const Json& v, Argument& out, LoadContext& c) {
    if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer()) out = v.get<int>();
    else if (v.is_number_float()) {
        float number = 0;
        if (!ReadNumber(v, number, c)) return false;
        out = number;
    }
    else if (v.is_string()) out = v.get<std::string>();
    else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
        float n[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadNumber(v[i], n[i], c)) return false;
        if (v.size() == 2) out = Vector2(n[0], n[1]);
        else if (v.size() == 3) out = Vector3(n[0], n[1], n[2]);
        else out = Vector4(n[0], n[1], n[2], n[3]);
    } else if (v.is_object() && v.contains("color")) {
        Color color;
        if (!FieldCodec<Color>::Read(v["color"], color, c)) return false;
        out = color;
    } else if (v.is_object()) {
        std::string_view componentType;
        Object* target = ResolveReference(v, c, &componentType);
        if (!target) return false;
        if (auto* component = dynamic_cast<Component*>(target)) out = Ref<Component>(component);
        else if (auto* object = dynamic_cast<SceneObject*>(target)) {
            Component* typed = componentType.empty() ? nullptr : object->GetComponent(componentType);
            if (typed) out = Ref<Component>(typed);
            else out = Ref<SceneObject>(object);
        }
    } else {
        return c.TypeError("an argument value", v);
    }
    return true;
}

// Keeps types apart for ReadArgument: a colour is wrapped in an object because four bare numbers
// would read as a Vector4, and a float of 3 stays a floating-point JSON number so that it does not
// come back as an int.
Json WriteArgument(const Argument& a, SaveContext& s) {
    return std::visit(
        [&](const auto& value) -> Json {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<V, float>) return FloatJson(value);
            else if constexpr (std::is_same_v<V, Color>) return Json{{"color", FieldCodec<Color>::Write(value, s)}};
            else if constexpr (std::is_same_v<V, Ref<SceneObject>> || std::is_same_v<V, Ref<Component>>)
                return s.Reference(value.get());
            else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4>)
                return FieldCodec<V>::Write(value, s);
            else return Json(value);
        },
        a);
}

}  // namespace

// Goes on past a bad entry so that later ones are reported too, but collects into a local list:
// out is replaced only if every entry was read.
bool ReadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, LoadContext& c) {
    if (!v.is_array()) return c.TypeError("a list of calls", v);
    std::vector<PersistentCall> calls;
    bool ok = true;
    for (const Json& entry : v) {
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("operation") ||
            !entry["operation"].is_string()) {
            ok = c.TypeError("{\"target\": ref, \"operation\": name}", entry);
            continue;
        }
        PersistentCall call;
        std::string_view componentType;
        Object* target = ResolveReference(entry["target"], c, &componentType);
        if (!target) {
            ok = false;
            continue;
        }
        // An object reference that names a component is narrowed to that component; without a name
        // the object itself is the target.
        if (auto* object = dynamic_cast<SceneObject*>(target); object && !componentType.empty()) {
            target = object->GetComponent(componentType);
            if (!target) {
                c.Error("no component " + std::string(componentType) + " on the call's target");
                ok = false;
                continue;
            }
        }
        call.target = target;
        call.operation = entry["operation"].get<std::string>();
        if (entry.contains("argument") && !ReadArgument(entry["argument"], call.argument, c)) {
            ok = false;
            continue;
        }
        calls.push_back(std::move(call));
    }
    if (ok) out = std::move(calls);
    return ok;
}

Json WritePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& s) {
    Json array = Json::array();
    for (const auto& call : calls) {
        Json entry{{"target", s.Reference(call.target.get())}, {"operation", call.operation}};
        // A call without an argument gets no key, which the reader accepts as optional.
        if (!std::holds_alternative<std::monostate>(call.argument)) entry["argument"] = WriteArgument(call.argument, s);
        array.push_back(std::move(entry));
    }
    return array;
}

// self must point to an instance of the type that info describes, as a void pointer cannot be
// checked. Fields that read well are stored even when others fail, so after false the object may
// be partly filled.
bool ReadFields(const TypeInfo& info, void* self, const Json& v, LoadContext& c) {
    if (!v.is_object()) return c.TypeError("an object of fields", v);
    const std::string outer = c.field;
    bool ok = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // Inside field a, key b gives the path a.b.
        c.field = outer.empty() ? it.key() : outer + "." + it.key();
        const FieldInfo* field = info.FindField(it.key());
        if (!field) {
            if (c.strictFields) {
                c.Error("no such field on " + info.name);
                ok = false;
            }
            continue;
        }
        // The read stands left of && so that it still runs after an earlier failure.
        ok = field->read(self, it.value(), c) && ok;
    }
    // Without this, errors in the caller's later fields would carry the last key read here.
    c.field = outer;
    return ok;
}

Json WriteFields(const TypeInfo& info, const void* self, SaveContext& s) {
    Json out = Json::object();
    for (const auto& field : info.fields) field.write(self, out[field.name], s);
    return out;
}

}  // namespace engine
