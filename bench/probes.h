#pragma once
#include <QStringList>

// Measurements made in a process of their own, each printing its figures on one line.
namespace Probes {
// Runs the probe `args[0]` with the arguments after it; the process's exit status.
int run(const QStringList &args);
} // namespace Probes
