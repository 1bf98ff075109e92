#pragma once
#include <QString>
#include <QVector>

// Every line ending (CR LF, CR or LF) written as LF.
QString toLF(const QString &text);

// Appends where the lines of `text` start: 0, then one past each LF. False, with the work left
// undone, at the first CR: the text has to be made LF first.
bool lineStarts(QStringView text, QVector<int> &starts);
