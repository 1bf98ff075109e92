#include <QtTest>

class Test_collection : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_collection)
#include "tst_collection.moc"
