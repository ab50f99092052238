# The include direction between the folders, as each folder's README states
# it in its "May include" line: platform <- support <- selector <-
# refrigerant, fluidcoolers <- server; coilcalc builds on platform/rtl only;
# nothing in platform knows the selectors, and nothing below server/ names a
# product family. tests/ and bench/ sit above everything and are not checked.
#
# One entry a folder: "folder=allowed,allowed,...". A file belongs to the
# longest folder of the list its path starts with (platform/com/runtime/ is
# part of platform/com). A folder may always include its own files. An
# allowed entry names a folder (its subfolders included: platform/ado also
# allows platform/ado/dispatch) or a single file.
set(ZRV_LAYERS
  "platform/rtl="
  "platform/com=platform/rtl"
  "platform/xml=platform/rtl"
  "platform/ado=platform/rtl"
  "platform/ado/dispatch=platform/rtl,platform/com,platform/ado"
  "platform/webutil=platform/rtl,platform/com"
  "support=platform/rtl"
  "coilcalc=platform/rtl"
  "selector=platform/rtl,platform/com,platform/xml,platform/ado,platform/webutil,support"
  "refrigerant=platform/rtl,platform/xml,support,coilcalc,selector"
  "fluidcoolers=platform/rtl,platform/xml,support,coilcalc,selector,refrigerant"
  "server=platform,support,coilcalc,selector,refrigerant,fluidcoolers"
  "tools/catalogue=platform/rtl,coilcalc"
  "tools/zrvselect=platform/rtl,platform/com,platform/ado,platform/webutil,selector/TypeLibrary.h")

# Outside libraries whose headers go through one folder only:
# "header prefix=folder".
set(ZRV_LAYER_HEADERS
  "sqlite3.h=platform/ado"
  "libpq-fe.h=platform/ado"
  "libxml/=platform/xml"
  "libxslt/=platform/xml"
  "libexslt/=platform/xml"
  "curl/=platform/xml")

# The top folders of the repository: a quoted include that starts with none
# of them is not a path of this repository.
set(ZRV_LAYER_ROOTS platform support coilcalc selector refrigerant fluidcoolers server tools
    tests bench)

# The longest folder of ZRV_LAYERS that PATH (a file or a folder) lies in, or
# "" when none does.
function(zrv_layer_of path out)
  set(best "")
  string(LENGTH "" best_length)
  foreach(rule IN LISTS ZRV_LAYERS)
    string(REGEX REPLACE "=.*" "" folder "${rule}")
    string(LENGTH "${folder}" length)
    if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER best_length)
      set(best "${folder}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# zrv_check_layering(ROOT OUT): every include of the checked folders below
# ROOT that runs against the direction, one text each
# ("selector/A.cpp includes \"refrigerant/B.h\""), in OUT.
function(zrv_check_layering root out)
  set(violations "")
  set(folders "")
  foreach(rule IN LISTS ZRV_LAYERS)
    string(REGEX REPLACE "=.*" "" folder "${rule}")
    list(APPEND folders "${folder}")
  endforeach()
  set(files "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found RELATIVE "${root}"
         "${root}/${folder}/*.h" "${root}/${folder}/*.hpp" "${root}/${folder}/*.cpp"
         "${root}/${folder}/*.cc" "${root}/${folder}/*.inc")
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  foreach(file IN LISTS files)
    zrv_layer_of("${file}" own)
    set(allowed "")
    foreach(rule IN LISTS ZRV_LAYERS)
      if(rule MATCHES "^${own}=(.*)$")
        string(REPLACE "," ";" allowed "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        if(NOT included MATCHES "/")
          continue()  # beside the including file
        endif()
        string(REGEX REPLACE "/.*" "" top "${included}")
        if(NOT top IN_LIST ZRV_LAYER_ROOTS)
          continue()
        endif()
        zrv_layer_of("${included}" target)
        if(target STREQUAL "")
          set(target "${top}")
        endif()
        set(ok FALSE)
        if(target STREQUAL own)
          set(ok TRUE)
        endif()
        foreach(entry IN LISTS allowed)
          if(included STREQUAL entry OR target STREQUAL entry OR target MATCHES "^${entry}/")
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          list(APPEND violations "${file} includes \"${included}\"")
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(included "${CMAKE_MATCH_1}")
        foreach(rule IN LISTS ZRV_LAYER_HEADERS)
          string(REGEX REPLACE "=.*" "" prefix "${rule}")
          string(REGEX REPLACE ".*=" "" home "${rule}")
          string(FIND "${included}" "${prefix}" at)
          if(at EQUAL 0 AND NOT own STREQUAL home)
            list(APPEND violations "${file} includes <${included}>")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
  set(${out} "${violations}" PARENT_SCOPE)
endfunction()
