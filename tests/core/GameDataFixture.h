#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseLevelData.h"
#include "core/BasePlayerData.h"
#include "core/ConfigTable.h"
#include "core/GameData.h"
#include "core/Grid.h"
#include "tests/core/StorageFixture.h"

namespace game_data_testing {

namespace fs = std::filesystem;

using storage_testing::kBom;

// A valid solved board: each row is the one above shifted by three, and
// by one more at each band.
inline Grid Solution() {
    Grid g{};
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            CellAt(g, r * 9 + c) = (r * 3 + r / 3 + c) % 9 + 1;
    }
    return g;
}

inline BaseLevelData TableOf(const std::vector<Grid>& puzzles, int firstDifficulty = 1) {
    BaseLevelData table;
    for (const Grid& g : puzzles) {
        table.initLevelData.push_back(InitLevelData::FromGrid(
            g, firstDifficulty + static_cast<int>(table.initLevelData.size())));
    }
    return table;
}

// A fresh GameData over its own ConfigTable, a temporary data folder and
// level tables written by the test.
class GameDataTest : public storage_testing::StorageFixture {
protected:
    // Level tables count from the next GetGameData.
    void putTable(const std::string& resourceName, const BaseLevelData& table) {
        resources_[resourceName] = table.ToJsonText();
    }
    void putTable(const std::string& resourceName, const std::string& text) {
        resources_[resourceName] = text;
    }

    GameData& data() {
        if (!data_)
            data_ = std::make_unique<GameData>(table());
        return *data_;
    }

    void putSave(const BasePlayerData& record) const {
        std::ofstream(save(), std::ios::binary) << kBom << record.ToJsonText();
    }
    BasePlayerData saved() const {
        std::string content = bytes(save());
        EXPECT_EQ(content.substr(0, 3), kBom);
        return BasePlayerData::Parse(content.substr(3)).value_or(BasePlayerData());
    }

    std::unique_ptr<GameData> data_;
};

}  // namespace game_data_testing
