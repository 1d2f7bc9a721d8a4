# Writes the page's service worker with the version of the build beside it: the fingerprint of
# every file it keeps, so any change to one is a new version. Run by the build with
# -DWEB=<web folder> -DOUT=<the page's folder>.
set(files quillmoor.html quillmoor.js quillmoor.wasm quillmoor.data quillmoor-sounds.js
          quillmoor-sounds.data quillmoor.webmanifest icon-192.png icon-512.png)
configure_file(${WEB}/quillmoor.webmanifest ${OUT}/quillmoor.webmanifest COPYONLY)
set(sums "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${sum}\n")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 QUILL_PAGE_VERSION)
configure_file(${WEB}/sw.js ${OUT}/sw.js @ONLY)
