#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AsyncOperation;
class Engine;
class GameObject;
class Template;

// Scene loads waiting for the scene-switch phase, handled in request order.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // False (logged) when there is no valid scene file of that name.
    bool Request(std::string_view name, std::shared_ptr<AsyncOperation> operation);

    // The scene-switch phase: builds the next requested scene, and activates
    // it unless its operation holds activation back.
    void ApplyPending();
    // Drops every pending load; built scenes are freed unwoken.
    void Clear();
    bool pending() const { return !queue_.empty(); }

    static std::string ResourcePath(std::string_view sceneName);

private:
    struct Pending {
        std::string name;
        const Template* file;
        std::shared_ptr<AsyncOperation> operation;
        bool built = false;
        std::vector<std::unique_ptr<GameObject>> roots;
    };

    Engine& engine_;
    std::deque<Pending> queue_;
};

}  // namespace engine
