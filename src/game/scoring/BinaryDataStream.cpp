#include "game/scoring/BinaryDataStream.hpp"

#include "engine/engine.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/data_file.hpp"
#include "game/scoring/nrbf.hpp"

namespace quorbel {

namespace {
// Far above any stream of the record; a larger file is not one of ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string folderIn(const std::filesystem::path& dataDir) {
    return dataDir.string() + "/saves/";
}
std::string folderOf(const engine::Engine& engine) {
    return folderIn(engine.dataDir());
}
} // namespace

std::filesystem::path BinaryDataStream::pathIn(const std::filesystem::path& dataDir,
                                               const std::string& fileName) {
    return folderIn(dataDir) + fileName + ".dat";
}

std::filesystem::path BinaryDataStream::pathOf(const engine::Engine& engine,
                                               const std::string& fileName) {
    return pathIn(engine.dataDir(), fileName);
}

void BinaryDataStream::Save(engine::Engine& engine, const BestScoreData& serializedObject,
                            const std::string& fileName) {
    const auto file = pathOf(engine, fileName);
    std::error_code ec;
    std::filesystem::create_directories(folderOf(engine), ec);
    if (ec)
        throw StorageError("cannot write " + engine::quotedPath(file) + ": creating folder " +
                           engine::quotedPath(folderOf(engine)) + ": " + ec.message());
    static_cast<void>(engine::removeStaleTemporaryFiles(file));
    const std::string bytes = scoring::nrbf::encodeBestScore(serializedObject.score);
    if (auto error = engine::writeFileAtomically(file, bytes)) throw StorageError(*error);
    engine.noteFileSaved(file);
}

bool BinaryDataStream::Exist(engine::Engine& engine, const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::symlink_status(pathOf(engine, fileName), ec).type() !=
           std::filesystem::file_type::not_found;
}

std::optional<BestScoreData> BinaryDataStream::Read(engine::Engine& engine,
                                                    const std::string& fileName) {
    static_cast<void>(engine::removeStaleTemporaryFiles(pathOf(engine, fileName)));
    std::string bytes;
    const engine::ReadResult read =
        engine::readWholeFile(pathOf(engine, fileName), bytes, kMaxFileBytes);
    using engine::ReadStatus;
    if (read.status == ReadStatus::Missing) throw StorageError(read.error);
    if (read.status == ReadStatus::Failed) throw UnreadableFileError(read.error);

    scoring::nrbf::DecodeResult decoded;
    if (read.status == ReadStatus::TooLarge) {
        decoded.kind = scoring::nrbf::DecodeKind::Error;
        decoded.message = "the stream is longer than any best-score record";
    } else {
        decoded = scoring::nrbf::decodeBestScore(std::string_view(bytes));
    }
    switch (decoded.kind) {
    case scoring::nrbf::DecodeKind::Score:
        return BestScoreData{decoded.score};
    case scoring::nrbf::DecodeKind::NullRoot:
        return std::nullopt;
    case scoring::nrbf::DecodeKind::OtherRootType:
        throw RecordTypeError("the stored record is a " + decoded.className +
                              ", not a BestScoreData");
    case scoring::nrbf::DecodeKind::Error:
        break;
    }
    engine.log().debug("Read filed. Error: " + decoded.message);
    // Kept aside for whoever wants to look at it; the next save writes a good file.
    const std::filesystem::path file = pathOf(engine, fileName);
    const std::filesystem::path kept = engine::setAsideDamagedFile(file);
    engine.log().error("best score: file " + engine::quotedPath(file) + " is damaged (" +
                       decoded.message + "); " +
                       (kept.empty() ? std::string("it could not be kept aside")
                                     : "kept aside as " + engine::quotedPath(kept)) +
                       "; the best score starts from 0");
    return std::nullopt;
}

} // namespace quorbel
