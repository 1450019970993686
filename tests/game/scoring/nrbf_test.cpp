#include "game/scoring/nrbf.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scoring::nrbf {
// Readable failures: gtest finds this by argument-dependent lookup.
void PrintTo(const DecodeResult& result, std::ostream* os) {
    *os << toString(result.kind) << " {score " << result.score << ", class '" << result.className
        << "', message '" << result.message << "'}";
}
} // namespace scoring::nrbf

namespace {

using scoring::nrbf::decodeBestScore;
using scoring::nrbf::DecodeKind;
using scoring::nrbf::DecodeResult;
using scoring::nrbf::encodeBestScore;

// Writes records by hand, field by field.
class Bytes {
public:
    Bytes& u8(int value) {
        data_.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& i32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            u8(static_cast<int>((bits >> shift) & 0xFFu));
        return *this;
    }
    // A length-prefixed string short enough for a one-byte prefix.
    Bytes& str(std::string_view text) {
        EXPECT_LT(text.size(), 0x80u) << "write longer prefixes by hand";
        u8(static_cast<int>(text.size()));
        return raw(text);
    }
    Bytes& raw(std::string_view bytes) {
        data_.append(bytes);
        return *this;
    }
    // Whole records, or their leading part.
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    // Record type, then ClassInfo: ObjectId, Name, MemberCount, MemberNames.
    Bytes& classInfo(int record, std::int32_t objectId, std::string_view name,
                     std::initializer_list<std::string_view> members) {
        u8(record).i32(objectId).str(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto member : members)
            str(member);
        return *this;
    }
    Bytes& end() { return u8(11); }
    [[nodiscard]] const std::string& data() const { return data_; }
    operator std::string() const { return data_; }

private:
    std::string data_;
};

Bytes header(std::int32_t rootId, std::int32_t headerId = -1) {
    return std::move(Bytes().u8(0).i32(rootId).i32(headerId).i32(1).i32(0));
}

constexpr std::string_view kQuorbel =
    "Quorbel, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The fields of a BestScoreData stream, each of which a test may change.
struct MemberFields {
    std::string name;
    int binaryType = 0; // Primitive
    std::string info;   // additional info bytes
};

struct StreamFields {
    std::int32_t rootId = 1;
    std::int32_t libraryId = 2;
    std::string libraryName{kQuorbel};
    std::int32_t objectId = 1;
    std::string className = "BestScoreData";
    std::int32_t memberCount = 1;
    std::vector<MemberFields> members = {{"score", 0, "\x08"}}; // Primitive Int32
    std::int32_t classLibraryId = 2;
    std::string values = Bytes().i32(57);
    std::string end = "\x0B"; // MessageEnd, and whatever follows it
};

std::string build(const StreamFields& f) {
    Bytes out = header(f.rootId);
    out.library(f.libraryId, f.libraryName);
    out.u8(5).i32(f.objectId).str(f.className).i32(f.memberCount);
    for (const auto& m : f.members)
        out.str(m.name);
    for (const auto& m : f.members)
        out.u8(m.binaryType);
    for (const auto& m : f.members)
        out.raw(m.info);
    out.i32(f.classLibraryId).raw(f.values).raw(f.end);
    return out;
}

std::string changed(const std::function<void(StreamFields&)>& change) {
    StreamFields fields;
    change(fields);
    return build(fields);
}

TEST(NrbfEncode, WritesTheBestScoreRecordByteForByte) {
    const unsigned char expected[] = {
        // SerializationHeaderRecord
        0x00,                   // RecordTypeEnumeration: SerializedStreamHeader
        0x01, 0x00, 0x00, 0x00, // RootId 1
        0xFF, 0xFF, 0xFF, 0xFF, // HeaderId -1
        0x01, 0x00, 0x00, 0x00, // MajorVersion 1
        0x00, 0x00, 0x00, 0x00, // MinorVersion 0
        // BinaryLibrary
        0x0C,                   // RecordTypeEnumeration: BinaryLibrary
        0x02, 0x00, 0x00, 0x00, // LibraryId 2
        0x3E,                   // LibraryName: 62 bytes (7-bit length, one byte)
        'Q', 'u', 'o', 'r', 'b', 'e', 'l', ',', ' ',                     // "Quorbel, "
        'V', 'e', 'r', 's', 'i', 'o', 'n', '=', '0', '.', '0', '.', '0', // "Version=0.0.0"
        '.', '0', ',', ' ',                                              // ".0, "
        'C', 'u', 'l', 't', 'u', 'r', 'e', '=', 'n', 'e', 'u', 't', 'r', // "Culture=neutr"
        'a', 'l', ',', ' ',                                              // "al, "
        'P', 'u', 'b', 'l', 'i', 'c', 'K', 'e', 'y', 'T', 'o', 'k', 'e', // "PublicKeyToke"
        'n', '=', 'n', 'u', 'l', 'l',                                    // "n=null"
        // ClassWithMembersAndTypes
        0x05,                   // RecordTypeEnumeration: ClassWithMembersAndTypes
        0x01, 0x00, 0x00, 0x00, // ClassInfo.ObjectId 1
        0x0D,                   // ClassInfo.Name: 13 bytes
        'B', 'e', 's', 't', 'S', 'c', 'o', 'r', 'e', 'D', 'a', 't', 'a', // "BestScoreData"
        0x01, 0x00, 0x00, 0x00,                                          // ClassInfo.MemberCount 1
        0x05,                                                            // MemberNames[0]: 5 bytes
        's', 'c', 'o', 'r', 'e',                                         // "score"
        0x00,                   // MemberTypeInfo.BinaryTypeEnums[0]: Primitive
        0x08,                   // MemberTypeInfo.AdditionalInfos[0]: PrimitiveType Int32
        0x02, 0x00, 0x00, 0x00, // LibraryId 2
        // Member value
        0x39, 0x00, 0x00, 0x00, // score: Int32 57, little endian
        // MessageEnd
        0x0B, // RecordTypeEnumeration: MessageEnd
    };
    const std::string expectedBytes(reinterpret_cast<const char*>(expected), sizeof expected);
    EXPECT_EQ(encodeBestScore(57), expectedBytes);
    EXPECT_EQ(build(StreamFields{}), expectedBytes) << "the test's stream builder is off";
}

TEST(NrbfRoundTrip, DecodesWhatItEncodes) {
    for (const std::int32_t score : {0, 1, 57, -1, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(score);
        EXPECT_EQ(decodeBestScore(encodeBestScore(score)), DecodeResult::ofScore(score));
    }
}

TEST(NrbfDecode, AcceptsOtherLibrariesAndIds) {
    const struct {
        const char* label;
        std::string bytes;
        std::int32_t score;
    } cases[] = {
        {"another library name and other ids", changed([](StreamFields& f) {
             f.libraryName =
                 "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
             f.libraryId = 7;
             f.classLibraryId = 7;
             f.objectId = 9;
             f.rootId = 9;
             f.values = Bytes().i32(0x12345678);
         }),
         0x12345678},
        {"class in the second of two libraries",
         header(1)
             .library(3, "mscorlib")
             .library(4, "Game")
             .classInfo(5, 1, "BestScoreData", {"score"})
             .u8(0) // Primitive
             .u8(8) // Int32
             .i32(4)
             .i32(-42)
             .end(),
         -42},
        {"another header id", header(1, 0).raw(build(StreamFields{}).substr(17)), 57},
        {"library name with a two-byte length prefix",
         header(1)
             .u8(12)
             .i32(2)
             .u8(0xC8) // 200 = 0x48 + (0x01 << 7): low group first, high bit for "more"
             .u8(0x01)
             .raw(std::string(200, 'L'))
             .classInfo(5, 1, "BestScoreData", {"score"})
             .u8(0)
             .u8(8)
             .i32(2)
             .i32(5)
             .end(),
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decodeBestScore(c.bytes), DecodeResult::ofScore(c.score));
    }
}

TEST(NrbfDecode, NullRootIsNothingAndNoError) {
    for (const std::string& bytes :
         {header(0).u8(10).end().data(), header(1).library(2, "Game").u8(10).end().data()}) {
        EXPECT_EQ(decodeBestScore(bytes), DecodeResult::ofNullRoot());
    }
}

TEST(NrbfDecode, ReportsTheNameOfAnotherRootClass) {
    const struct {
        const char* label;
        std::string bytes;
        std::string className;
    } cases[] = {
        {"another class", changed([](StreamFields& f) { f.className = "HighScoreData"; }),
         "HighScoreData"},
        {"our name inside a namespace",
         changed([](StreamFields& f) { f.className = "Quorbel.BestScoreData"; }),
         "Quorbel.BestScoreData"},
        {"our name as a prefix", changed([](StreamFields& f) { f.className = "BestScoreDataV2"; }),
         "BestScoreDataV2"},
        {"our name in another case",
         changed([](StreamFields& f) { f.className = "bestscoredata"; }), "bestscoredata"},
        {"another class with other members", changed([](StreamFields& f) {
             f.className = "Settings";
             f.memberCount = 2;
             f.members = {{"volume", 0, "\x06"}, {"name", 1, ""}};
             f.values = "whatever follows is not read";
         }),
         "Settings"},
        {"boxed Int32, a system class",
         header(1).classInfo(4, 1, "System.Int32", {"m_value"}).u8(0).u8(8).i32(57).end(),
         "System.Int32"},
        {"system class carrying our name",
         header(1).classInfo(4, 1, "BestScoreData", {"score"}).u8(0).u8(8).i32(57).end(),
         "BestScoreData"},
        {"system class without member types", header(1).classInfo(2, 1, "System.Object", {}).end(),
         "System.Object"},
        {"class without member types",
         header(1).library(2, "Game").classInfo(3, 1, "Other", {"x"}).i32(2).i32(3).end(), "Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(decodeBestScore(c.bytes), DecodeResult::ofOtherRootType(c.className));
    }
}

void expectError(const DecodeResult& result, std::string_view mentions) {
    EXPECT_EQ(result.kind, DecodeKind::Error) << testing::PrintToString(result);
    EXPECT_FALSE(result.message.empty());
    EXPECT_NE(result.message.find(mentions), std::string::npos)
        << "message '" << result.message << "' should mention '" << mentions << "'";
}

TEST(NrbfDecode, EveryTruncationIsAnError) {
    for (const std::string& whole : {encodeBestScore(57), header(0).u8(10).end().data()}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            const std::string prefix = whole.substr(0, length);
            expectError(decodeBestScore(prefix), length == 0 ? "empty" : "cut short");
        }
    }
}

TEST(NrbfDecode, DamagedInputsAreErrors) {
    const std::string valid = encodeBestScore(57);
    const struct {
        const char* label;
        std::string bytes;
        std::string_view mentions; // a word the message must hold
    } cases[] = {
        {"empty", "", "empty"},
        {"starts with a library record", valid.substr(17), "not a binary serialisation stream"},
        {"text file", "best score: 57\n", "not a binary serialisation stream"},
        {"JSON", "{\"score\":57}", "not a binary serialisation stream"},
        {"garbage", Bytes().u8(0xDE).u8(0xAD).u8(0xBE).u8(0xEF).u8(0x00).u8(0xFF),
         "not a binary serialisation stream"},
        {"format version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).raw(valid.substr(17)),
         "version 2.0"},
        {"format version 1.1", Bytes().u8(0).i32(1).i32(-1).i32(1).i32(1).raw(valid.substr(17)),
         "version 1.1"},
        {"member is Int64", changed([](StreamFields& f) {
             f.members[0].info = "\x09";
             f.values = Bytes().i32(57).i32(0);
         }),
         "Int64"},
        {"member is a String", changed([](StreamFields& f) {
             f.members[0] = {"score", 1, ""};
             f.values = Bytes().u8(6).i32(3).str("57");
         }),
         "String"},
        {"member is an Object", changed([](StreamFields& f) {
             f.members[0] = {"score", 2, ""};
             f.values = Bytes().u8(8).u8(8).i32(57);
         }),
         "Object"},
        {"member named Score", changed([](StreamFields& f) { f.members[0].name = "Score"; }),
         "'Score'"},
        {"member missing", changed([](StreamFields& f) {
             f.memberCount = 0;
             f.members.clear();
             f.values.clear();
         }),
         "0 members"},
        {"extra Int32 member", changed([](StreamFields& f) {
             f.memberCount = 2;
             f.members.push_back({"combo", 0, "\x08"});
             f.values = Bytes().i32(57).i32(3);
         }),
         "2 members"},
        {"unknown primitive type", changed([](StreamFields& f) { f.members[0].info = "\x04"; }),
         "unknown primitive type 4"},
        {"unknown member type", changed([](StreamFields& f) { f.members[0].binaryType = 9; }),
         "unknown member type 9"},
        {"negative member count", changed([](StreamFields& f) { f.memberCount = -1; }),
         "negative member count -1"},
        {"member count beyond the input",
         changed([](StreamFields& f) { f.memberCount = std::numeric_limits<std::int32_t>::max(); }),
         "member count 2147483647"},
        {"class refers to an unread library",
         changed([](StreamFields& f) { f.classLibraryId = 3; }), "library 3"},
        {"library id used twice",
         header(1).library(2, "A").library(2, "B").raw(valid.substr(17 + 68)), "used twice"},
        {"root id is not the class's id", changed([](StreamFields& f) { f.rootId = 2; }), "root"},
        {"no end of stream", changed([](StreamFields& f) { f.end = "\x0A"; }),
         "expected the end of the stream"},
        {"bytes after the end", valid + std::string(1, '\0'), "stray"},
        {"bytes after a null root", header(0).u8(10).end().end(), "stray"},
        {"no root object", header(1).end(), "without a root"},
        {"second header", header(1).raw(header(1).data()), "second header"},
        {"root refers to unread metadata", header(1).u8(1).i32(1).i32(5).end(), "earlier class"},
        {"string root", header(1).u8(6).i32(1).str("57").end(), "not a class"},
        {"unknown record type", header(1).u8(0x7F), "unknown record type 127"},
        {"our class without member types",
         header(1)
             .library(2, "Game")
             .classInfo(3, 1, "BestScoreData", {"score"})
             .i32(2)
             .i32(57)
             .end(),
         "without member types"},
        {"library name longer than the input",
         header(1).u8(12).i32(2).u8(0xC8).u8(0x01).raw("Game"), "claims 200 bytes"},
        {"class name longer than the input",
         header(1).library(2, "Game").u8(5).i32(1).u8(0x7F).raw("BestScoreData"),
         "claims 127 bytes"},
        {"length prefix over five bytes",
         header(1).u8(12).i32(2).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x01),
         "longer than 5 bytes"},
        {"length prefix above 2^31-1",
         header(1).u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F).raw(
             std::string(64, 'x')),
         "exceeds 2^31-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expectError(decodeBestScore(c.bytes), c.mentions);
    }
}

} // namespace
