#include "engine/storage/data_file.hpp"

#include "engine/storage/atomic_file.hpp"

namespace engine {

std::optional<std::string> parseDataFile(std::string_view bytes, std::string_view format,
                                         int version, nlohmann::json& out) {
    try {
        out = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number beyond the range of a double (out_of_range).
        return std::string("not valid JSON: ") + e.what();
    }
    if (!out.is_object()) return "the top level is not an object";
    const auto f = out.find("format");
    if (f == out.end() || !f->is_string() || f->get_ref<const std::string&>() != format)
        return "\"format\" is not \"" + std::string(format) + "\"";
    const auto v = out.find("version");
    if (v == out.end() || !v->is_number_integer() || *v != version)
        return "\"version\" is not " + std::to_string(version);
    return std::nullopt;
}

std::optional<std::string> writeDataFile(const std::filesystem::path& file, std::string_view bytes,
                                         std::size_t maxBytes) {
    if (bytes.size() > maxBytes)
        return "not saving " + quotedPath(file) + ": " + std::to_string(bytes.size()) +
               " bytes is over the limit of " + std::to_string(maxBytes) + " bytes";
    if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
        std::error_code ignored; // the write below reports a folder that cannot be made
        std::filesystem::create_directories(folder, ignored);
    }
    return writeFileAtomically(file, bytes);
}

void SaveOutage::failed(Log& log, std::string_view owner, const std::string& error,
                        std::string_view what) {
    if (ongoing_) return;
    ongoing_ = true;
    log.error(std::string(owner) + ": " + error + "; " + std::string(what) +
              " kept in memory and saving is retried");
}

void SaveOutage::saved(Log& log, std::string_view owner, const std::filesystem::path& file) {
    if (!ongoing_) return;
    ongoing_ = false;
    log.debug(std::string(owner) + ": " + quotedPath(file) + " is saved again");
}

std::string quotedPath(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace engine
