#include "app/thread_name.h"

#include <pthread.h>

#include <string>

namespace vantor {

void nameThread(std::thread& thread, const char* name) {
    // The kernel's limit is 16 bytes with the terminating zero; a longer
    // name makes the call fail rather than cut.
    const std::string cut = std::string(name).substr(0, 15);
    pthread_setname_np(thread.native_handle(), cut.c_str());
}

}  // namespace vantor
