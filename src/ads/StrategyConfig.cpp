/*
 * Turns a strategy into the JSON text that the plug-in reads, copying rules and then suppliers in
 * list order.
 */
#include "ads/StrategyConfig.h"

#include <nlohmann/json.hpp>

std::string StrategyConfig::ToString() const {
    // ordered_json keeps the keys in field order, as the plug-in sees them.
    nlohmann::ordered_json json;
    // Created as an array up front, so an empty list is written as [] and not left out.
    json["rules"] = nlohmann::ordered_json::array();
    for (const RuleConfig& rule : rules) {
        nlohmann::ordered_json r;
        r["tag"] = rule.tag;
        r["sort"] = rule.sort;
        r["percent"] = rule.percent;
        json["rules"].push_back(std::move(r));
    }
    json["suppliers"] = nlohmann::ordered_json::array();
    for (const SupplierConfig& supplier : suppliers) {
        nlohmann::ordered_json s;
        s["tag"] = supplier.tag;
        s["adspotId"] = supplier.adspotId;
        s["appId"] = supplier.appId;
        s["index"] = supplier.index;
        s["interval"] = supplier.interval;
        json["suppliers"].push_back(std::move(s));
    }
    // Throws if a string is not valid UTF-8.
    return json.dump();
}
