#pragma once
// Saves a record under a short name in the "saves" folder of the data directory, tells
// whether it exists and reads it back. The file holds one .NET binary serialisation
// stream of the record and nothing else, so best-score files written by earlier builds
// of the game keep reading.
//
// Saving writes a temporary file beside the old one and renames it over it: a crash or a
// full disk while saving leaves the previous best score readable. Temporary files that
// killed processes left behind are removed when reading and saving.
//
// Errors, as the score keeper expects them: a stream that cannot be read (empty, cut
// short, another format) is logged to the debug log and read as nothing, and the file is set
// aside as NAME.dat.damaged-N with a line in the error log; a null record
// reads as nothing without a log line. A missing file, a folder that cannot be made, a
// failed write and a stored record of another type are not handled here: they throw (an
// unreadable file as UnreadableFileError). Exist answers for anything at the file's name,
// a regular file or not, so that nothing there is taken for an absent best score.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/scoring/BestScoreData.hpp"

namespace engine {
class Engine;
}

namespace quorbel {

/// A file operation failed (the folder or the file could not be made, read or written).
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file is there but cannot be read (permissions, an I/O error, not a regular file).
class UnreadableFileError : public StorageError {
public:
    using StorageError::StorageError;
};

/// The stored record is of another type than the one asked for.
class RecordTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryDataStream {
public:
    BinaryDataStream() = default;

    static void Save(engine::Engine& engine, const BestScoreData& serializedObject,
                     const std::string& fileName);
    [[nodiscard]] static bool Exist(engine::Engine& engine, const std::string& fileName);
    [[nodiscard]] static std::optional<BestScoreData> Read(engine::Engine& engine,
                                                           const std::string& fileName);

    /// The data directory + "/saves/" + fileName + ".dat", joined as plain text.
    [[nodiscard]] static std::filesystem::path pathOf(const engine::Engine& engine,
                                                      const std::string& fileName);
    [[nodiscard]] static std::filesystem::path pathIn(const std::filesystem::path& dataDir,
                                                      const std::string& fileName);
};

} // namespace quorbel
