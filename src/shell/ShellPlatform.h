#pragma once

#include "core/ConfigTable.h"

// The game's stored data on this engine: the player save and settings in the
// app's persistent data folder, the level tables among the packaged content.
ConfigTable::Platform StoragePlatform();

// Gives ConfigTable::instance() the storage platform. Call once at start-up,
// before anything reaches ConfigTable, directly or through GameData.
void InstallStoragePlatform();
