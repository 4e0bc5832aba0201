/*
 * Turns C++ member pointers into type-erased entries that let content set fields and call
 * operations by name. Register makes a TypeInfo, runs the type's Describe on a builder that
 * appends to it, and hands it to the registry; RecordInfo does the same for record types but keeps
 * the result in a static of its own. Each entry is a closure that casts an untyped address or a
 * Component back to the described type, so it must be given an object of that type. A base type
 * has to be registered before a derived description can copy from it.
 */
#pragma once
// Describing a type's fields and operations:
//
//   void ARSlideshowController::Describe(engine::TypeBuilder<ARSlideshowController>& t) {
//       PAGELUME_FIELDS(t, imgList, isAnimated);
//       t.Operation("ChangeSlide", &ARSlideshowController::ChangeSlide);
//   }
//
// and registering it: registry.Register<ARSlideshowController>("ARSlideshowController").
#include <string>
#include <type_traits>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/FieldKind.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

/// Converts a by-name argument to an operation's parameter type; false on a mismatch.
template <class A>
bool ArgumentAs(const Argument& argument, A& out) {
    using U = std::remove_cvref_t<A>;
    // The return lines below use the comma operator: they assign to out and then yield true.
    if constexpr (std::is_same_v<U, bool>) {
        if (auto* b = std::get_if<bool>(&argument)) return out = *b, true;
        if (auto* i = std::get_if<int>(&argument)) return out = *i != 0, true;
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        if (auto* i = std::get_if<int>(&argument)) return out = static_cast<U>(*i), true;
        // Goes through int, which drops the fraction: 2.9 becomes 2 and -2.9 becomes -2, also for
        // enums.
        if (auto* f = std::get_if<float>(&argument)) return out = static_cast<U>(static_cast<int>(*f)), true;
        if (auto* b = std::get_if<bool>(&argument)) return out = static_cast<U>(*b ? 1 : 0), true;
    } else if constexpr (std::is_floating_point_v<U>) {
        if (auto* f = std::get_if<float>(&argument)) return out = static_cast<U>(*f), true;
        if (auto* i = std::get_if<int>(&argument)) return out = static_cast<U>(*i), true;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (auto* s = std::get_if<std::string>(&argument)) return out = *s, true;
    } else if constexpr (std::is_same_v<U, SceneObject*>) {
        if (auto* o = std::get_if<Ref<SceneObject>>(&argument)) return out = o->get(), true;
        // A component stands for the object it sits on. An empty reference still counts as a match
        // and passes nullptr, so the operation has to expect null.
        if (auto* c = std::get_if<Ref<Component>>(&argument)) return out = *c ? &(*c)->sceneObject() : nullptr, true;
    } else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Component, std::remove_pointer_t<U>>) {
        using C = std::remove_pointer_t<U>;
        // A component of another class gives nullptr and still returns true. Only an argument
        // holding neither a component nor an object is reported as a mismatch.
        if (auto* c = std::get_if<Ref<Component>>(&argument)) return out = dynamic_cast<C*>(c->get()), true;
        if (auto* o = std::get_if<Ref<SceneObject>>(&argument)) return out = *o ? (*o)->GetComponent<C>() : nullptr, true;
    } else {
        // Other parameter types must be alternatives of Argument themselves; get_if does not
        // compile for a type the variant lacks.
        if (auto* v = std::get_if<U>(&argument)) return out = *v, true;
    }
    return false;
}

/// The parameter type of a one-argument operation, without reference or const.
template <class... A>
struct FirstArgument {
    using type = void;
};
// Matches exactly one argument, so const std::string& gives std::string, a type that can be
// declared as a local and filled by ArgumentAs.
template <class A>
struct FirstArgument<A> {
    using type = std::remove_cvref_t<A>;
};

// Appends to a TypeInfo owned by the caller, which must outlive the builder. Each call returns the
// builder so that calls can be chained, and entries keep the order of the calls.
template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// An editor-set field, by the name content gives it.
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type");
        // kind holds the address of FieldKind<M>, so its text is made only when asked for. The
        // read and write closures capture just the member pointer and take the object as void*,
        // which must be the address of a T, the one TypeInfo::self returns.
        info_.fields.push_back(FieldInfo{
            std::move(name), &FieldKind<M>,
            [member](void* self, const Json& v, LoadContext& c) {
                return FieldCodec<M>::Read(v, static_cast<T*>(self)->*member, c);
            },
            [member](const void* self, Json& out, SaveContext& s) {
                out = FieldCodec<M>::Write(static_cast<const T*>(self)->*member, s);
            }});
        return *this;
    }

    /// An operation callable by name: no argument or one; a FrameTask result is
    /// started on the component.
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        // Wraps the method in a lambda taking T&, so that methods inherited from C and free
        // functions all reach AddOperation in one shape.
        return AddOperation<R, A...>(std::move(name), [method](T& t, A... a) -> R { return (t.*method)(a...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        return AddOperation<R, A...>(std::move(name), [method](T& t, A... a) -> R { return (t.*method)(a...); });
    }

    /// A static function callable by name as if it were an operation of the type.
    template <class R, class... A>
    TypeBuilder& Operation(std::string name, R (*function)(A...)) {
        // The target component is ignored; the function sees only the argument.
        return AddOperation<R, A...>(std::move(name), [function](T&, A... a) -> R { return function(a...); });
    }

    /// Inherits the fields and operations of a described base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* base = TypeRegistry::Global().Find<B>();
        // A base that is not registered yet adds nothing, and info_.base stays null.
        if (!base) return *this;
        info_.base = base;
        // The copied closures expect the address of a B, while callers pass the address of a T.
        // With several bases the two can differ, so each field is wrapped in a cast through T to B
        // before the base's closure runs.
        for (const FieldInfo& f : base->fields)
            info_.fields.push_back(FieldInfo{
                f.name, f.kind,
                [read = f.read](void* self, const Json& v, LoadContext& c) {
                    return read(static_cast<B*>(static_cast<T*>(self)), v, c);
                },
                [write = f.write](const void* self, Json& out, SaveContext& s) {
                    write(static_cast<const B*>(static_cast<const T*>(self)), out, s);
                }});
        // Operations need no wrapper: they take a Component&, and the base's own downcast to B
        // holds for a T as well.
        for (const OperationInfo& op : base->operations) info_.operations.push_back(op);
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    // A and R are given explicitly and F is deduced from the lambda. The stored closure checks and
    // converts the argument before the call, so a mismatch is logged and the operation does not
    // run.
    template <class R, class... A, class F>
    TypeBuilder& AddOperation(std::string name, F call) {
        static_assert(sizeof...(A) <= 1, "operations take no argument or one");
        static_assert(std::is_base_of_v<Component, T>, "only components have operations");
        // A copy for the error message, since name itself is moved into the entry.
        const std::string opName = name;
        info_.operations.push_back(OperationInfo{
            std::move(name), sizeof...(A) == 1, [call, opName](Component& self, const Argument& argument) {
                T& target = static_cast<T&>(self);
                if constexpr (sizeof...(A) == 0) {
                    if constexpr (std::is_void_v<R>)
                        call(target);
                    else
                        Finish(self, call(target));
                } else {
                    using P = typename FirstArgument<A...>::type;
                    // Needs a default-constructible parameter type, because ArgumentAs fills an
                    // existing value. It lives until the call returns, so a reference parameter of
                    // an ordinary method stays bound during it.
                    P value{};
                    if (!ArgumentAs<P>(argument, value)) {
                        LogError("operation " + opName + " of '" + self.name() + "' was given an argument of another type");
                        return;
                    }
                    if constexpr (std::is_void_v<R>)
                        call(target, value);
                    else
                        Finish(self, call(target, value));
                }
            }});
        return *this;
    }

    // A returned frame task is started on the component; other results are dropped.
    template <class R>
    static void Finish(Component& self, R&& result) {
        if constexpr (std::is_same_v<std::remove_cvref_t<R>, FrameTask>) self.StartTask(std::move(result));
    }

    TypeInfo& info_;
};

namespace detail {
// Tests for a Describe that accepts TypeBuilder<T> itself. One inherited from a base and written
// for TypeBuilder<Base> does not count, so such a type is registered without fields or operations.
template <class T>
concept HasDescribe = requires(TypeBuilder<T>& t) { T::Describe(t); };
}

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
    // A type registered again keeps its description; its name refers to it again
    // (another type may have been registered under that name in between).
    if (const TypeInfo* existing = Find(typeid(T))) {
        // The registry owns its entries as non-const objects and Find only adds the const, so
        // casting it away is valid. The entry's own name stays the first one it was registered
        // under.
        auto& info = const_cast<TypeInfo&>(*existing);
        byName_[std::move(name)] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        // Abstract types and those without a default constructor keep an empty create, yet they
        // can still be found and serve as a base.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // The void* is made from a T*, not from the Component*, because the field closures cast it
        // straight back to T*.
        info->self = [](Component& c) { return static_cast<void*>(static_cast<T*>(&c)); };
        info->frameHooks = Component::FrameHooksOf<T>();
    }
    TypeBuilder<T> builder(*info);
    if constexpr (detail::HasDescribe<T>) T::Describe(builder);
    return Add(std::move(info));
}

template <class T>
const TypeInfo& RecordInfo() {
    // Built on the first call and kept for the life of the process; C++ makes this initialisation
    // run once even with several threads. The entry is not added to the registry, and its name is
    // the implementation-defined one from typeid.
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = typeid(T).name();
        i.type = typeid(T);
        TypeBuilder<T> builder(i);
        T::Describe(builder);
        return i;
    }();
    return info;
}

}  // namespace engine

// PAGELUME_FIELDS(t, a, b, c): registers the fields a, b and c by their own names.
#define PAGELUME_PARENS ()
// Each nested call makes the preprocessor scan the list again, and each scan can unroll one more
// name. Three levels of four give 4 * 4 * 4 = 64 innermost scans, enough for lists of some dozens
// of names; a much longer list leaves unexpanded macro text that does not compile.
#define PAGELUME_EXPAND(...) PAGELUME_EXPAND3(PAGELUME_EXPAND3(PAGELUME_EXPAND3(PAGELUME_EXPAND3(__VA_ARGS__))))
#define PAGELUME_EXPAND3(...) PAGELUME_EXPAND2(PAGELUME_EXPAND2(PAGELUME_EXPAND2(PAGELUME_EXPAND2(__VA_ARGS__))))
#define PAGELUME_EXPAND2(...) PAGELUME_EXPAND1(PAGELUME_EXPAND1(PAGELUME_EXPAND1(PAGELUME_EXPAND1(__VA_ARGS__))))
#define PAGELUME_EXPAND1(...) __VA_ARGS__
// With no names after t, __VA_OPT__ drops everything and the macro expands to nothing.
#define PAGELUME_FOR_EACH(macro, t, ...) __VA_OPT__(PAGELUME_EXPAND(PAGELUME_FOR_EACH_HELPER(macro, t, __VA_ARGS__)))
// For a, b, c this emits macro(t, a) and then a postponed call with b, c. A macro may not expand
// inside itself, so PAGELUME_PARENS keeps the parentheses away until the next scan, when the
// helper can be named again.
#define PAGELUME_FOR_EACH_HELPER(macro, t, a1, ...) \
    macro(t, a1) __VA_OPT__(PAGELUME_FOR_EACH_AGAIN PAGELUME_PARENS(macro, t, __VA_ARGS__))
#define PAGELUME_FOR_EACH_AGAIN() PAGELUME_FOR_EACH_HELPER
// The name string and the member pointer come from the same token, so renaming the member also
// renames the field in content. Used inside T::Describe, it can reach private members too.
#define PAGELUME_FIELD_OF(t, x) t.Field(#x, &std::remove_reference_t<decltype(t)>::Type::x);
#define PAGELUME_FIELDS(t, ...) PAGELUME_FOR_EACH(PAGELUME_FIELD_OF, t, __VA_ARGS__)
// PAGELUME_OPERATIONS(t, A, B): registers the operations A and B by their own names.
#define PAGELUME_OPERATION_OF(t, x) t.Operation(#x, &std::remove_reference_t<decltype(t)>::Type::x);
// The names must not be overloaded methods, because a bare member pointer cannot choose between
// overloads.
#define PAGELUME_OPERATIONS(t, ...) PAGELUME_FOR_EACH(PAGELUME_OPERATION_OF, t, __VA_ARGS__)
