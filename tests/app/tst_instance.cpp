#include <QtTest>

class Test_instance : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_instance)
#include "tst_instance.moc"
