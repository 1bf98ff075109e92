#pragma once
#include <QObject>

class QSocketNotifier;

// SIGTERM (logout), SIGINT (Ctrl+C in the terminal that started fontlens) and SIGHUP (that
// terminal closed) end fontlens cleanly: every tool run's process group is killed at once and
// the program quits through its normal path, so windows close, runs end and no temporary proof
// file is left. The signal handler only writes the signal to a pipe; the rest runs in the event
// loop.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignals(QObject *parent = nullptr);
    // Puts the default handlers back.
    ~QuitSignals() override;

    // The signals it handles.
    static const int kSignals[3];

signals:
    // A signal arrived and the runs are killed; the program quits next.
    void quitting(int signal);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
