// ModalAnswers: the test hook for answers a person gives to a modal window.
// A test queues the next answer for a window's object name; the window's
// modal run takes it right after initialisation instead of waiting for a click.
#pragma once

#include <QString>
#include <optional>

namespace vantor {

class ModalAnswers {
public:
    static void setNextAnswer(const QString& windowName, int answer);
    static std::optional<int> takeNext(const QString& windowName);
    static int pending(const QString& windowName);
    static void clear();
};

}  // namespace vantor
