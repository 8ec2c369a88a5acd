# Writes the service worker from its template: the list of the site's files to cache,
# and a version made of their contents.
#   cmake -DSITE=DIR -DTEMPLATE=sw.js.in -DFILES=a,b,c -P ServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 FQ_SITE_VERSION)
set(FQ_SITE_FILES "${quoted}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
