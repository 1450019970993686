#include "engine/storage/json_text.hpp"

#include <utility>
#include <vector>

namespace engine {

std::size_t nestingDepth(const nlohmann::json& value) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const nlohmann::json& child : *node)
            pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

std::optional<std::string> parseJson(std::string_view text, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number beyond the range of a double (out_of_range).
        out = nullptr;
        return std::string("not valid JSON: ") + e.what();
    }
    if (nestingDepth(out) > maxJsonDepth) {
        out = nullptr; // the value is freed without recursion
        return "nested deeper than " + std::to_string(maxJsonDepth) + " levels";
    }
    return std::nullopt;
}

} // namespace engine
