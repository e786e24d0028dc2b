# cmake -DPAGE=<page folder> -DTEMPLATE=<web/sw.js> -P WebServiceWorker.cmake
# Writes the page's service worker with a version made from the contents of the files it caches, so a
# new build (any file changed) is a new version and replaces the old cache. The file is rewritten only
# when the version changes.
set(digest "")
foreach(file index.html loader.js crowdburst.js crowdburst.wasm crowdburst.data manifest.webmanifest
             icon-192.png icon-512.png)
  if(NOT EXISTS "${PAGE}/${file}")
    message(FATAL_ERROR "the page has no ${file} to cache")
  endif()
  file(SHA256 "${PAGE}/${file}" hash)
  string(APPEND digest "${hash}")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 CROWDBURST_PAGE_VERSION)
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
