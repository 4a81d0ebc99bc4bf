#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class TemplateBuilder;
struct FileScope;

// Reads the fields of one template entry (a component, or the value of a
// handled key) by name. Each Read leaves `out` alone when the key is absent
// and returns whether it set it. A value of the wrong kind, a key nobody
// reads and a reference that leads nowhere fail the whole load, with an error
// that names the template file and the object path.
class FieldReader {
public:
    FieldReader(const nlohmann::json& value, TemplateBuilder& builder, const FileScope& scope,
                std::string objectPath, std::string owner);

    // The whole value, for handlers whose value is not an object.
    const nlohmann::json& value() const { return value_; }
    bool Has(std::string_view key) const;
    // The raw value (nullptr when absent); counts as read.
    const nlohmann::json* Raw(std::string_view key);
    void Ignore(std::string_view key) { used_.emplace(key); }

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, std::vector<int>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);

    // A path from the file's root, resolved once the whole template is built:
    // to the object there, or to the first T on it. null clears the field.
    template <class T>
    bool ReadRef(std::string_view key, Ref<T>& out) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return readReference(
                key, nullptr,
                [&out](GameObject& target) {
                    out = Ref<GameObject>(target);
                    return true;
                },
                [&out] { out.reset(); });
        } else {
            return readReference(
                key, &typeid(T),
                [&out](GameObject& target) {
                    T* found = target.GetComponent<T>();
                    if (found == nullptr)
                        return false;
                    out = Ref<T>(*found);
                    return true;
                },
                [&out] { out.reset(); });
        }
    }

    // A binding { "target": path, "component": TypeName, "method": name } or a
    // list of them, made into one call of the named operations (on targets
    // that still exist at call time).
    bool ReadAction(std::string_view key, std::function<void()>& out);

    // Fails the load with this reason (for checks a component makes itself).
    void Fail(std::string_view reason);
    bool failed() const { return failed_; }
    const std::string& objectPath() const { return objectPath_; }

    // Fails on every key that nothing read; called by the builder.
    void CheckAllRead();

private:
    const nlohmann::json* find(std::string_view key);
    bool wrongKind(std::string_view key, std::string_view expected);
    bool readReference(std::string_view key, const std::type_info* type,
                       std::function<bool(GameObject&)> assign, const std::function<void()>& clear);
    template <class T, class Check>
    bool readList(std::string_view key, std::vector<T>& out, Check isKind,
                  std::string_view expected);

    const nlohmann::json& value_;
    TemplateBuilder& builder_;
    const FileScope& scope_;
    std::string objectPath_;
    std::string owner_;
    std::set<std::string, std::less<>> used_;
    bool failed_ = false;
};

}  // namespace engine
