# Writes a C++ source holding the bytes of INPUT as the array kestrel_res_<NAME>.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.\n#include <cstddef>\n#include <cstdint>\n\nnamespace kestrel::resources {\nextern const std::uint8_t kestrel_res_${NAME}[];\nextern const std::size_t kestrel_res_${NAME}_size;\nconst std::uint8_t kestrel_res_${NAME}[] = {\n  ${bytes}\n};\nconst std::size_t kestrel_res_${NAME}_size = ${size};\n}  // namespace kestrel::resources\n")
