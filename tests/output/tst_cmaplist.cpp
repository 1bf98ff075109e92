#include <QtTest>

class Test_cmaplist : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_cmaplist)
#include "tst_cmaplist.moc"
