#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The per-kind ad strategy handed to the plug-in with every ad load. Its text
// form is a wire format: keys and nesting are read by the plug-in.
struct StrategyConfig {
    struct RuleConfig {
        std::string tag;  // "banner", "feed", "reward", "inter" or "splash"
        std::vector<std::int32_t> sort;
        std::int32_t percent = 100;
    };
    struct SupplierConfig {
        std::string tag;  // the invitation's appType
        std::string adspotId;
        std::string appId;
        std::int32_t index = 0;     // 1-based position in the slot list
        std::int32_t interval = 0;  // milliseconds
    };

    std::vector<RuleConfig> rules;
    std::vector<SupplierConfig> suppliers;

    // Compact JSON with the keys in field order.
    std::string ToString() const;
};
