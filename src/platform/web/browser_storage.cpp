#include "platform/web/browser_storage.hpp"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <emscripten.h>

#include "engine/storage/atomic_file.hpp"

namespace engine::web {

namespace {

// What this page changed in the data folder since it loaded or last saved it goes to
// IndexedDB (web/data_folder.js); resolves to null once the transaction committed, else to
// the reason, a string the caller frees.
// clang-format off
EM_ASYNC_JS(char*, quorbel_persist_files, (), {
    const error = await Module.quorbelDataFolder.persist();
    return error === null ? 0 : allocateUTF8(error);
});
// clang-format on

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

} // namespace

void keepWritesInIndexedDb() {
    setPersistStep([](const std::filesystem::path&) -> std::optional<std::string> {
        const std::unique_ptr<char, FreeText> error(quorbel_persist_files());
        if (!error) return std::nullopt;
        return std::string(error.get());
    });
}

} // namespace engine::web
