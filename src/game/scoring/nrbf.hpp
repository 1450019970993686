#pragma once
// The best-score record in the binary form the .NET BinaryFormatter gives it: one MS-NRBF
// stream holding a `BestScoreData` object whose only field is `int score`.
//
// A pure codec: bytes in, bytes out. Reading and writing the file is the caller's job.
//
// What the reader accepts, and why:
// - A header record (version 1.0; its HeaderId is not looked at), any number of library
//   records, the root object, the end-of-stream record, then nothing: bytes after the end of
//   the stream mean the file is damaged, so they are an error.
// - Any library name and any ObjectId/LibraryId values, as long as they agree: library ids are
//   unique, the class record names a library read before it, and the header's RootId is the
//   ObjectId of the root class.
// - The class name is compared exactly with "BestScoreData". The writer stores the full type
//   name, so a class inside a namespace arrives as "Some.Namespace.BestScoreData": that is
//   another type to .NET as well, and it is reported as OtherRootType.
// - BestScoreData must have exactly one member, `score`, typed Primitive Int32 (the form the
//   writer uses when it writes member types, which it does by default). Extra members, a
//   missing member or another member type are errors: we do not guess at records written by
//   a build of the game we have never seen.
// - A root of a system class (SystemClassWithMembers[AndTypes]) is never our record, whatever
//   its name: OtherRootType. So is a ClassWithMembers record of another name; BestScoreData
//   written without member types is an error.
// - For OtherRootType only the class metadata is checked; its member values are not read,
//   since the caller gives up on the file anyway.
// - Roots that are no class at all (a string, an array, a reference) are errors.
// - The reader never reads past the input and never allocates more than the input could
//   hold; a string length prefix has at most five bytes and at most 2^31-1 as its value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace scoring::nrbf {

/// The assembly name our library record carries.
inline constexpr std::string_view kLibraryName = "Quorbel";
/// kLibraryName in the display form the library record holds.
inline constexpr std::string_view kLibraryDisplayName =
    "Quorbel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "BestScoreData";
inline constexpr std::string_view kMemberName = "score";

enum class DecodeKind {
    Score,         ///< a BestScoreData object; `score` holds its value
    NullRoot,      ///< the stream holds a null reference: no score stored, not an error
    OtherRootType, ///< a class of another name, in `className`: the caller raises a cast error
    Error,         ///< not a stream we can read; `message` says why
};

[[nodiscard]] std::string_view toString(DecodeKind kind);

struct DecodeResult {
    DecodeKind kind = DecodeKind::Error;
    std::int32_t score = 0; ///< set for Score
    std::string className;  ///< set for OtherRootType
    std::string message;    ///< set for Error

    static DecodeResult ofScore(std::int32_t value) { return {DecodeKind::Score, value, {}, {}}; }
    static DecodeResult ofNullRoot() { return {DecodeKind::NullRoot, 0, {}, {}}; }
    static DecodeResult ofOtherRootType(std::string name) {
        return {DecodeKind::OtherRootType, 0, std::move(name), {}};
    }
    static DecodeResult ofError(std::string text) {
        return {DecodeKind::Error, 0, {}, std::move(text)};
    }

    bool operator==(const DecodeResult&) const = default;
};

/// The bytes BinaryFormatter writes for a BestScoreData holding `score`.
[[nodiscard]] std::string encodeBestScore(std::int32_t score);

[[nodiscard]] DecodeResult decodeBestScore(std::span<const std::byte> bytes);
[[nodiscard]] DecodeResult decodeBestScore(std::string_view bytes);

} // namespace scoring::nrbf
