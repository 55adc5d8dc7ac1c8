# Every file of resources/keyboardWeb, relative to it: the build copies the folder when one of them changes.
# Configuring stops when this list and the folder differ: add a new file here.
set(resource_files
  page/index.html
  page/page.js
  page/style.css
  page/version.json
)
