# Test helpers shared by the tests/ folders.

# Every save a test writes is backed up here, never into the user's data folder.
set(GILDMERE_TEST_BACKUP_DIR ${PROJECT_BINARY_DIR}/test-backups)
# And whatever a test's program remembers (QSettings) goes here, never into the user's settings.
set(GILDMERE_TEST_CONFIG_DIR ${PROJECT_BINARY_DIR}/test-config)

# A GoogleTest executable for Qt-free code.
function(gildmere_add_gtest name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE GTest::gtest_main gildmere_warnings gildmere_fixtures)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "GILDMERE_BACKUP_DIR=${GILDMERE_TEST_BACKUP_DIR};XDG_CONFIG_HOME=${GILDMERE_TEST_CONFIG_DIR}")
endfunction()

# A Qt Test executable, run offscreen with its own private runtime folder.
function(gildmere_add_qttest name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets gildmere_warnings gildmere_fixtures)
    add_test(NAME ${name} COMMAND ${name})
    set(runtime_dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.runtime)
    file(MAKE_DIRECTORY ${runtime_dir})
    file(CHMOD ${runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${runtime_dir};LC_ALL=C.UTF-8;GILDMERE_BACKUP_DIR=${GILDMERE_TEST_BACKUP_DIR};XDG_CONFIG_HOME=${GILDMERE_TEST_CONFIG_DIR}"
        LABELS "gui")
endfunction()
