/*
 * Keeps a first-in, first-out list of queued answers for each window object name, all in one
 * function-local hash. takeNext removes the oldest answer and drops the name's entry once its list
 * is empty, so pending gives 0 both for an emptied name and for a name never queued.
 */
#include "platform/modal_answers.h"

#include <QHash>
#include <QList>

namespace vantor {
namespace {

// User-interface thread only, like the windows that read it.
QHash<QString, QList<int>>& Queue() {
    static QHash<QString, QList<int>> queue;
    return queue;
}

}  // namespace

void ModalAnswers::setNextAnswer(const QString& windowName, int answer) {
    Queue()[windowName].append(answer);
}

std::optional<int> ModalAnswers::takeNext(const QString& windowName) {
    auto it = Queue().find(windowName);
    if (it == Queue().end() || it->isEmpty())
        return std::nullopt;
    const int answer = it->takeFirst();
    if (it->isEmpty())
        Queue().erase(it);
    return answer;
}

int ModalAnswers::pending(const QString& windowName) {
    auto it = Queue().constFind(windowName);
    return it == Queue().constEnd() ? 0 : static_cast<int>(it->size());
}

void ModalAnswers::clear() {
    Queue().clear();
}

}  // namespace vantor
