#include <QtTest>

class Test_proof : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_proof)
#include "tst_proof.moc"
