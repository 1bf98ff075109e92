#include <QtTest>

class Test_reports : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_reports)
#include "tst_reports.moc"
