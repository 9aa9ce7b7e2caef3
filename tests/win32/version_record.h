// What the program's version record holds: one table for the tests that read it back, from the
// compiled resources on any build machine and from the built exe on Windows.
#pragma once

#include <array>
#include <cstdint>

namespace version_record {

// The fixed part: the file's and the product's version, four numbers each, kept as two 32-bit
// words of two numbers each.
using Version = std::array<std::uint16_t, 4>;
inline constexpr Version kFileVersion{1, 0, 1, 0};
inline constexpr Version kProductVersion{1, 0, 1, 0};
constexpr std::uint32_t High(const Version& v) {
    return std::uint32_t{v[0]} << 16 | v[1];
}
constexpr std::uint32_t Low(const Version& v) {
    return std::uint32_t{v[2]} << 16 | v[3];
}

// The one block of texts: Russian, in code page 1251, named by the two in hexadecimal.
inline constexpr std::uint16_t kLanguage = 0x0419;
inline constexpr std::uint16_t kCodePage = 1251;
inline constexpr const char* kBlock = "041904E3";

// Every text of the block, by its name; the values in UTF-8.
struct Field {
    const char* name;
    const char* value;
};
inline constexpr std::array<Field, 10> kFields{{
    {"Comments", "Игра \"Камень, Ножницы, бумага\""},
    {"CompanyName", "Кельмар"},
    {"FileVersion", "1.0.1.0"},
    {"ProductVersion", "1.0.0.0"},
    {"FileDescription", ""},
    {"InternalName", ""},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", ""},
}};

}  // namespace version_record
