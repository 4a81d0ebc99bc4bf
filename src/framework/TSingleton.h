#pragma once

#include <memory>
#include <utility>

namespace Velkor::Framework::Utility {

// The framework's single-instance base. The first call to Instance() (or
// GetInstance()) makes the instance with T's default constructor and calls its
// Init once; Dispose forgets it, so the next access makes a fresh one.
//
//     class AnySDK : public TSingleton<AnySDK> {
//         friend class TSingleton<AnySDK>;  // when the constructor is private
//     public:
//         ~AnySDK() override;               // must stay public
//         void Init();                      // optional; runs once per instance
//     };
//
// Main thread only: creation and Dispose are not synchronised. An object that
// another thread reaches through Instance() must be created on the main thread
// before that thread starts, and must not be disposed while it runs.
template <typename T>
class TSingleton {
public:
    static T& Instance() {
        if (s_instance == nullptr) {
            // Published before Init so that Init may reach Instance() itself.
            s_instance = new T();
            s_instance->Init();
        }
        return *s_instance;
    }
    static T& GetInstance() { return Instance(); }
    static bool HasInstance() { return s_instance != nullptr; }

    // Forgets and destroys the instance this is called on (nothing happens
    // when it is not the current one). References to it dangle afterwards, so
    // do not call it from inside one of the instance's own operations, such
    // as a listener of the event bus. A derived class that has more to do
    // defines its own Dispose and calls ForgetInstance() first.
    void Dispose() { auto forgotten = ForgetInstance(); }

    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

protected:
    TSingleton() = default;
    virtual ~TSingleton() = default;

    // The default one-time set-up; T hides it with its own Init.
    void Init() {}

    // Unlinks the current instance when it is this one and hands it to the
    // caller, who may finish work on it before it is destroyed.
    [[nodiscard]] std::unique_ptr<T> ForgetInstance() {
        if (s_instance != this)
            return nullptr;
        return std::unique_ptr<T>(std::exchange(s_instance, nullptr));
    }

private:
    // A plain pointer, not destroyed at exit: objects that go away during
    // static destruction may still reach the instance.
    inline static T* s_instance = nullptr;
};

}  // namespace Velkor::Framework::Utility
