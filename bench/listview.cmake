# RichTextBox1 with the list of [0, 999999999] on the real window, offscreen, against primesieve.
# Included from bench/CMakeLists.txt; run: listview_bench [primesieve executable].
if(NOT KARVELO_CORE_ONLY)
  add_executable(listview_bench ${CMAKE_CURRENT_LIST_DIR}/listview_bench.cpp)
  target_link_libraries(listview_bench PRIVATE karvelo_gui Qt6::Test)
endif()
