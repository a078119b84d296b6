#include "kolta/type_and_value.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using kolta::SymbolRecord;

// Types by index: a scripted symbol source with tags, pointers, basic types and names.
class FakeSource : public kolta::SymbolSource {
public:
    struct Type {
        int tag = 0;
        std::uint32_t pointed = 0;
        int basic = 0;
        std::wstring name;
    };
    int tag(std::uint32_t t) const override { return types.at(t).tag; }
    std::uint32_t pointed_type(std::uint32_t t) const override { return types.at(t).pointed; }
    int basic_type(std::uint32_t t) const override { return types.at(t).basic; }
    std::wstring type_name(std::uint32_t t) const override { return types.at(t).name; }
    std::map<std::uint32_t, Type> types = {
        {1, {kolta::SymTagBaseType, 0, kolta::btChar, L""}},
        {2, {kolta::SymTagPointerType, 1, 0, L""}},            // char*
        {3, {kolta::SymTagBaseType, 0, kolta::btInt, L""}},
        {4, {kolta::SymTagPointerType, 3, 0, L""}},            // int*
        {5, {kolta::SymTagPointerType, 4, 0, L""}},            // int**
        {6, {kolta::SymTagBaseType, 0, kolta::btBool, L""}},
        {7, {kolta::SymTagUDT, 0, 0, L"kolta::math::Vector3<float>"}},
        {8, {kolta::SymTagUDT, 0, 0, L"kolta::fw::Farm"}},
        {9, {kolta::SymTagBaseType, 0, kolta::btFloat, L""}},
        {10, {kolta::SymTagBaseType, 0, kolta::btUInt, L""}},
        {11, {99, 0, 0, L""}},
    };
};

const std::map<std::string, std::string> kAliases = {{"kolta::math::Vector3<float>", "Vector3F"}};

kolta::TypeAndValue describe(std::uint32_t type, const char* name, const void* address) {
    static FakeSource source;
    return kolta::TypeAndValue(source, SymbolRecord{name, type, 0, 0, true}, reinterpret_cast<std::uintptr_t>(address),
                               &kAliases);
}

std::string hex(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return text;
}

TEST(TypeAndValue, PointersTextsAndBasicValues) {
    const char* null_text = nullptr;
    const char* text = "hay";
    int value = -42;
    int* null_int = nullptr;
    int* valid = &value;
    int** to_null = &null_int;
    bool two = false;
    reinterpret_cast<unsigned char&>(two) = 2;
    float f = 1.5f;
    unsigned u = 4000000000u;

    auto a = describe(2, "name", &null_text);
    EXPECT_EQ(a.display(), "char* name");
    EXPECT_EQ(a.values(), std::vector<std::string>{"<bad ptr>"});
    EXPECT_EQ(describe(2, "t", &text).values(), std::vector<std::string>{"\"hay\""});

    auto b = describe(5, "pp", &to_null);
    EXPECT_EQ(b.display(), "int** pp");
    EXPECT_EQ(b.values(), (std::vector<std::string>{hex(to_null), "0x00000000", "<bad ptr>"}));
    EXPECT_EQ(describe(4, "p", &null_int).values(), (std::vector<std::string>{"0x00000000", "<bad ptr>"}));
    EXPECT_EQ(describe(4, "p", &valid).values(), (std::vector<std::string>{hex(valid), "-42"}));

    EXPECT_EQ(describe(6, "flag", &two).values(), std::vector<std::string>{"true"});
    EXPECT_EQ(describe(9, "f", &f).values(), std::vector<std::string>{"1.5"});
    EXPECT_EQ(describe(10, "u", &u).values(), std::vector<std::string>{"4000000000"});
    EXPECT_EQ(describe(3, "bad", reinterpret_cast<const void*>(16)).values(), std::vector<std::string>{"<bad ptr>"});
}

TEST(TypeAndValue, ClassTypesShortNamesAndUnknownTags) {
    float pos[3] = {1.0f, 2.5f, -3.0f};
    auto v = describe(7, "pos", pos);
    EXPECT_EQ(v.display(), "Vector3F pos");
    EXPECT_EQ(v.values(), std::vector<std::string>{"{1, 2.5, -3}"});
    int farm = 0;
    auto c = describe(8, "farm", &farm);
    EXPECT_EQ(c.display(), "kolta::fw::Farm farm");
    EXPECT_TRUE(c.values().empty());
    auto unknown = describe(11, "x", &farm);
    EXPECT_EQ(unknown.display(), "");
    EXPECT_TRUE(unknown.values().empty());
    // Copies share one description.
    kolta::TypeAndValue copy = v;
    EXPECT_EQ(&copy.display(), &v.display());
    EXPECT_STREQ(kolta::basic_type_name(31), "HRESULT");
    EXPECT_STREQ(kolta::basic_type_name(4), "unknown_type");
}

}  // namespace
