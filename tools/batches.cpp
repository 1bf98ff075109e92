/*
 * One Work record, held by a shared_ptr, is shared by the successive timer callbacks, so the
 * items, callbacks and position live as long as a step is still pending. Each timer is tied to
 * `context`, so pending steps are dropped once `context` is destroyed.
 */
#include "tools/batches.h"

#include "tools/shell.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace Batches {
namespace {

struct Work {
    QStringList items;
    std::function<void(const QString &)> each;
    std::function<void()> done;
    int size = kSize;
    qsizetype next = 0;
};

void step(QObject *context, const std::shared_ptr<Work> &work)
{
    // A handler waiting for a tool must not see windows open under it: later.
    if (Shell::isBusy()) {
        // While Shell reports busy, the step retries every 100 ms without advancing.
        QTimer::singleShot(100, context, [context, work] { step(context, work); });
        return;
    }
    // With 25 items and a size of 10, the steps run items 0–9, then 10–19, then 20–24, and `done`
    // follows that last step.
    const qsizetype end = std::min(work->next + work->size, work->items.size());
    while (work->next < end)
        work->each(work->items.at(work->next++));
    if (work->next < work->items.size())
        QTimer::singleShot(0, context, [context, work] { step(context, work); });
    else if (work->done)
        work->done();
}

} // namespace

void run(QObject *context, const QStringList &items, const std::function<void(const QString &)> &each,
         const std::function<void()> &done, int size)
{
    auto work = std::make_shared<Work>();
    work->items = items;
    work->each = each;
    work->done = done;
    // A size of 0 or less becomes 1, so every step advances. An empty list calls `done` at once,
    // inside this call.
    work->size = std::max(1, size);
    step(context, work);
}

} // namespace Batches
