# Writes a header holding the text of IN as `inline constexpr std::string_view NAME`.
#   cmake -DIN=file -DOUT=header -DNAME=identifier -P embed_text.cmake
file(READ "${IN}" text)
file(WRITE "${OUT}.tmp" "#pragma once\n#include <string_view>\nnamespace zarim::shell {\ninline constexpr std::string_view ${NAME} = R\"zarim_embed(${text})zarim_embed\";\n}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
