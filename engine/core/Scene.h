#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and its ordered root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Takes a root (placed last), which activates it when it is
    // active itself: Awake and OnEnable run down its tree.
    GameObject& AddRoot(std::unique_ptr<GameObject> root);
    // Gives up a root without any callback; nullptr when it is not one.
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
