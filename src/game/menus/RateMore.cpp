#include "game/menus/RateMore.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/scene/assets.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/services/url_opener.hpp"
#include "engine/storage/atomic_file.hpp"

namespace quorbel {

namespace {

constexpr std::size_t maxSettingsBytes = 64 * 1024;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string address(const nlohmann::json& doc, const std::string& shownName, const char* key,
                    bool mail) {
    const auto fail = [&](const std::string& why) -> std::string {
        throw engine::LoadError(shownName + ": '" + key + "': " + why);
    };
    const auto it = doc.find(key);
    if (it == doc.end()) return fail("missing");
    if (!it->is_string()) return fail("expected a text");
    const std::string value = it->get<std::string>();
    if (mail ? !startsWithNoCase(value, "mailto:")
             : !(startsWithNoCase(value, "https://") || startsWithNoCase(value, "http://")))
        return fail(mail ? "expected a \"mailto:\" address" : "expected an http or https address");
    if (!engine::isOpenableAddress(value))
        return fail("not an address that can be opened (no spaces or control characters)");
    return value;
}

} // namespace

LinkSettings LinkSettings::parse(std::string_view jsonText, const std::string& shownName) {
    const nlohmann::json doc = engine::parseJsonText(jsonText, shownName);
    if (!doc.is_object()) throw engine::LoadError(shownName + ": the top level is not an object");
    static const std::set<std::string, std::less<>> known = {"rateUrl", "moreUrl", "feedbackUrl"};
    for (const auto& [key, value] : doc.items())
        if (!known.contains(key))
            throw engine::LoadError(shownName + ": '" + key + "': unknown setting");
    LinkSettings s;
    s.rateUrl = address(doc, shownName, "rateUrl", false);
    s.moreUrl = address(doc, shownName, "moreUrl", false);
    s.feedbackUrl = address(doc, shownName, "feedbackUrl", true);
    return s;
}

LinkSettings LinkSettings::load(const std::filesystem::path& path, const std::string& shownName) {
    std::string text;
    const engine::ReadResult read = engine::readWholeFile(path, text, maxSettingsBytes);
    if (!read.ok()) throw engine::LoadError(shownName + ": " + read.error);
    return parse(text, shownName);
}

void RateMore::onStart() {
    const std::string shown(LinkSettings::file);
    try {
        settings_ = LinkSettings::load(engine().assets().root() / LinkSettings::file, shown);
    } catch (const engine::LoadError& e) {
        engine().log().error(std::string("links: ") + e.what() + "; the links open nothing");
        settings_ = LinkSettings{};
    }
}

void RateMore::Rate() {
    open(settings_.rateUrl);
}

void RateMore::More() {
    open(settings_.moreUrl);
}

void RateMore::Feedback() {
    open(settings_.feedbackUrl);
}

void RateMore::open(const std::string& address) {
    if (!address.empty()) engine().system<engine::UrlOpener>().open(address);
}

} // namespace quorbel
