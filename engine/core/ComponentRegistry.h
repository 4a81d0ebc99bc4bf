#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

class FieldReader;

// Component types and their named operations, by the names templates use.
// Registration is explicit (static initialisers are dropped from static
// libraries), done on the main thread before templates load; it lasts for the
// process and registering the same type under the same name again is a no-op.
class ComponentRegistry {
public:
    using Factory = std::function<Component&(GameObject&)>;
    using Finder = std::function<Component*(const GameObject&)>;
    using Method = std::function<void(Component&)>;
    // Handles an object key of its own ("rect"): gets the object and a reader
    // over the key's value.
    using KeyHandler = std::function<void(GameObject&, FieldReader&)>;

    template <class T>
    requires std::derived_from<T, Component> && std::default_initializable<T>
    static void Register(std::string typeName) {
        add(
            std::move(typeName), typeid(T),
            [](GameObject& object) -> Component& { return object.AddComponent<T>(); },
            [](const GameObject& object) -> Component* { return object.GetComponent<T>(); });
    }

    // Makes `&T::method` callable by name from template bindings. T must be
    // registered first (a logic_error otherwise).
    template <class T, class C>
    requires std::derived_from<T, C>
    static void RegisterMethod(std::string methodName, void (C::*method)()) {
        addMethod(typeid(T), std::move(methodName),
                  [method](Component& target) { (static_cast<T&>(target).*method)(); });
    }

    static void RegisterKeyHandler(std::string key, KeyHandler handler);

    static bool IsRegistered(std::string_view typeName);
    // nullptr when the type is unknown.
    static Component* Add(GameObject& object, std::string_view typeName);
    // The first live component of that type on the object.
    static Component* Find(const GameObject& object, std::string_view typeName);
    static const Method* FindMethod(std::string_view typeName, std::string_view methodName);
    static const KeyHandler* FindKeyHandler(std::string_view key);

    // The registered name of the component's type, else its C++ name.
    static std::string TypeName(const Component& component);
    static std::string TypeName(const std::type_info& type);

private:
    static void add(std::string typeName, const std::type_info& type, Factory factory,
                    Finder finder);
    static void addMethod(const std::type_info& type, std::string methodName, Method method);
};

}  // namespace engine
