/*
 * Keeps the process-wide tables that turn names from templates into component factories, finders,
 * methods and key handlers. Registration fills the tables, and a type must be added before its
 * methods, because addMethod reaches the type's entry through its registered name. Lookups return
 * nullptr for unknown names and leave the reaction to the caller. Nothing here takes a lock.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

struct TypeEntry {
    std::type_index type;
    ComponentRegistry::Factory factory;
    ComponentRegistry::Finder finder;
    // std::less<> lets the maps be searched with a string_view without building a std::string.
    std::map<std::string, ComponentRegistry::Method, std::less<>> methods;
};

struct Registry {
    std::map<std::string, TypeEntry, std::less<>> byName;
    // The way back from a C++ type to its name, used by addMethod and TypeName.
    std::unordered_map<std::type_index, std::string> nameByType;
    std::map<std::string, ComponentRegistry::KeyHandler, std::less<>> keyHandlers;
};

Registry& registry() {
    static Registry r;
    return r;
}

const TypeEntry* entry(std::string_view typeName) {
    const auto& byName = registry().byName;
    auto it = byName.find(typeName);
    // Map nodes do not move when others are inserted and nothing erases them, so the pointer stays
    // valid as the registry grows.
    return it != byName.end() ? &it->second : nullptr;
}

}  // namespace

void ComponentRegistry::add(std::string typeName, const std::type_info& type, Factory factory,
                            Finder finder) {
    Registry& r = registry();
    // Repeating a registration is harmless, but one name for two types throws, since a template
    // naming it would be ambiguous.
    if (auto it = r.byName.find(typeName); it != r.byName.end()) {
        if (it->second.type == std::type_index(type))
            return;
        throw std::logic_error("component type name \"" + typeName + "\" is already taken");
    }
    // emplace keeps an existing entry, so a type added under a second name is still reported under
    // its first.
    r.nameByType.emplace(std::type_index(type), typeName);
    r.byName.emplace(typeName,
                     TypeEntry{std::type_index(type), std::move(factory), std::move(finder), {}});
}

void ComponentRegistry::addMethod(const std::type_info& type, std::string methodName,
                                  Method method) {
    Registry& r = registry();
    auto name = r.nameByType.find(std::type_index(type));
    if (name == r.nameByType.end()) {
        throw std::logic_error("RegisterMethod \"" + methodName +
                               "\" before its component type is registered");
    }
    // The find needs no check: add puts each name in nameByType into byName too. Registering a
    // method name again replaces the earlier method.
    r.byName.find(name->second)->second.methods[std::move(methodName)] = std::move(method);
}

void ComponentRegistry::RegisterKeyHandler(std::string key, KeyHandler handler) {
    registry().keyHandlers[std::move(key)] = std::move(handler);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    return entry(typeName) != nullptr;
}

Component* ComponentRegistry::Add(GameObject& object, std::string_view typeName) {
    const TypeEntry* e = entry(typeName);
    // The factory returns a reference to the component it attached, so only an unknown type name
    // gives nullptr.
    return e != nullptr ? &e->factory(object) : nullptr;
}

Component* ComponentRegistry::Find(const GameObject& object, std::string_view typeName) {
    const TypeEntry* e = entry(typeName);
    return e != nullptr ? e->finder(object) : nullptr;
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(std::string_view typeName,
                                                               std::string_view methodName) {
    const TypeEntry* e = entry(typeName);
    if (e == nullptr)
        return nullptr;
    auto it = e->methods.find(methodName);
    return it != e->methods.end() ? &it->second : nullptr;
}

const ComponentRegistry::KeyHandler* ComponentRegistry::FindKeyHandler(std::string_view key) {
    const auto& handlers = registry().keyHandlers;
    auto it = handlers.find(key);
    return it != handlers.end() ? &it->second : nullptr;
}

std::string ComponentRegistry::TypeName(const Component& component) {
    // Component has virtual functions, so typeid on the reference gives the object's actual class,
    // not Component.
    return TypeName(typeid(component));
}

std::string ComponentRegistry::TypeName(const std::type_info& type) {
    const auto& names = registry().nameByType;
    if (auto it = names.find(std::type_index(type)); it != names.end())
        return it->second;
    int status = 0;
    // Unregistered types are still named readably for messages; if demangling fails, the raw type
    // name is used.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && plain != nullptr ? plain : type.name();
    std::free(plain);  // NOLINT: the demangler allocates with malloc
    return out;
}

}  // namespace engine
