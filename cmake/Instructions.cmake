# The player's instructions (docs/instructions.html), which "Help" / "Instructions" opens:
# the program looks for the page beside its executable, so each program's build folder
# gets a copy, kept up to date with the source. The packages install it
# (cmake/Packaging.cmake, cmake/WindowsPackage.cmake).
set(ZANDREL_INSTRUCTIONS ${PROJECT_SOURCE_DIR}/docs/instructions.html)

# Copies the page beside the executable of `target`.
function(zandrel_instructions_beside target)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/instructions.html)
  add_custom_command(OUTPUT ${page}
                     COMMAND ${CMAKE_COMMAND} -E copy ${ZANDREL_INSTRUCTIONS} ${page}
                     DEPENDS ${ZANDREL_INSTRUCTIONS}
                     COMMENT "Instructions beside ${target}")
  add_custom_target(${target}_instructions ALL DEPENDS ${page})
  add_dependencies(${target} ${target}_instructions)
endfunction()
