# Writes a C++ source that defines the bytes of a file as an array:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=sdl::windowIconPixels -P EmbedBytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Lines of 16 bytes.
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${NAME}")
set(space "${CMAKE_MATCH_1}")
set(array "${CMAKE_MATCH_2}")
file(WRITE "${OUTPUT}.new"
  "// Generated from ${INPUT} by EmbedBytes.cmake.\n"
  "namespace ${space} {\n"
  "extern const unsigned char ${array}[${size}];\n"
  "const unsigned char ${array}[${size}] = {\n${bytes}};\n"
  "}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
