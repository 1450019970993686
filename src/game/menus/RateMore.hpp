#pragma once
// The three outside links of the settings panel: the game's store page, the developer's
// page and the feedback mail. The addresses are settings in assets/config/links.json:
//
//   {
//     "rateUrl": "https://...",      // the game's page in the app store
//     "moreUrl": "https://...",      // the developer's page in the app store
//     "feedbackUrl": "mailto:..."    // where feedback goes
//   }
//
// Each press hands one address to the URL opener and returns at once. A settings file
// that is missing or wrong is reported once in the error log when the component starts,
// and then the links open nothing.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace quorbel {

struct LinkSettings {
    static constexpr std::string_view file = "config/links.json";

    std::string rateUrl;
    std::string moreUrl;
    std::string feedbackUrl;

    /// Checks the file's text: the three addresses and nothing else, the first two web
    /// addresses, the last a mail address, each one the URL opener accepts. Throws
    /// LoadError naming `shownName` and the setting.
    static LinkSettings parse(std::string_view jsonText, const std::string& shownName);
    static LinkSettings load(const std::filesystem::path& path, const std::string& shownName);
};

class RateMore : public engine::Component {
public:
    void onStart() override;

    void Rate();
    void More();
    void Feedback();

    [[nodiscard]] const LinkSettings& settings() const { return settings_; }

private:
    void open(const std::string& address);

    LinkSettings settings_;
};

} // namespace quorbel
