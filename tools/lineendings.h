#pragma once
#include <QString>

// Every line ending (CR LF, CR or LF) written as LF.
QString toLF(const QString &text);
