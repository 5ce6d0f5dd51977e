# SPDX-License-Identifier: GPL-3.0-or-later
# trivo_net: play against another person's program over the network. The deal and the
# protocol are plain C++ over libsodium (no Qt); the session runs over Qt Network and finds
# games on the local network through Avahi.
find_package(Qt6 REQUIRED COMPONENTS Core Network)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(AVAHI REQUIRED IMPORTED_TARGET avahi-client)

add_library(trivo_net STATIC)
target_include_directories(trivo_net PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_net PUBLIC trivo_engine trivo_platform Qt6::Core Qt6::Network
  PkgConfig::SODIUM PRIVATE PkgConfig::AVAHI)
set_target_properties(trivo_net PROPERTIES AUTOMOC ON)

# --- The cards locked by both sides (DeckCipher) ---------------------------------------------
target_sources(trivo_net PRIVATE
  net/DeckCipher.cpp
)

# --- The protocol's messages and one side's referee (Messages, Referee) ----------------------
target_sources(trivo_net PRIVATE
  net/Messages.cpp
  net/Referee.cpp
  net/RefereeDeck.cpp
  net/RefereePlay.cpp
)

# --- The session: handshake, sealed channel, link, discovery (Handshake, SecureChannel, ...) -
target_sources(trivo_net PRIVATE
  net/Handshake.cpp
  net/SecureChannel.cpp
  net/PeerLink.cpp
  net/Discovery.cpp
)

# --- Tests ------------------------------------------------------------------------------------
if(BUILD_TESTING)

  # The cards locked by both sides.
  add_executable(trivo_net_deck_tests tests/net/DeckCipherTest.cpp)
  target_link_libraries(trivo_net_deck_tests PRIVATE trivo_net GTest::gtest_main)
  gtest_discover_tests(trivo_net_deck_tests PROPERTIES LABELS unit)

  # The protocol and the referee.
  add_executable(trivo_net_protocol_tests
    tests/net/MessagesTest.cpp
    tests/net/RefereeTest.cpp
    tests/net/RefereePair.cpp
  )
  target_link_libraries(trivo_net_protocol_tests PRIVATE trivo_net GTest::gtest_main)
  gtest_discover_tests(trivo_net_protocol_tests PROPERTIES LABELS unit)
  # The decoder fuzzed (libFuzzer, Clang only, as the options file's); a short run in ctest,
  # the long one in make fuzz.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(trivo_messages_fuzz tests/net/MessagesFuzz.cpp net/Messages.cpp)
    target_include_directories(trivo_messages_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(trivo_messages_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(trivo_messages_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    # Seeded with one message of each type, so the run starts from inputs that decode.
    file(GLOB messages_seeds ${CMAKE_SOURCE_DIR}/tests/net/messages-seeds/*)
    list(JOIN messages_seeds "," messages_seed_list)
    add_test(NAME trivo_messages_fuzz_short
             COMMAND trivo_messages_fuzz -runs=200000 -max_len=1600 -seed=1
                     -seed_inputs=${messages_seed_list})
    set_property(TEST trivo_messages_fuzz_short PROPERTY LABELS unit)
  endif()

  # The referee against a program that speaks the protocol to cheat.
  add_executable(trivo_net_attack_tests
    tests/net/RefereeAttackTest.cpp
    tests/net/RefereePair.cpp
  )
  target_link_libraries(trivo_net_attack_tests PRIVATE trivo_net GTest::gtest_main)
  gtest_discover_tests(trivo_net_attack_tests PROPERTIES LABELS unit)

  # The session. The link's tests run two ends in one process over loopback.
  add_executable(trivo_net_session_tests
    tests/net/PeerLinkTestMain.cpp
    tests/net/HandshakeTest.cpp
    tests/net/SecureChannelTest.cpp
    tests/net/PeerLinkTest.cpp
    tests/net/DiscoveryTest.cpp)
  set_target_properties(trivo_net_session_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(trivo_net_session_tests PRIVATE trivo_net Qt6::Test GTest::gtest)
  gtest_discover_tests(trivo_net_session_tests PROPERTIES LABELS unit)
  # The bytes a stranger sends before the key exchange, fuzzed (libFuzzer: clang only); a
  # short run is part of ctest.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(trivo_session_fuzz tests/net/HandshakeFuzz.cpp net/Handshake.cpp
      net/SecureChannel.cpp)
    target_include_directories(trivo_session_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(trivo_session_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(trivo_session_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(trivo_session_fuzz PRIVATE PkgConfig::SODIUM)
    add_test(NAME trivo_session_fuzz_short COMMAND trivo_session_fuzz -runs=100000 -max_len=512 -seed=1)
    set_property(TEST trivo_session_fuzz_short PROPERTY LABELS unit)
  endif()
  # Finding a game with a real Avahi daemon, started privately (skipped without root).
  add_test(NAME trivo_net_discovery_with_daemon
    COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/net/DiscoveryWithDaemon.sh
            $<TARGET_FILE:trivo_net_session_tests>)
  set_tests_properties(trivo_net_discovery_with_daemon PROPERTIES LABELS e2e
    SKIP_RETURN_CODE 77 TIMEOUT 120)

endif()
