#include "game/scoring/nrbf.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

namespace scoring::nrbf {
namespace {

static_assert(kLibraryDisplayName.starts_with(kLibraryName));

// RecordTypeEnumeration.
enum class Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// BinaryTypeEnumeration: the kind of a class member.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration; 4 is not used.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The ids our writer uses; the reader takes whatever the file says.
constexpr std::int32_t kRootObjectId = 1;
constexpr std::int32_t kNoHeaders = -1;
constexpr std::int32_t kLibraryId = 2;

std::string_view recordName(std::uint8_t type) {
    switch (static_cast<Record>(type)) {
    case Record::SerializedStreamHeader:
        return "header";
    case Record::ClassWithId:
        return "ClassWithId";
    case Record::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case Record::ClassWithMembers:
        return "ClassWithMembers";
    case Record::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case Record::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case Record::BinaryObjectString:
        return "string";
    case Record::BinaryArray:
        return "array";
    case Record::MemberPrimitiveTyped:
        return "boxed primitive";
    case Record::MemberReference:
        return "reference";
    case Record::ObjectNull:
        return "null";
    case Record::MessageEnd:
        return "end of stream";
    case Record::BinaryLibrary:
        return "library";
    case Record::ObjectNullMultiple256:
    case Record::ObjectNullMultiple:
        return "null run";
    case Record::ArraySinglePrimitive:
    case Record::ArraySingleObject:
    case Record::ArraySingleString:
        return "array";
    case Record::MethodCall:
        return "method call";
    case Record::MethodReturn:
        return "method return";
    }
    return {};
}

std::string_view binaryTypeName(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
        return "primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "system class";
    case BinaryType::Class:
        return "class";
    case BinaryType::ObjectArray:
        return "Object[]";
    case BinaryType::StringArray:
        return "String[]";
    case BinaryType::PrimitiveArray:
        return "primitive array";
    }
    return "?";
}

std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    }
    return {};
}

// ---- Writing ----

void putByte(std::string& out, std::uint8_t value) {
    out.push_back(static_cast<char>(value));
}
void putRecord(std::string& out, Record type) {
    putByte(out, static_cast<std::uint8_t>(type));
}

void putInt32(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (unsigned shift = 0; shift < 32; shift += 8) {
        putByte(out, static_cast<std::uint8_t>(bits >> shift));
    }
}

// LengthPrefixedString: the UTF-8 byte count in 7-bit groups, low group first.
void putString(std::string& out, std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        putByte(out, static_cast<std::uint8_t>((length & 0x7Fu) | 0x80u));
        length >>= 7;
    }
    putByte(out, static_cast<std::uint8_t>(length));
    out.append(text);
}

// ---- Reading ----

// Thrown by the reader, caught in decodeBestScore; never leaves this file.
struct Failure {
    std::string message;
};

template <typename... Parts> [[noreturn]] void fail(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    throw Failure{text.str()};
}

// A name from the file, made safe to put in a message.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 64;
    std::string out = "'";
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0Fu]);
        }
    }
    if (text.size() > kShown) out += "...";
    out += "'";
    return out;
}

class Reader {
public:
    explicit Reader(std::span<const std::byte> input) : input_(input) {}

    [[nodiscard]] std::size_t offset() const { return pos_; }
    [[nodiscard]] std::size_t remaining() const { return input_.size() - pos_; }

    std::uint8_t byte(std::string_view what) {
        need(1, what);
        return std::to_integer<std::uint8_t>(input_[pos_++]);
    }

    std::int32_t int32(std::string_view what) {
        need(4, what);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            bits |= std::uint32_t{std::to_integer<std::uint8_t>(input_[pos_ + i])} << (8 * i);
        }
        pos_ += 4;
        return static_cast<std::int32_t>(bits);
    }

    std::string string(std::string_view what) {
        const std::size_t start = pos_;
        std::uint32_t length = 0;
        for (unsigned group = 0;; ++group) {
            const std::uint8_t b = byte(what);
            if (group == 4) {
                if ((b & 0x80u) != 0) {
                    fail("length prefix of ", what, " at byte ", start, " is longer than 5 bytes");
                }
                if (b > 0x07) fail("length of ", what, " at byte ", start, " exceeds 2^31-1");
                length |= std::uint32_t{b} << 28;
                break;
            }
            length |= std::uint32_t{b & 0x7Fu} << (7 * group);
            if ((b & 0x80u) == 0) break;
        }
        if (length > remaining()) {
            fail("stream cut short: ", what, " at byte ", start, " claims ", length,
                 " bytes but only ", remaining(), " are left");
        }
        std::string text(reinterpret_cast<const char*>(input_.data() + pos_), length);
        pos_ += length;
        return text;
    }

private:
    void need(std::size_t count, std::string_view what) const {
        if (remaining() < count) fail("stream cut short at byte ", pos_, " while reading ", what);
    }

    std::span<const std::byte> input_;
    std::size_t pos_ = 0;
};

struct Member {
    std::string name;
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null; // for Primitive and PrimitiveArray
};

struct ClassMeta {
    std::int32_t objectId = 0;
    std::string name;
    std::vector<Member> members;
};

// ClassInfo: ObjectId, Name, MemberCount, MemberNames.
ClassMeta readClassInfo(Reader& in) {
    ClassMeta meta;
    meta.objectId = in.int32("object id");
    meta.name = in.string("class name");
    const std::size_t countAt = in.offset();
    const std::int32_t count = in.int32("member count");
    // Every member name takes at least its length byte, which bounds what we hold.
    if (count < 0) fail("negative member count ", count, " at byte ", countAt);
    if (static_cast<std::size_t>(count) > in.remaining()) {
        fail("stream cut short: member count ", count, " at byte ", countAt, " needs at least ",
             count, " bytes but only ", in.remaining(), " are left");
    }
    for (std::int32_t i = 0; i < count; ++i) {
        meta.members.push_back({in.string("member name"), {}, {}});
    }
    return meta;
}

PrimitiveType readPrimitiveType(Reader& in) {
    const std::size_t at = in.offset();
    const auto type = static_cast<PrimitiveType>(in.byte("primitive type"));
    if (primitiveName(type).empty()) {
        fail("unknown primitive type ", static_cast<int>(type), " at byte ", at);
    }
    return type;
}

// MemberTypeInfo: one BinaryTypeEnumeration per member, then their additional infos.
void readMemberTypes(Reader& in, ClassMeta& meta) {
    for (Member& member : meta.members) {
        const std::size_t at = in.offset();
        const std::uint8_t type = in.byte("member type");
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            fail("unknown member type ", static_cast<int>(type), " at byte ", at);
        }
        member.type = static_cast<BinaryType>(type);
    }
    for (Member& member : meta.members) {
        switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = readPrimitiveType(in);
            break;
        case BinaryType::SystemClass:
            in.string("member class name");
            break;
        case BinaryType::Class:
            in.string("member class name");
            in.int32("member library id");
            break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
            break;
        }
    }
}

void checkLibrary(Reader& in, const std::vector<std::int32_t>& libraries) {
    const std::size_t at = in.offset();
    const std::int32_t id = in.int32("library id");
    if (std::find(libraries.begin(), libraries.end(), id) == libraries.end()) {
        fail("class record refers to library ", id, " at byte ", at,
             " but no library record with that id came before it");
    }
}

void checkRoot(std::int32_t rootId, const ClassMeta& meta) {
    if (meta.objectId != rootId) {
        fail("header names object ", rootId, " as the root but the root class ", quoted(meta.name),
             " has id ", meta.objectId);
    }
}

void expectEnd(Reader& in) {
    const std::size_t at = in.offset();
    const std::uint8_t type = in.byte("end of stream record");
    if (type != static_cast<std::uint8_t>(Record::MessageEnd)) {
        fail("expected the end of the stream at byte ", at, ", found record type ",
             static_cast<int>(type));
    }
    if (in.remaining() != 0) {
        fail(in.remaining(), " stray bytes after the end of the stream at byte ", in.offset());
    }
}

std::int32_t readBestScoreMembers(Reader& in, const ClassMeta& meta) {
    if (meta.members.size() != 1) {
        fail(kClassName, " has ", meta.members.size(), " members, expected only ", kMemberName);
    }
    const Member& member = meta.members.front();
    if (member.name != kMemberName) {
        fail(kClassName, " member is named ", quoted(member.name), ", expected ", kMemberName);
    }
    if (member.type != BinaryType::Primitive) {
        fail(kClassName, '.', kMemberName, " is of type ", binaryTypeName(member.type),
             ", expected Int32");
    }
    if (member.primitive != PrimitiveType::Int32) {
        fail(kClassName, '.', kMemberName, " is of type ", primitiveName(member.primitive),
             ", expected Int32");
    }
    const std::int32_t score = in.int32("score value");
    expectEnd(in);
    return score;
}

DecodeResult decode(std::span<const std::byte> bytes) {
    if (bytes.empty()) fail("empty input: no serialisation stream");
    Reader in(bytes);

    const std::uint8_t first = in.byte("header");
    if (first != static_cast<std::uint8_t>(Record::SerializedStreamHeader)) {
        fail("not a binary serialisation stream: first byte is ", static_cast<int>(first),
             ", expected a header record (0)");
    }
    const std::int32_t rootId = in.int32("root id");
    in.int32("header id"); // names remoting headers, which a plain object stream has none of
    const std::int32_t major = in.int32("major version");
    const std::int32_t minor = in.int32("minor version");
    if (major != 1 || minor != 0) {
        fail("unsupported serialisation format version ", major, '.', minor, ", expected 1.0");
    }

    std::vector<std::int32_t> libraries;
    for (;;) {
        const std::size_t at = in.offset();
        const std::uint8_t type = in.byte("record type");
        switch (static_cast<Record>(type)) {
        case Record::BinaryLibrary: {
            const std::int32_t id = in.int32("library id");
            in.string("library name");
            if (std::find(libraries.begin(), libraries.end(), id) != libraries.end()) {
                fail("library id ", id, " at byte ", at, " is used twice");
            }
            libraries.push_back(id);
            continue;
        }
        case Record::ObjectNull:
            expectEnd(in);
            return DecodeResult::ofNullRoot();
        case Record::ClassWithMembersAndTypes: {
            ClassMeta meta = readClassInfo(in);
            readMemberTypes(in, meta);
            checkLibrary(in, libraries);
            checkRoot(rootId, meta);
            if (meta.name != kClassName) return DecodeResult::ofOtherRootType(meta.name);
            return DecodeResult::ofScore(readBestScoreMembers(in, meta));
        }
        case Record::ClassWithMembers: {
            ClassMeta meta = readClassInfo(in);
            checkLibrary(in, libraries);
            checkRoot(rootId, meta);
            if (meta.name == kClassName) {
                fail(kClassName, " at byte ", at, " is written without member types");
            }
            return DecodeResult::ofOtherRootType(meta.name);
        }
        case Record::SystemClassWithMembersAndTypes: {
            ClassMeta meta = readClassInfo(in);
            readMemberTypes(in, meta);
            checkRoot(rootId, meta);
            return DecodeResult::ofOtherRootType(meta.name);
        }
        case Record::SystemClassWithMembers: {
            ClassMeta meta = readClassInfo(in);
            checkRoot(rootId, meta);
            return DecodeResult::ofOtherRootType(meta.name);
        }
        case Record::ClassWithId:
            fail("root record at byte ", at,
                 " reuses the metadata of an earlier class, but no class came before it");
        case Record::MessageEnd:
            fail("stream ends at byte ", at, " without a root object");
        case Record::SerializedStreamHeader:
            fail("second header record at byte ", at);
        default:
            if (recordName(type).empty())
                fail("unknown record type ", static_cast<int>(type), " at byte ", at);
            fail("root record at byte ", at, " is a ", recordName(type), ", not a class");
        }
    }
}

} // namespace

std::string_view toString(DecodeKind kind) {
    switch (kind) {
    case DecodeKind::Score:
        return "score";
    case DecodeKind::NullRoot:
        return "null root";
    case DecodeKind::OtherRootType:
        return "other root type";
    case DecodeKind::Error:
        return "error";
    }
    return "?";
}

std::string encodeBestScore(std::int32_t score) {
    std::string out;
    putRecord(out, Record::SerializedStreamHeader);
    putInt32(out, kRootObjectId);
    putInt32(out, kNoHeaders);
    putInt32(out, 1); // major version
    putInt32(out, 0); // minor version

    putRecord(out, Record::BinaryLibrary);
    putInt32(out, kLibraryId);
    putString(out, kLibraryDisplayName);

    putRecord(out, Record::ClassWithMembersAndTypes);
    putInt32(out, kRootObjectId);
    putString(out, kClassName);
    putInt32(out, 1); // member count
    putString(out, kMemberName);
    putByte(out, static_cast<std::uint8_t>(BinaryType::Primitive));
    putByte(out, static_cast<std::uint8_t>(PrimitiveType::Int32));
    putInt32(out, kLibraryId);

    putInt32(out, score);
    putRecord(out, Record::MessageEnd);
    return out;
}

DecodeResult decodeBestScore(std::span<const std::byte> bytes) {
    try {
        return decode(bytes);
    } catch (const Failure& failure) {
        return DecodeResult::ofError(failure.message);
    }
}

DecodeResult decodeBestScore(std::string_view bytes) {
    return decodeBestScore(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

} // namespace scoring::nrbf
