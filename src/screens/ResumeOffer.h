#pragma once

#include <string>

#include "core/ResumeRecord.h"

namespace engine {
class GameObject;
}

// The level list's offer of a game a run left unfinished: a tip asking
// "上次的 经典 第12关 还没完成，要继续吗？" with 继续 (the board opens as the game
// stood) and 放弃 (the game is dropped; progress stays as it is). The close
// button and the back key only close the tip: the game is still offered at
// the next visit, until another game is begun.
class ResumeOffer {
public:
    static std::string Message(const ResumeRecord& record);
    // Opens the tip over `parent` when there is a game to resume; nullptr when none.
    static engine::GameObject* Open(engine::GameObject& parent);
};
