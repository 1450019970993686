#include "game/keys/stored_keys.hpp"

namespace quorbel::keys {

namespace {

std::string decorationPositionKey(int kind, int index, std::string_view axis) {
    const std::string suffix = decorationSuffix(kind);
    std::string key(kDecoration);
    key += suffix;
    key += std::to_string(index);
    key += axis;
    key += suffix;
    return key;
}

} // namespace

std::string levelFinishedKey(int buildIndex) {
    return std::string(kLevelFinishedPrefix) + std::to_string(buildIndex);
}

std::string shopItemKey(int item) {
    return std::string(kShopItemPrefix) + std::to_string(item);
}

std::string decorationSuffix(int kind) {
    return kind == 0 ? std::string() : std::to_string(kind);
}

std::string decorationCountKey(int kind) {
    return std::string(kDecorationCount) + decorationSuffix(kind);
}

std::string decorationXKey(int kind, int index) {
    return decorationPositionKey(kind, index, kDecorationX);
}

std::string decorationYKey(int kind, int index) {
    return decorationPositionKey(kind, index, kDecorationY);
}

std::string dailyMonthKey(int year, int month) {
    return std::string(kDailyMonthPrefix) + std::to_string(year * 100 + month);
}

} // namespace quorbel::keys
