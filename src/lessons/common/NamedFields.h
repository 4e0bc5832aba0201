#pragma once
// Registers the elements of a list member as fields of their own names, for
// scripts whose content names each object ("scene1", "scene2", ... or
// "hrectangle", "hsquare", ...): the list is sized to the names.
#include <string>
#include <vector>

#include "platform/engine/TypeBuilder.h"

template <class T, class C, class E>
void NamedFields(engine::TypeBuilder<T>& t, std::vector<E> C::*list, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        t.info().fields.push_back(engine::FieldInfo{
            names[i], &engine::FieldKind<E>,
            [list, i](void* self, const engine::Json& v, engine::LoadContext& c) {
                auto& items = static_cast<T*>(self)->*list;
                if (items.size() <= i) items.resize(i + 1);
                return engine::FieldCodec<E>::Read(v, items[i], c);
            },
            [list, i](const void* self, engine::Json& out, engine::SaveContext& s) {
                const auto& items = static_cast<const T*>(self)->*list;
                out = i < items.size() ? engine::FieldCodec<E>::Write(items[i], s) : engine::Json();
            }});
}

/// "prefix1" .. "prefixN".
inline std::vector<std::string> NumberedNames(const std::string& prefix, int count, int first = 1) {
    std::vector<std::string> names;
    for (int k = first; k < first + count; ++k) names.push_back(prefix + std::to_string(k));
    return names;
}
