# The sanitizer runtimes' options for every script that runs instrumented programs: any report
# fails the run. Sourced, not run.
#
# intercept_tls_get_addr=0: the runtime of GCC 12 and LLVM 14 takes a dynamic TLS block whose
# address lies a few bytes past a page boundary for one with an old C library's header, reads a
# wrong range from before it, and the leak checker's tracer dies of a segmentation fault at exit
# after every test has passed. Which test programs it hits depends on where their blocks land, so
# it comes and goes with unrelated changes. Leaks held only through dynamic TLS go unchecked.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
