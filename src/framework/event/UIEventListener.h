#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "framework/event/UIEventParam.h"

namespace Velkor::Framework::Event {

// The name of a listener's operation, kept for diagnostics. Only constant
// text (a string literal) is accepted, so a listener never points at text
// that has gone away.
class OperationName {
public:
    consteval OperationName(const char* text) : _text(text) {}
    const char* c_str() const { return _text; }

private:
    const char* _text;
};

// A subscriber of the UI event bus: one operation of one owner object.
// Two listeners are equal when they have the same owner and the same
// operation, whatever their names, so a subscriber unsubscribes with a newly
// made listener:
//
//     bus.AddEventListener(id, UIEventListener::Bind(this, &StartGame::OnSDKLogin, "OnSDKLogin"));
//     bus.RemoveEventListener(id, UIEventListener::Bind(this, &StartGame::OnSDKLogin,
//     "OnSDKLogin"));
//
// A listener is a few words, trivially copyable, and never allocates. It
// borrows its owner: remove it before the owner goes.
class UIEventListener {
public:
    // The empty listener; the bus ignores it.
    UIEventListener() = default;

    // Owner's member `operation`. A null owner gives the empty listener.
    template <typename Owner, typename C>
    requires std::derived_from<Owner, C>
    static UIEventListener Bind(Owner* owner, void (C::*operation)(UIEventParam),
                                OperationName name) {
        if (owner == nullptr || operation == nullptr)
            return {};
        UIEventListener listener(static_cast<C*>(owner), &InvokeMember<C>, name);
        listener.store(operation);
        return listener;
    }

    // A free function called with `context`; (context, function) is the
    // listener's identity. A null context gives the empty listener. Captureless
    // lambdas convert: Make(&state, [](State& s, UIEventParam) { ... }, "name").
    template <typename Context>
    requires(!std::is_const_v<Context>) static UIEventListener
        Make(Context* context, std::type_identity_t<void (*)(Context&, UIEventParam)> function,
             OperationName name) {
        if (context == nullptr || function == nullptr)
            return {};
        UIEventListener listener(context, &InvokeWithContext<Context>, name);
        listener.store(function);
        return listener;
    }

    // A free function on its own; the function is the listener's identity.
    static UIEventListener Make(void (*function)(UIEventParam), OperationName name) {
        if (function == nullptr)
            return {};
        UIEventListener listener(nullptr, &InvokeFunction, name);
        listener.store(function);
        return listener;
    }

    void operator()(UIEventParam param) const { _invoke(*this, param); }

    bool IsEmpty() const { return _invoke == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }

    // The operation's name, for diagnostics; empty for the empty listener.
    std::string_view MethodName() const { return _name; }

    friend bool operator==(const UIEventListener& a, const UIEventListener& b) {
        return a._owner == b._owner && a._invoke == b._invoke && a._operation == b._operation;
    }

private:
    using Invoker = void (*)(const UIEventListener&, UIEventParam);
    struct Probe {};
    // Big enough for a pointer to member function of any class on the
    // Itanium C++ ABI (two words, also with multiple or virtual bases).
    using OperationBytes = std::array<unsigned char, sizeof(void (Probe::*)())>;

    UIEventListener(void* owner, Invoker invoke, OperationName name)
        : _owner(owner), _invoke(invoke), _name(name.c_str()) {}

    // Member and function pointers are kept as their bytes, so that equality
    // can compare them whatever the owner's class.
    template <typename Operation>
    void store(Operation operation) {
        static_assert(sizeof(Operation) <= sizeof(OperationBytes));
        static_assert(std::is_trivially_copyable_v<Operation>);
        std::memcpy(_operation.data(), &operation, sizeof(Operation));
    }
    template <typename Operation>
    Operation load() const {
        Operation operation;
        std::memcpy(&operation, _operation.data(), sizeof(Operation));
        return operation;
    }

    template <typename C>
    static void InvokeMember(const UIEventListener& self, UIEventParam param) {
        auto operation = self.load<void (C::*)(UIEventParam)>();
        (static_cast<C*>(self._owner)->*operation)(param);
    }
    template <typename Context>
    static void InvokeWithContext(const UIEventListener& self, UIEventParam param) {
        auto function = self.load<void (*)(Context&, UIEventParam)>();
        function(*static_cast<Context*>(self._owner), param);
    }
    static void InvokeFunction(const UIEventListener& self, UIEventParam param) {
        self.load<void (*)(UIEventParam)>()(param);
    }

    void* _owner = nullptr;
    OperationBytes _operation{};
    Invoker _invoke = nullptr;
    const char* _name = "";
};

}  // namespace Velkor::Framework::Event
