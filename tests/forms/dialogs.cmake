# Tests of the three edit dialogs; included from this folder's CMakeLists.txt.
gildmere_add_qttest(edit_dialogs_test
    ${CMAKE_CURRENT_LIST_DIR}/EditDialogsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogTestScreen.h
)
target_include_directories(edit_dialogs_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(edit_dialogs_test PRIVATE gildmere_forms gildmere_view)
