#pragma once

namespace engine {

// A scene loading in the background (SceneManager::LoadSceneAsync). The scene
// is built in the scene-switch phase of the next frame (progress 0.9); while
// allowSceneActivation is false it waits there, and so do loads requested
// after it. It activates in the scene-switch phase of the first frame that
// finds activation allowed: then progress is 1 and isDone true. Routines may
// co_await it.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // The scene could not be built (logged); isDone is true and the previous
    // scene stays.
    bool failed() const { return failed_; }

private:
    friend class SceneLoader;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool failed_ = false;
};

}  // namespace engine
