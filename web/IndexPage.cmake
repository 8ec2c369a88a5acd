# Writes the page from its template with the size of what its first visit downloads
# before the app starts (the program and the fonts), which its progress bar counts.
#   cmake -DSITE=DIR -DTEMPLATE=index.html -DFILES=a,b,c -P IndexPage.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(FQ_DOWNLOAD_BYTES 0)
foreach(file IN LISTS FILES)
  file(SIZE "${SITE}/${file}" size)
  math(EXPR FQ_DOWNLOAD_BYTES "${FQ_DOWNLOAD_BYTES} + ${size}")
endforeach()
configure_file("${TEMPLATE}" "${SITE}/index.html" @ONLY)
