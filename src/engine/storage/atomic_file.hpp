#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temporary file beside the target, is synced to disk and then renamed
// over the target, so a crash or a full disk leaves either the old file or the new one,
// never half of either. POSIX only (open/write/fsync/rename): Linux, and the browser's
// file system, whose back end adds a step that copies the write to IndexedDB before it
// counts (setPersistStep).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// How far a write goes to make its content survive a power loss.
enum class Durability {
    Synced, ///< the file and the rename are synced to disk before the write returns
    /// Neither is synced: a crash of the process still leaves the old file or the new one,
    /// a power loss may leave a new file with content the disk never got. For caches that
    /// check what they read.
    Unsynced,
};

/// Replaces the content of `file` with `bytes`, atomically. The temporary file is made
/// anew (anything at its name is removed first) and never through a symbolic link.
///
/// Returns std::nullopt on success, otherwise a one-line error text naming the file, the step
/// that failed and the OS reason. On failure the temporary file is removed and the old file
/// (if any) is left as it was. The one exception: if everything succeeded but syncing the
/// folder afterwards failed, the new content is already in place (it may not survive a power
/// loss) and the error is still reported.
[[nodiscard]] std::optional<std::string>
writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                    Durability durability = Durability::Synced);

/// Appends `bytes` to the end of `file`, a regular file that must already exist (it is never
/// made here, nor opened through a symbolic link), and syncs it before returning. The write
/// hook and the persist step apply as to writeFileAtomically. Returns the error, or nothing.
/// A failure may leave part of the bytes at the end of the file: the reader of an appended
/// file must recognise a cut-off last piece.
[[nodiscard]] std::optional<std::string> appendDurably(const std::filesystem::path& file,
                                                       std::string_view bytes);

/// A seam for fault tests, process-wide: when set, every writeFileAtomically and appendDurably
/// first calls it with the target and the bytes. An answer other than 0 is an errno: that write
/// then fails as if creating the temporary file had failed with it (nothing on disk is touched),
/// the way a read-only or full disk would refuse it. 0 lets the write go ahead. Unset by default;
/// only tests set it. Pass an empty function to unset it.
using WriteHook = std::function<int(const std::filesystem::path& file, std::string_view bytes)>;
void setWriteHook(WriteHook hook);

/// What a file system needs beyond fsync to keep a write, process-wide: the browser's files
/// live in memory until they are copied to IndexedDB. When set, every synced write runs it
/// after the rename and the folder's sync, before reporting success; an error text it returns
/// makes that write fail with it (the new content is then in place but may not survive, as
/// when syncing the folder fails). Unsynced writes skip it. Pass an empty function to unset.
using PersistStep = std::function<std::optional<std::string>(const std::filesystem::path& file)>;
void setPersistStep(PersistStep step);

/// The temporary file writeFileAtomically uses for `file`: same folder, the file name plus
/// ".tmp-" and the process id, so two processes writing the same file never share one.
[[nodiscard]] std::filesystem::path temporaryPathFor(const std::filesystem::path& file);

/// Removes the temporary files that writes of `file` by processes no longer running left
/// beside it (a process killed between writing and renaming). Those of live processes are
/// left alone: they may be writing. Returns how many were removed.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& file);

enum class ReadStatus {
    Ok,       ///< `out` holds the whole file
    Missing,  ///< the file does not exist (ENOENT, ENOTDIR); not an error for most callers
    TooLarge, ///< the file is larger than the limit; nothing was read into memory
    Failed,   ///< any other reason (permission, a folder in the way, I/O error)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string error; ///< empty for Ok, otherwise a one-line text naming the file and reason

    [[nodiscard]] bool ok() const { return status == ReadStatus::Ok; }
};

/// Reads the whole of `file` into `out` (binary, byte for byte). A file larger than
/// `maxBytes` is refused with TooLarge, so a huge damaged file is never slurped into memory.
/// Anything but a regular file (a folder, a pipe, a device) is Failed, without waiting on
/// it: the file is opened non-blocking and its type checked before reading. `out` is empty unless
/// the result is Ok.
[[nodiscard]] ReadResult readWholeFile(const std::filesystem::path& file, std::string& out,
                                       std::size_t maxBytes);

/// Renames a damaged `file` to "<name>.damaged-N" beside it, with the smallest N >= 1 that is
/// not taken, never replacing an earlier kept-aside copy. Returns the new path, or an empty
/// path if the file could not be renamed (for example because it does not exist).
std::filesystem::path setAsideDamagedFile(const std::filesystem::path& file);

} // namespace engine
