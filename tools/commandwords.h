#pragma once
#include <QStringList>

#include <optional>

// The words of a command line that asks nothing of the shell but its quoting: plain words, and
// words quoted as Shell::quote writes them ('…', with '\'' for a quote inside). Such a line is
// started without a shell in between, with the very arguments the shell would have given it.
// None for a line that wants more of the shell: redirections, pipes, variables, patterns, other
// quoting, an assignment or a comment.
std::optional<QStringList> commandWords(const QString &line);
