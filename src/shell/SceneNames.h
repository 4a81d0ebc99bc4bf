#pragma once

// The names of the game's scenes, as GameMgr::loadScene and the scene files
// under content/ know them.
namespace SceneNames {

inline constexpr const char* kStartGame = "StartGame";
inline constexpr const char* kSelectLevel = "SelectLevel";
inline constexpr const char* kGameScene = "GameScene";

}  // namespace SceneNames
