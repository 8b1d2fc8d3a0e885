/*
 * Maps each Violation to the short hyphenated name that the state dump prints beside its count.
 */
#include "sim/violation.h"

namespace vantor::sim {

std::string_view violationName(Violation v) {
    switch (v) {
        case Violation::WrongReportId:
            return "wrong-report-id";
        case Violation::WrongByte1:
            return "wrong-byte-1";
        case Violation::BadHeader:
            return "bad-header";
        case Violation::BadLength:
            return "bad-length";
        case Violation::BadSequence:
            return "bad-sequence";
        case Violation::TooSoon:
            return "too-soon";
        case Violation::UnknownCommand:
            return "unknown-command";
        case Violation::BadPayload:
            return "bad-payload";
        case Violation::StrayBytes:
            return "stray-bytes";
        case Violation::BadPacket:
            return "bad-packet";
    }
    // Reached only for a value outside the ten listed enumerators, such as one cast from a larger
    // integer.
    return "?";
}

}  // namespace vantor::sim
