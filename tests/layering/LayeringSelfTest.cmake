# cmake -DWORK_DIR=<folder> -P LayeringSelfTest.cmake: builds a small tree of
# includes in WORK_DIR and checks that the layering check reports exactly the
# includes that run against the folder direction, and nothing else.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Layering.cmake)

set(root "${WORK_DIR}/tree")
file(REMOVE_RECURSE "${root}")

# put(FILE LINE...): FILE below the tree, one include line an argument.
function(put file)
  list(JOIN ARGN "\n" text)
  file(WRITE "${root}/${file}" "${text}\n")
endfunction()

# Allowed: own folder, the folders below, the one exception of zrvselect,
# the shared pieces fluidcoolers takes from refrigerant, the composition
# root naming every family, outside headers in their one folder.
put(platform/rtl/Text.h "#include <string>" "#include \"platform/rtl/Format.h\"")
put(platform/com/runtime/Slot.cpp "#include \"platform/com/Unknown.h\"" "#include \"platform/rtl/Text.h\"")
put(platform/ado/Connection.cpp "#include <sqlite3.h>" "#include \"platform/rtl/Text.h\"")
put(platform/ado/dispatch/Object.cpp "#include \"platform/ado/Connection.h\"" "#include \"platform/com/Unknown.h\"")
put(platform/xml/Node.cpp "#include <libxml/tree.h>" "#include <libxslt/xslt.h>")
put(selector/TProdSelect.cpp "#include \"platform/ado/dispatch/Object.h\"" "#include \"support/THash.h\""
    "#include \"TLocal.h\"" "#include \"gtest/gtest.h\"")
put(fluidcoolers/TDryCSelect.cpp "#include \"refrigerant/TRankResults.h\"" "#include \"coilcalc/TFluid.h\"")
put(server/Factory.cpp "#include \"fluidcoolers/TDryCSelect.h\"" "#include \"refrigerant/TCondSelect.h\""
    "#include \"platform/com/Server.h\"")
put(tools/zrvselect/Host.cpp "#include \"selector/TypeLibrary.h\"" "#include \"tools/zrvselect/Host.h\"")
put(tests/selector/Test.cpp "#include \"server/Factory.h\"")

# Against the direction, one a file, in the order the check reports them
# (files sorted by path, includes in file order).
put(coilcalc/TLookup.cpp "#include \"support/THash.h\"")
put(platform/ado/RecordSet.cpp "  #  include \"platform/ado/dispatch/Object.h\"")
put(platform/rtl/Files.cpp "#include \"selector/TProdSelect.h\"")
put(refrigerant/TCoolSelect.cpp "#include \"fluidcoolers/TDryCSelect.h\"")
put(selector/TProductSelector.cpp "#include \"server/Factory.h\"" "#include \"refrigerant/TCoolSelect.h\"")
put(support/TConverter.cpp "#include <sqlite3.h>" "#include <libxml/parser.h>")
put(tools/zrvselect/Main.cpp "#include \"selector/TProdSelect.h\"")

set(expected
  "coilcalc/TLookup.cpp includes \"support/THash.h\""
  "platform/ado/RecordSet.cpp includes \"platform/ado/dispatch/Object.h\""
  "platform/rtl/Files.cpp includes \"selector/TProdSelect.h\""
  "refrigerant/TCoolSelect.cpp includes \"fluidcoolers/TDryCSelect.h\""
  "selector/TProductSelector.cpp includes \"server/Factory.h\""
  "selector/TProductSelector.cpp includes \"refrigerant/TCoolSelect.h\""
  "support/TConverter.cpp includes <sqlite3.h>"
  "support/TConverter.cpp includes <libxml/parser.h>"
  "tools/zrvselect/Main.cpp includes \"selector/TProdSelect.h\"")

zrv_check_layering("${root}" found)
if(NOT found STREQUAL expected)
  list(JOIN expected "\n  " want)
  list(JOIN found "\n  " got)
  message(FATAL_ERROR "layering check reported\n  ${got}\nexpected\n  ${want}")
endif()
message(STATUS "layering check: ${root} gives the expected report")
