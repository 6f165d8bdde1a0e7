# Hardening: texts the fuzzers found, failing and killed saves, readers facing odd files.
target_sources(core_tests PRIVATE
    hardening/texts_test.cpp
)
target_sources(core_tests PRIVATE
    hardening/faults_test.cpp
)
target_sources(core_tests PRIVATE
    hardening/kill_test.cpp
)
target_sources(core_tests PRIVATE
    hardening/readers_test.cpp
)
target_sources(core_tests PRIVATE
    hardening/links_test.cpp
)
target_sources(core_tests PRIVATE
    hardening/users_test.cpp
)
