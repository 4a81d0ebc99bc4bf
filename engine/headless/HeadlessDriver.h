#pragma once

#include <string>
#include <string_view>

#include "engine/render/Vector2.h"
#include "engine/ui/KeyCode.h"

namespace engine {

class GameObject;
class HeadlessRuntime;

// Plays the game without a window, as a player would: input is queued as the
// same events the window produces and goes through the EventSystem in the
// frames it steps, never to handlers directly. Clicks aim at an object's
// centre (see ObjectPath for paths) and land on whatever is on top there, so
// a covered, inactive or disabled object behaves as it would under a finger.
//
// Every input that steps frames ends with one more frame, so that what the
// input set off has happened (a scene asked for in the release frame is
// open, a fade has begun).
//
// Makes sure an EventSystem runs (one kept across scene loads when the scene
// has none) and starts from empty input and the default Screen.
class HeadlessDriver {
public:
    explicit HeadlessDriver(HeadlessRuntime& runtime);
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    HeadlessRuntime& runtime() { return runtime_; }

    // What a click did: the object aimed at (nullptr: the path named none),
    // the point in output pixels, and the topmost object there at the press.
    struct ClickResult {
        GameObject* target = nullptr;
        Vector2 at;
        GameObject* hit = nullptr;
        explicit operator bool() const { return target != nullptr; }
    };

    // The centre of the object's rectangle in output pixels.
    static Vector2 ScreenCentre(const GameObject& object);
    static GameObject* Find(std::string_view path);

    // A tap: press in one frame, release in the next.
    ClickResult Click(std::string_view path);
    ClickResult Click(GameObject& object);
    void ClickAt(Vector2 screenPoint);
    // Press, hold for `seconds` of frames, release in the frame after.
    ClickResult Hold(std::string_view path, float seconds);
    ClickResult Hold(GameObject& object, float seconds);
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 5);
    // Mouse wheel at a point, `lines` as the wheel reports them; one frame.
    void Scroll(Vector2 at, Vector2 lines);

    // Queued only; delivered in the next frame stepped.
    void PressAt(Vector2 screenPoint);
    void ReleaseAt(Vector2 screenPoint);
    void MoveTo(Vector2 screenPoint);

    // A key pressed in one frame and released in the next.
    void Key(KeyCode key);
    // False (nothing pressed) for a name KeyCodeFromName does not know.
    bool Key(std::string_view name);
    // The text committed as typed (the IME's result); one frame.
    void Type(std::string_view text);

    // The output as PNG, at the Screen's size; false (logged) on failure.
    bool Screenshot(const std::string& file);

private:
    GameObject* topAt(Vector2 screenPoint) const;
    void settle();

    HeadlessRuntime& runtime_;
};

}  // namespace engine
