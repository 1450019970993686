#include "engine/storage/data_file.hpp"

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file_parse.hpp"
#include "engine/storage/json_text.hpp"

namespace engine {

std::optional<std::string> parseDataFile(std::string_view bytes, std::string_view format,
                                         int version, nlohmann::json& out) {
    if (auto error = parseJson(bytes, out)) return error;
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

void UnreadableFile::failed(Log& log, std::string_view owner, const std::string& error,
                            std::string_view what, double now) {
    blocked_ = true;
    triedAt_ = now;
    if (said_) return;
    said_ = true;
    log.errorToPlayer(std::string(owner) + ": " + error +
                          "; it is not written over in this session (what changes is kept in "
                          "memory) and reading it is tried again",
                      "Your saved " + std::string(what) +
                          " could not be read\nWhat you do now will not be saved");
}

void UnreadableFile::recovered(Log& log, std::string_view owner,
                               const std::filesystem::path& file) {
    if (!blocked_) return;
    blocked_ = false;
    log.debug(std::string(owner) + ": " + quotedPath(file) + " reads again; saving goes on");
}

std::string quotedPath(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

} // namespace engine
