# Writes the bytes of INPUT into OUTPUT as a C++ array named NAME in namespace author:
#   cmake -DINPUT=picture.jpg -DOUTPUT=picture_data.cpp -DNAME=kPicture -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made from ${INPUT} by embed.cmake; do not edit.
#include <cstdint>
#include <span>

namespace author {
extern const std::span<const std::uint8_t> ${NAME};
namespace {
const std::uint8_t bytes[${size}] = {
    ${bytes}
};
}  // namespace
const std::span<const std::uint8_t> ${NAME}(bytes, ${size});
}  // namespace author
")
