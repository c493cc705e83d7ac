# Run after each link of the web page (cmake -P): copies the web app's
# manifest and icons beside the page and writes its service worker with the
# build's hash (of the page's own files) and the list of files it caches.
#   -DSOURCE=platform/app/web -DOUTPUT=build-web -DPAGE=lump
set(files ${PAGE}.html ${PAGE}.js ${PAGE}.wasm ${PAGE}.data)
set(digests "")
foreach(file IN LISTS files)
  if(EXISTS ${OUTPUT}/${file})
    file(SHA256 ${OUTPUT}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
  endif()
endforeach()
file(COPY ${SOURCE}/manifest.webmanifest ${SOURCE}/icons DESTINATION ${OUTPUT})
file(GLOB icons RELATIVE ${OUTPUT} ${OUTPUT}/icons/*.png)
list(APPEND files manifest.webmanifest ${icons})
string(APPEND digests "${SOURCE}/service_worker.js")
file(SHA256 ${SOURCE}/service_worker.js worker)
string(SHA256 hash "${digests}${worker}")
string(SUBSTRING ${hash} 0 16 hash)
list(TRANSFORM files PREPEND "\"")
list(TRANSFORM files APPEND "\"")
list(JOIN files ", " list)
# The page's own address too, so an offline start finds it.
set(list "\"./\", ${list}")
file(READ ${SOURCE}/service_worker.js text)
string(REPLACE "@LUMP_BUILD_HASH@" ${hash} text "${text}")
string(REPLACE "@LUMP_BUILD_FILES@" "${list}" text "${text}")
file(WRITE ${OUTPUT}/service-worker.js "${text}")
