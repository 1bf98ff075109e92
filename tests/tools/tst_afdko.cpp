#include <QtTest>

class Test_afdko : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_afdko)
#include "tst_afdko.moc"
