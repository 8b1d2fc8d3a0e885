// A tiny program for the single-instance tests: decides its role on the
// socket named by its argument (or, with --default, on the one this user and
// environment get), before Qt's application object exists as the desktop
// program does, prints it, and as the primary prints "show" for every
// request until it is ended. --default-name prints that default name only.
// With --app-after-ms N the primary makes its application object (and only
// then takes requests) N milliseconds after it printed its role.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    int appAfterMs = 0;
    if (argc == 4 && std::strcmp(argv[1], "--app-after-ms") == 0) {
        appAfterMs = std::atoi(argv[2]);
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: single_instance_probe [--app-after-ms N] "
                     "SERVER-NAME|--default|--default-name\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--default-name") == 0) {
        std::puts(qPrintable(vantor::SingleInstance::defaultServerName()));
        return 0;
    }
    vantor::SingleInstance instance(std::strcmp(argv[1], "--default") == 0
                                        ? vantor::SingleInstance::defaultServerName()
                                        : QString::fromLocal8Bit(argv[1]));
    instance.setShowRequestHandler([] {
        std::puts("show");
        std::fflush(stdout);
    });
    switch (instance.tryBecomePrimary()) {
        case vantor::SingleInstance::Role::Secondary:
            std::puts("secondary");
            return 0;
        case vantor::SingleInstance::Role::Failed:
            std::puts("failed");
            std::fprintf(stderr, "%s\n", qPrintable(instance.error()));
            return 1;
        case vantor::SingleInstance::Role::Primary:
            break;
    }
    std::puts("primary");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(appAfterMs));
    QCoreApplication app(argc, argv);
    instance.serve();
    return app.exec();
}
