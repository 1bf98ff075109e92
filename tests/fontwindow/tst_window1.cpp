#include <QtTest>

class Test_window1 : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_window1)
#include "tst_window1.moc"
