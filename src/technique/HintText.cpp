/*
 * Turns technique steps into the Chinese sentences a player reads. The technique picks a name from
 * a table and a sentence pattern in clause, which takes its houses and digits from the step
 * itself. StepLine joins the two; HintLine does the same for the last step and puts a summary of
 * the earlier ones in between. House indexes stay 0-based in the data and gain 1 only when
 * printed. Nothing is kept between calls, and a step without houses gives shorter text, not a read
 * past the end.
 */
#include "technique/HintText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace technique {
namespace {

// Indexed by the numeric value of Technique, so the order must follow the enum's: a technique
// added in its middle needs its name at the same place here. Two neighbouring entries share one
// name, which earlierSteps therefore counts as a single technique.
constexpr std::array<std::string_view, 22> kNames{
    "唯一空格", "宫内唯一",   "隐性唯一", "唯一余数",   "区块摒除", "区块摒除", "数对",  "隐性数对",
    "三链数",   "隐性三链数", "四链数",   "隐性四链数", "X翼",      "XY翼",     "XYZ翼", "剑鱼",
    "W翼",      "X链",        "XY链",     "水母",       "交替链",   "超出技巧",
};

// Board rows are numbered from the top as the player sees them, so a row's
// number is its index + 1, like columns and boxes.
std::string houseName(const House& h) {
    switch (h.kind) {
        case House::Kind::Row:
            return fmt::format("第 {} 行", h.index + 1);
        case House::Kind::Column:
            return fmt::format("第 {} 列", h.index + 1);
        case House::Kind::Box:
            return fmt::format("第 {} 宫", h.index + 1);
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler that
    // warns about unhandled enum values can point out a newly added kind.
    return "";
}

std::string_view kindWord(House::Kind k) {
    switch (k) {
        case House::Kind::Row:
            return "行";
        case House::Kind::Column:
            return "列";
        case House::Kind::Box:
            return "宫";
    }
    return "";
}

// "第 2、6 行" for houses of one kind.
std::string housesOfKind(const std::vector<House>& houses, House::Kind kind) {
    std::string numbers;
    // Houses of other kinds are skipped and the rest keep the step's order, so one mixed list can
    // serve both halves of a fish sentence.
    for (const House& h : houses) {
        if (h.kind != kind)
            continue;
        numbers += fmt::format("{}{}", numbers.empty() ? "" : "、", h.index + 1);
    }
    return fmt::format("第 {} {}", numbers, kindWord(kind));
}

// Each struck digit once, in ascending order: removals of 7, 2 and 7 give 2, 7. Sorting keeps the
// sentence independent of the order in which the removals were listed.
std::vector<int> removedDigits(const TechniqueStep& step) {
    std::vector<int> digits;
    for (const Removal& r : step.removed) {
        if (std::find(digits.begin(), digits.end(), r.digit) == digits.end())
            digits.push_back(r.digit);
    }
    std::sort(digits.begin(), digits.end());
    return digits;
}

std::string digitList(const std::vector<int>& digits) {
    std::string text;
    for (int d : digits)
        text += fmt::format("{}{}", text.empty() ? "" : "、", d);
    return text;
}

// A subset's sentence names the digits it strikes, which the player can check
// against the highlighted cells.
std::string subsetClause(const TechniqueStep& step, int size, bool hidden) {
    // Indexed by subset size. clause passes only 2 to 4, so the empty entries merely fill places 0
    // and 1.
    static constexpr std::array<std::string_view, 5> kCount{"", "", "两", "三", "四"};
    const std::string house = step.houses.empty() ? "" : houseName(step.houses.front());
    const std::string digits = digitList(removedDigits(step));
    const std::string_view n = kCount[static_cast<std::size_t>(size)];
    // The digits named are those struck, not the ones that form the subset: a hidden pair in box 3
    // striking 4 and 9 reads 第 3 宫有 2 个数只能在这两格，这两格去掉 4、9.
    if (hidden)
        return fmt::format("{}有 {} 个数只能在这{}格，这{}格去掉 {}", house, size, n, n, digits);
    return fmt::format("{}这{}格只能填这{}个数，别处去掉 {}", house, n, n, digits);
}

// The first house sets the direction, so a step must list a base line first. Rows 2 and 6 followed
// by columns 3 and 7, with digit 5, read 第 2、6 行的 5 只在第 3、7 列，列内别处去掉 5.
std::string fishClause(const TechniqueStep& step, int d) {
    if (step.houses.empty())
        return "";
    const House::Kind base = step.houses.front().kind;
    const House::Kind cover = base == House::Kind::Row ? House::Kind::Column : House::Kind::Row;
    return fmt::format("{}的 {} 只在{}，{}内别处去掉 {}", housesOfKind(step.houses, base), d,
                       housesOfKind(step.houses, cover), kindWord(cover), d);
}

// What the step does, after its name.
std::string clause(const TechniqueStep& step) {
    // The digit for sentences that name just one: the placed digit, else that of the first
    // removal, else 0 for a step that does neither. Subsets may strike several digits and list
    // them through subsetClause instead.
    const int d =
        step.placed != 0 ? step.placed : (step.removed.empty() ? 0 : step.removed.front().digit);
    const std::string house = step.houses.empty() ? "" : houseName(step.houses.front());
    switch (step.technique) {
        case Technique::FullHouse:
            return fmt::format("{}只剩这一格，填 {}", house, d);
        case Technique::HiddenSingleBox:
        case Technique::HiddenSingleLine:
            return fmt::format("{}只有这一格能填 {}", house, d);
        case Technique::NakedSingle:
            return fmt::format("这一格只剩 {} 可填", d);
        case Technique::Pointing:
        case Technique::Claiming: {
            // The order of houses matters: the first confines the digit, the second loses it
            // elsewhere. Box 1 then row 2 with digit 4 reads 第 1 宫的 4 只在第 2 行，该行别处去掉 4.
            const std::string other = step.houses.size() > 1 ? houseName(step.houses[1]) : "";
            return fmt::format("{}的 {} 只在{}，该{}别处去掉 {}", house, d, other,
                               step.houses.size() > 1 ? kindWord(step.houses[1].kind) : "", d);
        }
        case Technique::NakedPair:
            return subsetClause(step, 2, false);
        case Technique::HiddenPair:
            return subsetClause(step, 2, true);
        case Technique::NakedTriple:
            return subsetClause(step, 3, false);
        case Technique::HiddenTriple:
            return subsetClause(step, 3, true);
        case Technique::NakedQuad:
            return subsetClause(step, 4, false);
        case Technique::HiddenQuad:
            return subsetClause(step, 4, true);
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::Jellyfish:
            return fishClause(step, d);
        case Technique::XYWing:
            return fmt::format("三格两两相连，必有一翼是 {}，两翼同看的格去掉 {}", d, d);
        case Technique::XYZWing:
            return fmt::format("三格中必有一格是 {}，三格同看的格去掉 {}", d, d);
        case Technique::WWing:
            return fmt::format("两格数对相同又被一条强链相连，同看两格的格去掉 {}", d);
        case Technique::XChain:
        case Technique::XYChain:
        case Technique::AlternatingChain:
            // A chain can end either way, so the step's placed digit, not its technique, chooses
            // between the placing and the striking sentence.
            if (step.placed != 0)
                return fmt::format("沿链推理，这一格只能填 {}", d);
            return fmt::format("链的两端必有一真，同看两端的格去掉 {}", d);
        case Technique::Beyond:
            break;
    }
    return "";
}

bool placesDigit(const TechniqueStep& step) {
    return step.placed != 0;
}

// "先用 区块摒除 和 数对 排除后，", "先填 3 格后，", "先填 2 格、用 X翼 排除后，".
std::string earlierSteps(const std::vector<TechniqueStep>& steps) {
    int placements = 0;
    std::vector<std::string_view> names;
    // The last step is left out because HintLine tells it in full. Comparing i + 1 also copes with
    // an empty list, where size() - 1 would wrap round to a huge value.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        // Placements are only counted, whatever technique made them; only striking steps
        // contribute names.
        if (placesDigit(steps[i])) {
            ++placements;
            continue;
        }
        const std::string_view name = ChineseName(steps[i].technique);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string used;
    // Two names at most are spelled out, in order of first use, and the number counts all distinct
    // names, those two included.
    if (names.size() > 2) {
        used = fmt::format("用 {}、{} 等 {} 种技巧排除", names[0], names[1], names.size());
    } else if (names.size() == 2) {
        used = fmt::format("用 {} 和 {} 排除", names[0], names[1]);
    } else if (names.size() == 1) {
        used = fmt::format("用 {} 排除", names[0]);
    }
    // No earlier steps at all, so the hint goes straight from the name to the clause.
    if (placements == 0 && used.empty())
        return "";
    if (placements == 0)
        return fmt::format("先{}后，", used);
    if (used.empty())
        return fmt::format("先填好 {} 格后，", placements);
    return fmt::format("先填 {} 格、{}后，", placements, used);
}

}  // namespace

std::string_view ChineseName(Technique t) {
    return kNames[static_cast<std::size_t>(t)];
}

std::string StepLine(const TechniqueStep& step) {
    return fmt::format("{}：{}", ChineseName(step.technique), clause(step));
}

std::string HintLine(const HintExplanation& hint) {
    switch (hint.outcome) {
        case HintOutcome::Forced:
            break;
        case HintOutcome::Beyond:
            return "这一格要用更难的推理才能确定";
        case HintOutcome::Filled:
            return "这一格已经填好了";
        case HintOutcome::Broken:
            return "盘面有冲突，无法推理";
    }
    // A forced outcome should come with steps; without this check, back() on an empty list would
    // be undefined behaviour.
    if (hint.steps.empty())
        return "";
    const TechniqueStep& last = hint.steps.back();
    return fmt::format("{}：{}{}", ChineseName(last.technique), earlierSteps(hint.steps),
                       clause(last));
}

}  // namespace technique
