# WebAssembly with Emscripten: the flags every part of a wasm build shares,
# for calc-eval under node here and for the web page's module of the core.
# The core reports failures as C++ exceptions; without -fwasm-exceptions
# Emscripten turns every throw into an abort.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# A command-line program under node: reads standard input and files through
# node's own file system, flushes its output and passes its exit status on.
function(kalkulator_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1)
endfunction()
