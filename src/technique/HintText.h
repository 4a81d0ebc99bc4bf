#pragma once

#include <string>
#include <string_view>

#include "technique/HintExplainer.h"
#include "technique/Technique.h"

namespace technique {

// What players call a technique (Simplified Chinese).
std::string_view ChineseName(Technique t);

// One step in the game's voice: "唯一余数：这一格只剩 5 可填". Rows, columns and
// boxes are numbered from 1 as the player sees them: row 1 at the top, column
// 1 at the left, boxes row by row from the top left.
std::string StepLine(const TechniqueStep& step);

// The hint's line: the step that forces the target, after the earlier steps
// counted ("唯一余数：先用 区块摒除 和 数对 排除后，这一格只剩 5 可填"). Honest
// when there is no explanation.
std::string HintLine(const HintExplanation& hint);

}  // namespace technique
