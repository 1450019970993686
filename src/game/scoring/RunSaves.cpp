#include "game/scoring/RunSaves.hpp"

#include <system_error>

#include "engine/storage/atomic_file.hpp"
#include "game/keys/stored_keys.hpp"

namespace quorbel {

RunSaves::RunSaves(engine::Engine& engine) : engine_(engine) {
    engine.addFrameHook(frameSlot, "run saves", [this] {
        if (owed_ && !(failedAt_ && engine_.time().realtime - *failedAt_ < retryAfterSeconds))
            flush();
    });
    engine.wentToBackground.subscribe<&RunSaves::flush>(*this);
}

RunSaves::~RunSaves() {
    engine_.wentToBackground.unsubscribe<&RunSaves::flush>(*this);
    flush();
}

std::filesystem::path RunSaves::path() const {
    return engine_.dataDir() / std::string(keys::kRunFile);
}

void RunSaves::flush() {
    if (!owed_) return;
    const SavedRun owed = *owed_;
    static_cast<void>(save(owed));
}

RunSaves::Read RunSaves::read() {
    const std::filesystem::path file = path();
    Read out;
    const engine::ReadResult result = engine::readWholeFile(file, out.bytes, maxFileBytes);
    out.status = result.status;
    if (result.status == engine::ReadStatus::Failed)
        unreadable_.failed(engine_.log(), "saved run", result.error, "run",
                           engine_.time().realtime);
    else
        unreadable_.recovered(engine_.log(), "saved run", file);
    return out;
}

bool RunSaves::save(const SavedRun& run) {
    const std::filesystem::path file = path();
    if (!engine_.saveGate().allows() ||
        (unreadable_.blocked() && read().status == engine::ReadStatus::Failed)) {
        owed_ = run;
        failedAt_ = engine_.time().realtime;
        return false;
    }
    static_cast<void>(engine::removeStaleTemporaryFiles(file));
    if (auto error = engine::writeDataFile(file, encodeRun(run), maxFileBytes)) {
        owed_ = run;
        failedAt_ = engine_.time().realtime;
        outage_.failed(engine_.log(), "saved run", *error, "the run is");
        return false;
    }
    owed_.reset();
    failedAt_.reset();
    outage_.saved(engine_.log(), "saved run", file);
    engine_.noteFileSaved(file);
    return true;
}

std::optional<SavedRun> RunSaves::load() {
    if (owed_) return owed_;
    Read file = read();
    switch (file.status) {
    case engine::ReadStatus::Missing:
    case engine::ReadStatus::Failed: // said once by read(); maybe readable later
        return std::nullopt;
    case engine::ReadStatus::TooLarge:
        setAside("larger than the limit of " + std::to_string(maxFileBytes) + " bytes");
        return std::nullopt;
    case engine::ReadStatus::Ok:
        break;
    }
    DecodedRun decoded = decodeRun(file.bytes);
    if (!decoded.run) setAside(decoded.damage);
    return std::move(decoded.run);
}

void RunSaves::setAside(const std::string& why) {
    owed_.reset();
    const std::filesystem::path file = path();
    const std::filesystem::path kept = engine::setAsideDamagedFile(file);
    const std::string where =
        kept.empty() ? "it could not be kept aside" : "kept aside as " + engine::quotedPath(kept);
    engine_.log().error("saved run: file " + engine::quotedPath(file) + " is damaged (" + why +
                        "); " + where + "; starting a fresh run");
}

void RunSaves::clear() {
    owed_.reset();
    failedAt_.reset();
    // Never removed unread, nor from a folder that is not the one this game opened.
    if (!engine_.saveGate().allows() || read().status == engine::ReadStatus::Failed) return;
    std::error_code ignored; // a file that cannot be removed is replaced by the next save
    std::filesystem::remove(path(), ignored);
}

} // namespace quorbel
