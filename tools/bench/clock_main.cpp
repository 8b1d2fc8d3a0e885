// vantor-clock: the benchmark's stopwatch on CLOCK_MONOTONIC, the clock of the
// programs' VANTOR_BENCH_REPORT lines.
//     vantor-clock                prints the time in nanoseconds
//     vantor-clock CMD ARGS...    prints the time, then becomes CMD, so the
//                                 stamp is taken just before the program starts
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stdout);
    if (argc < 2)
        return 0;
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "vantor-clock: cannot start %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
