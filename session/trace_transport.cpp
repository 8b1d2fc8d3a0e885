/*
 * Turns each frame into its direction character and space-separated upper-case hex bytes and
 * prints it through a mutex-guarded sink; the wrapping transport traces a send before passing it
 * on, and a receive only after it succeeds.
 */
#include "session/trace_transport.h"

namespace vantor {

std::string traceLine(char direction, const FeatureReport& report) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Starts with the direction character and a space, such as "> ".
    std::string line{direction, ' '};
    for (std::size_t i = 0; i < report.size(); ++i) {
        if (i)
            line += ' ';
        // High nibble first, then low: a byte 0x5A becomes "5A".
        line += kHex[report[i] >> 4];
        line += kHex[report[i] & 0x0F];
    }
    return line;
}

void TraceSink::put(char direction, const FeatureReport& report, std::atomic<int>& counter) {
    // Counted before the null check, so the counts stay right while printing is off.
    ++counter;
    if (!out_)
        return;
    const std::string line = traceLine(direction, report) + "\n";
    std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

void TraceSink::note(const std::string& text) {
    if (!out_)
        return;
    const std::string line = "# " + text + "\n";
    std::lock_guard lock(mutex_);
    std::fputs(line.c_str(), out_);
    std::fflush(out_);
}

bool TracingTransport::sendFeature(const FeatureReport& report) {
    // Traced before it goes out, so a reply can never be printed ahead of it.
    sink_.sent(report);
    return inner_.sendFeature(report);
}

bool TracingTransport::getFeature(FeatureReport& report) {
    const bool ok = inner_.getFeature(report);
    if (ok)
        sink_.received(report);
    return ok;
}

}  // namespace vantor
