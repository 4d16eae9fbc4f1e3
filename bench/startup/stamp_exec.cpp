// stamp_exec PROGRAM [ARGS...]: prints "exec-ns <CLOCK_MONOTONIC>" and then
// replaces itself by PROGRAM, so the stamp is taken just before its exec.
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: stamp_exec PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("exec-ns %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    execv(argv[1], argv + 1);
    std::perror("execv");
    return 127;
}
