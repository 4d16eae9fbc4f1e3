# WebAssembly with Emscripten: the flags every part of a wasm build shares,
# for calc-eval under node here and for the web page's module of the core.
# The core reports failures as C++ exceptions; without -fwasm-exceptions
# Emscripten turns every throw into an abort.
#
# With KALKULATOR_WASM_TO_JS the same code is compiled to plain JavaScript
# instead (wasm2js), for browsers where WebAssembly is missing or turned off.
# wasm2js knows no WebAssembly exceptions, so there the throws go through
# Emscripten's JavaScript exceptions.
option(KALKULATOR_WASM_TO_JS "Compile to plain JavaScript instead of WebAssembly" OFF)
if(KALKULATOR_WASM_TO_JS)
  set(KALKULATOR_WASM_OPTIONS -fexceptions)
  add_link_options(-sWASM=0)
else()
  set(KALKULATOR_WASM_OPTIONS -fwasm-exceptions)
endif()
add_compile_options(${KALKULATOR_WASM_OPTIONS})
add_link_options(${KALKULATOR_WASM_OPTIONS})

# A command-line program under node (calc-eval, the test programs): reads
# standard input and files through node's own file system, flushes its
# output and passes its exit status on.
set(KALKULATOR_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1)
function(kalkulator_node_program target)
  target_link_options(${target} PRIVATE ${KALKULATOR_NODE_LINK_OPTIONS})
endfunction()
