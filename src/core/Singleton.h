#pragma once

// The game's single-instance holder: the instance is made with T's default
// constructor on first use and lives until the process ends. Derive as
// `class GameMgr : public Singleton<GameMgr>` and befriend Singleton<GameMgr>
// when the constructor is private.
template <typename T>
class Singleton {
public:
    static T& instance() {
        // Deliberately leaked: managers are reached from destructors of
        // objects that may outlive static destruction order.
        static T* const theInstance = new T();
        return *theInstance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};
