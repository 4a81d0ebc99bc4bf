/*
 * Turns the JSON of one template entry into typed values and reports what does not fit. Each
 * lookup goes through find, which records the key in used_, so CheckAllRead can later reject keys
 * that nothing asked for. Plain values are written at once, while references and action targets
 * are queued in the builder with a callback that fills them in when the path is resolved. Problems
 * end in Fail, which marks the reader failed and passes the reason to the builder.
 */
#include "engine/core/FieldReader.h"

#include <cmath>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/TemplateBuilder.h"

namespace engine {

using nlohmann::json;

namespace {

// Accepts a number of either JSON kind if an int can hold it exactly: 3 and 3.0 pass, 3.5 and
// 2147483648 do not.
bool isWhole(const json& v) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would become -1 and pass the range check.
        return v.is_number_unsigned()
                   ? v.get<std::uint64_t>() <=
                         static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                         v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    }
    if (v.is_number_float()) {
        // Range first: converting a double beyond the integer range is undefined.
        const double d = v.get<double>();
        return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
               d == std::trunc(d);
    }
    return false;
}

// Call only after isWhole has accepted the value; that is what keeps both casts in range.
int toInt(const json& v) {
    return v.is_number_integer() ? static_cast<int>(v.get<std::int64_t>())
                                 : static_cast<int>(v.get<double>());
}

}  // namespace

// Value, builder and scope are held by reference and must outlive the reader; only the two strings
// are its own.
FieldReader::FieldReader(const json& value, TemplateBuilder& builder, const FileScope& scope,
                         std::string objectPath, std::string owner)
    : value_(value),
      builder_(builder),
      scope_(scope),
      objectPath_(std::move(objectPath)),
      owner_(std::move(owner)) {}

// Does not mark the key as used, so a key that is only tested here still fails CheckAllRead.
bool FieldReader::Has(std::string_view key) const {
    return value_.is_object() && value_.find(key) != value_.end();
}

const json* FieldReader::find(std::string_view key) {
    if (!value_.is_object())
        return nullptr;
    auto it = value_.find(key);
    if (it == value_.end())
        return nullptr;
    // Marked before its kind is checked, so a field of the wrong kind is not reported a second
    // time as unknown.
    used_.emplace(key);
    return &*it;
}

const json* FieldReader::Raw(std::string_view key) {
    return find(key);
}

// The constant false lets a Read report the error and return in one statement.
bool FieldReader::wrongKind(std::string_view key, std::string_view expected) {
    Fail(fmt::format("field \"{}\" must be {}", key, expected));
    return false;
}

bool FieldReader::Read(std::string_view key, bool& out) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    if (!v->is_boolean())
        return wrongKind(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view key, int& out) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    if (!isWhole(*v))
        return wrongKind(key, "a whole number");
    out = toInt(*v);
    return true;
}

bool FieldReader::Read(std::string_view key, double& out) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    if (!v->is_number())
        return wrongKind(key, "a number");
    out = v->get<double>();
    return true;
}

bool FieldReader::Read(std::string_view key, float& out) {
    double wide = 0;
    // The double overload has already reported a wrong kind, so false needs no second error here.
    if (!Read(key, wide))
        return false;
    // A value a float cannot hold would reach layout as infinity.
    if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max())))
        return wrongKind(key, "a number a float can hold");
    out = static_cast<float>(wide);
    return true;
}

bool FieldReader::Read(std::string_view key, std::string& out) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    if (!v->is_string())
        return wrongKind(key, "a text");
    out = v->get<std::string>();
    return true;
}

template <class T, class Check>
bool FieldReader::readList(std::string_view key, std::vector<T>& out, Check isKind,
                           std::string_view expected) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    if (!v->is_array())
        return wrongKind(key, expected);
    // Collected aside so that a bad item leaves out untouched: [1, 2, "x"] read as whole numbers
    // changes nothing.
    std::vector<T> items;
    for (const json& item : *v) {
        if (!isKind(item))
            return wrongKind(key, expected);
        // isWhole also lets 2.0 through, so toInt has to choose the conversion.
        if constexpr (std::is_same_v<T, int>) {
            items.push_back(toInt(item));
        } else {
            items.push_back(item.get<T>());
        }
    }
    out = std::move(items);
    return true;
}

bool FieldReader::Read(std::string_view key, std::vector<int>& out) {
    return readList(key, out, isWhole, "a list of whole numbers");
}

bool FieldReader::Read(std::string_view key, std::vector<float>& out) {
    return readList(
        key, out, [](const json& j) { return j.is_number(); }, "a list of numbers");
}

bool FieldReader::Read(std::string_view key, std::vector<std::string>& out) {
    return readList(
        key, out, [](const json& j) { return j.is_string(); }, "a list of texts");
}

// True means the path was queued or the field cleared, not that the target exists. ReadRef's
// callbacks capture the field by reference, so the field must stay at its address until the
// builder has resolved the path.
bool FieldReader::readReference(std::string_view key, const std::type_info* type,
                                std::function<bool(GameObject&)> assign,
                                const std::function<void()>& clear) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    // Null is applied at once and queues nothing.
    if (v->is_null()) {
        clear();
        return true;
    }
    if (!v->is_string())
        return wrongKind(key, "a path from the template's root");
    builder_.AddReference(scope_, objectPath_, fmt::format("{}, field \"{}\"", owner_, key),
                          v->get<std::string>(), std::move(assign),
                          type != nullptr ? ComponentRegistry::TypeName(*type) : "GameObject");
    return true;
}

// Checks every binding before setting out. The resulting function shares a list that starts empty
// and gains a call as each target is resolved, so calling it before then does nothing for targets
// still pending.
bool FieldReader::ReadAction(std::string_view key, std::function<void()>& out) {
    const json* v = find(key);
    if (v == nullptr)
        return false;
    std::vector<const json*> bindings;
    if (v->is_object()) {
        bindings.push_back(v);
    } else if (v->is_array()) {
        for (const json& b : *v)
            bindings.push_back(&b);
    } else {
        return wrongKind(key,
                         "a binding {\"target\", \"component\", \"method\"} or a list of them");
    }

    // Shared by the queued callbacks and the final function, because both outlive this method.
    auto calls = std::make_shared<std::vector<std::function<void()>>>();
    for (const json* b : bindings) {
        if (!b->is_object())
            return wrongKind(key, "a list of bindings {\"target\", \"component\", \"method\"}");
        // CheckAllRead sees only the entry's top-level keys, so misspelt keys inside a binding
        // have to be caught here.
        for (const auto& [bindingKey, unused] : b->items()) {
            if (bindingKey != "target" && bindingKey != "component" && bindingKey != "method") {
                Fail(fmt::format("field \"{}\": unknown binding key \"{}\"", key, bindingKey));
                return false;
            }
        }
        // Target has a text default and may be left out; component and method default to null, so
        // a binding without either fails the check below.
        const auto target = b->value("target", json(""));
        const auto component = b->value("component", json());
        const auto method = b->value("method", json());
        if (!target.is_string() || !component.is_string() || !method.is_string()) {
            return wrongKind(key, "a binding with texts \"target\", \"component\" and \"method\"");
        }
        const std::string typeName = component.get<std::string>();
        const std::string methodName = method.get<std::string>();
        if (!ComponentRegistry::IsRegistered(typeName)) {
            Fail(fmt::format("field \"{}\": unknown component type \"{}\"", key, typeName));
            return false;
        }
        const ComponentRegistry::Method* found =
            ComponentRegistry::FindMethod(typeName, methodName);
        if (found == nullptr) {
            Fail(
                fmt::format("field \"{}\": {} has no operation \"{}\"", key, typeName, methodName));
            return false;
        }
        // Copied so that the callback does not depend on the registry's pointer staying valid.
        ComponentRegistry::Method operation = *found;
        builder_.AddReference(
            scope_, objectPath_, fmt::format("{}, field \"{}\"", owner_, key),
            target.get<std::string>(),
            [calls, typeName, operation](GameObject& object) {
                // The component is looked up when the path is resolved, not now, as the object may
                // not be built yet. False reports that the object lacks it.
                Component* receiver = ComponentRegistry::Find(object, typeName);
                if (receiver == nullptr)
                    return false;
                // Holds a Ref, not a bare pointer, so a receiver that is gone by call time is
                // skipped and the other bindings still run.
                calls->push_back([receiver = Ref<Component>(receiver), operation] {
                    if (Component* live = receiver.get())
                        operation(*live);
                });
                return true;
            },
            typeName);
    }
    out = [calls] {
        for (const auto& call : *calls)
            call();
    };
    return true;
}

void FieldReader::Fail(std::string_view reason) {
    // Nothing resets this, so failed() stays true after a single error, even if later reads
    // succeed.
    failed_ = true;
    builder_.Fail(scope_, objectPath_, fmt::format("{}: {}", owner_, reason));
}

// Call after all reads, or keys still to be read would count as unknown. A value that is not an
// object has no keys to check.
void FieldReader::CheckAllRead() {
    if (!value_.is_object())
        return;
    for (const auto& [key, unused] : value_.items()) {
        if (used_.find(key) == used_.end()) {
            Fail(fmt::format("unknown field \"{}\"", key));
            // Stops at the first unknown key, so one call reports at most one.
            return;
        }
    }
}

}  // namespace engine
